#pragma once

namespace engine {

class Application;

// The scene's physics: bodies, colliders, contacts and queries.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Application& app) : m_App(&app) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float deltaTime); // integrate, separate, then report contact changes

private:
    [[maybe_unused]] Application* m_App;
};

} // namespace engine
