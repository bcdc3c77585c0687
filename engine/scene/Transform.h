#pragma once

#include "engine/math/MathUtil.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent.
// World values are derived on demand and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *m_Owner; }

    // [SECTION] Local pose
    const Vec3& LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vec3& p);
    const Quat& LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quat& q);
    const Vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    // [SECTION] World pose
    // A root's world pose is its local one, answered without the matrix. Adding zero turns
    // -0 into 0 as the matrix product does, so both ways give the same bits.
    Vec3 Position() const { return m_Parent ? WorldPosition() : m_LocalPosition + Vec3(0.0f); }
    void SetPosition(const Vec3& p);
    Quat Rotation() const { return m_Parent ? WorldRotation() : m_LocalRotation; }
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LossyScale() const { return m_Parent ? WorldScale() : m_LocalScale; }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void SetForward(const Vec3& forward); // turns to look along `forward` with world up

    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Translate(const Vec3& offset, Space space = Space::Self);

    Vec3 TransformPoint(const Vec3& local) const;
    // Where a child at `localPosition` sits in the world: the same bits as that child's own
    // Position(), without working out the rest of its matrix (a line through many points).
    Vec3 ChildPosition(const Vec3& localPosition) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    const glm::mat4& LocalToWorld() const;

    // Changes whenever the world pose may have: its own local pose or parent changed, or an
    // ancestor's. Stamps come from one clock for all transforms and only grow, so a stamp
    // seen before comes back only if nothing changed since.
    std::uint64_t ChangeStamp() const {
        std::uint64_t stamp = m_Stamp;
        for (const Transform* t = m_Parent; t; t = t->m_Parent) {
            stamp = t->m_Stamp > stamp ? t->m_Stamp : stamp;
        }
        return stamp;
    }

    // [SECTION] Hierarchy
    Transform* Parent() const { return m_Parent; }
    // Keeps the world pose by default, like moving an object in an editor's hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root();
    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform* Child(int index) const { return m_Children[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    void ReserveChildren(std::size_t count) { m_Children.reserve(count); } // attaching up to it never allocates
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

private:
    void MarkDirty(); // also takes a new stamp
    void UpdateWorld() const;
    Vec3 WorldPosition() const; // from the parent's matrix, for a child
    const glm::mat4& WorldToLocal() const; // the inverse, kept while the pose stands
    Quat WorldRotation() const;
    Vec3 WorldScale() const;

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vec3 m_LocalPosition{0.0f};
    Quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_LocalScale{1.0f};
    std::uint64_t m_Stamp; // of its last own change

    mutable bool m_Dirty = true;
    mutable glm::mat4 m_World{1.0f};
    mutable Quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 m_WorldScale{1.0f};
    mutable glm::mat4 m_Inverse{1.0f};
    mutable std::uint64_t m_InverseStamp = 0; // ChangeStamp() it was worked out at; 0: never
};

} // namespace engine
