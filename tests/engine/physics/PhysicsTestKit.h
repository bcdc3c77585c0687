#pragma once

// Small scene builders and a contact recorder shared by the physics tests.

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

enum class Motion { Static, Kinematic, Dynamic };

// Every contact hook of the object it sits on, as "<object> <hook> <other object>", in the
// order they arrive; optional reactions let a test act from inside a handler.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& lines) : m_Lines(&lines) {}

    void OnTriggerEnter(Collider& other) override {
        Note("trigger+", other.GetGameObject());
        if (onTriggerEnter) {
            onTriggerEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override { Note("trigger-", other.GetGameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        Note("collide+", *c.gameObject);
        lastCollision = c;
        if (onCollisionEnter) {
            onCollisionEnter(c);
        }
    }
    void OnCollisionExit(const Collision& c) override {
        Note("collide-", *c.gameObject);
        lastCollision = c;
    }

    std::function<void(Collider&)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;
    Collision lastCollision;

private:
    void Note(const char* hook, const GameObject& other) {
        m_Lines->push_back(GetGameObject().Name() + " " + hook + " " + other.Name());
    }
    std::vector<std::string>* m_Lines;
};

inline Rigidbody* AddBody(GameObject& object, Motion motion) {
    if (motion == Motion::Static) {
        return nullptr;
    }
    auto* body = object.AddComponent<Rigidbody>();
    body->SetKinematic(motion == Motion::Kinematic);
    return body;
}

inline GameObject* Sphere(Scene& scene, const std::string& name, const Vec3& position, float radius,
                          Motion motion, bool trigger = false, int layer = 0, Transform* parent = nullptr) {
    GameObject* o = scene.CreateGameObject(name, parent);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    AddBody(*o, motion);
    o->AddComponent<SphereCollider>(radius)->SetTrigger(trigger);
    return o;
}

inline GameObject* Box(Scene& scene, const std::string& name, const Vec3& position, const Vec3& size,
                       Motion motion, bool trigger = false, int layer = 0) {
    GameObject* o = scene.CreateGameObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(position);
    AddBody(*o, motion);
    o->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    return o;
}

// "b3" and the like. (Built by appending: GCC 12 misreads "b" + std::to_string(i) at -O3.)
inline std::string Numbered(const char* prefix, std::size_t i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}

// One frame holding exactly one physics step.
inline void Step(Application& app, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
        app.Tick(app.Time().FixedDeltaTime());
    }
}

inline std::vector<std::string> Take(std::vector<std::string>& lines) {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
}

} // namespace physics_test
