#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
std::uint64_t g_StampClock = 0;
} // namespace

Transform::Transform(GameObject& owner) : m_Owner(&owner), m_Stamp(++g_StampClock) {}

void Transform::MarkDirty() {
    m_Stamp = ++g_StampClock; // its children read theirs with it
    if (m_Dirty) {
        // Everything below a dirty transform is dirty already: only a refresh cleans, and it
        // cleans the parents first; a child attached since was marked by SetParent.
        return;
    }
    m_Dirty = true;
    for (Transform* c : m_Children) {
        c->MarkDirty();
    }
}

namespace {
// A child's place from its parent's matrix, whose last row is (0, 0, 0, 1); `at` has had
// -0 turned into 0.
glm::vec4 PlaceUnder(const glm::mat4& p, const glm::vec3& at) {
    return p[0] * at.x + p[1] * at.y + p[2] * at.z + p[3];
}
} // namespace

void Transform::UpdateWorld() const {
    if (!m_Dirty) {
        return;
    }
    // Translation · rotation · scale written out: the rotation's columns scaled, the position
    // last. The same numbers as multiplying the three matrices, without the products of zeros
    // and ones (only the sign of a zero can differ).
    const glm::mat3 r = glm::mat3_cast(m_LocalRotation);
    const glm::vec3 c0 = r[0] * m_LocalScale.x;
    const glm::vec3 c1 = r[1] * m_LocalScale.y;
    const glm::vec3 c2 = r[2] * m_LocalScale.z;
    const glm::vec3 at = m_LocalPosition + Vec3(0.0f); // -0 reads as 0, as through the matrices
    if (m_Parent) {
        // The parent's matrix is of the same kind, so its last row is (0, 0, 0, 1).
        const glm::mat4& p = m_Parent->LocalToWorld();
        m_World[0] = p[0] * c0.x + p[1] * c0.y + p[2] * c0.z;
        m_World[1] = p[0] * c1.x + p[1] * c1.y + p[2] * c1.z;
        m_World[2] = p[0] * c2.x + p[1] * c2.y + p[2] * c2.z;
        m_World[3] = PlaceUnder(p, at);
        m_WorldRotation = glm::normalize(m_Parent->Rotation() * m_LocalRotation);
        m_WorldScale = m_Parent->LossyScale() * m_LocalScale;
    } else {
        m_World =
            glm::mat4(glm::vec4(c0, 0.0f), glm::vec4(c1, 0.0f), glm::vec4(c2, 0.0f), glm::vec4(at, 1.0f));
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
    }
    m_Dirty = false;
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return m_World;
}

// A pose set to what it already is, bit for bit, changes nothing: the stamp stays and nothing
// below is marked, so the world matrices and physics shapes that hang on it are not worked out
// again (an aim that has settled turns to the same rotation every frame).
void Transform::SetLocalPosition(const Vec3& p) {
    if (std::memcmp(&p, &m_LocalPosition, sizeof(p)) == 0) {
        return;
    }
    m_LocalPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    const Quat n = glm::normalize(q);
    if (std::memcmp(&n, &m_LocalRotation, sizeof(n)) == 0) {
        return;
    }
    m_LocalRotation = n;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    if (std::memcmp(&s, &m_LocalScale, sizeof(s)) == 0) {
        return;
    }
    m_LocalScale = s;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const {
    return ToEuler(m_LocalRotation);
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

// Only the last column of a stale matrix is wanted here (an emitter asks where it is): it is
// the one the refresh would write, so the rest of the matrix waits until someone reads it.
Vec3 Transform::WorldPosition() const {
    return m_Dirty ? m_Parent->ChildPosition(m_LocalPosition) : Vec3(m_World[3]);
}

// Splashes and puddles placed one after another under a parent that stands still all invert
// the same matrix.
const glm::mat4& Transform::WorldToLocal() const {
    const std::uint64_t stamp = ChangeStamp();
    if (m_InverseStamp != stamp) {
        m_Inverse = glm::inverse(LocalToWorld());
        m_InverseStamp = stamp;
    }
    return m_Inverse;
}

void Transform::SetPosition(const Vec3& p) {
    if (m_Parent) {
        SetLocalPosition(Vec3(m_Parent->WorldToLocal() * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

Quat Transform::WorldRotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const Quat& q) {
    if (m_Parent) {
        SetLocalRotation(glm::inverse(m_Parent->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

Vec3 Transform::EulerAngles() const {
    return ToEuler(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Euler(degrees));
}

Vec3 Transform::WorldScale() const {
    UpdateWorld();
    return m_WorldScale;
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::Forward() const {
    return Rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::Right() const {
    return Rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::Up() const {
    return Rotation() * Vec3(0, 1, 0);
}

void Transform::SetForward(const Vec3& forward) {
    SetRotation(LookRotation(forward, Vec3(0, 1, 0)));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 dir = worldPoint - Position();
    if (SqrLength(dir) > 1e-12f) {
        SetRotation(LookRotation(dir, up));
    }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat delta = Euler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(m_LocalRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Translate(const Vec3& offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

Vec3 Transform::ChildPosition(const Vec3& localPosition) const {
    return Vec3(PlaceUnder(LocalToWorld(), localPosition + Vec3(0.0f)));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent || parent == this) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        return; // would make a cycle
    }
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (m_Parent) {
        auto& siblings = m_Parent->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_Parent = parent;
    if (parent) {
        parent->m_Children.push_back(this);
    }
    m_Dirty = false; // force the propagation below to reach every child
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale(Vec3(safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                           safeDiv(worldScale.z, parentScale.z)));
    }
    m_Owner->OnParentChanged();
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_Parent) {
        t = t->m_Parent;
    }
    return t;
}

int Transform::SiblingIndex() const {
    if (!m_Parent) {
        return 0;
    }
    const auto& s = m_Parent->m_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace engine
