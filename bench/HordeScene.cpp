/*
 * Populates the active scene once, then lets the engine's callbacks run the workload. On each
 * fixed step the director moves the player and each chaser turns the player's position into a
 * velocity, while trigger callbacks add to one shared pair of totals. The components keep raw
 * pointers to the HordeScene's counts and random stream, so it must outlive the ticking and stay
 * where it is. Setup and director draw from the same seeded stream, so changing the order or
 * number of draws changes the positions that follow. MeasureCrowd only reads the positions.
 */
#include "HordeScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace engine;

namespace bench {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Converts steps to seconds, so the speeds and the one-second jumps hold only with a fixed step of
// 1/50 s.
constexpr int kStepsPerSecond = 50;

// Counts the enemies entering and leaving the trigger on its object.
class TriggerCounter : public Component {
public:
    explicit TriggerCounter(TriggerCounts& counts) : m_Counts(&counts) {}
    // The collider needs no check, because the layer matrix leaves triggers only the enemy layer.
    // An enemy entering three ranges adds three.
    void OnTriggerEnter(Collider&) override { ++m_Counts->enters; }
    void OnTriggerExit(Collider&) override { ++m_Counts->exits; }

private:
    TriggerCounts* m_Counts;
};

// Heads straight for the player at 2 units/s, as a fire enemy would.
class Chaser : public Component {
public:
    Chaser(Rigidbody& body, Transform& target) : m_Body(&body), m_Target(&target) {}
    void FixedUpdate() override {
        Vec3 to = m_Target->Position() - GetTransform().Position();
        to.y = 0.0f;
        const float length = glm::length(to);
        // An offset of (3, 0, 4) has length 5 and scales by 0.4 to (1.2, 0, 1.6), which is speed
        // 2. A chaser exactly on the player stops instead of dividing by zero.
        m_Body->SetVelocity(length > 0.0f ? to * (2.0f / length) : Vec3(0.0f));
    }

private:
    Rigidbody* m_Body;
    Transform* m_Target;
};

// Moves the player (and with it the weapon ranges), then every second the area triggers.
class Director : public Component {
public:
    Director(Transform& player, std::vector<Transform*> areas, XorShift32& random)
        : m_Player(&player), m_Areas(std::move(areas)), m_Random(&random) {}

    void FixedUpdate() override {
        const double t = static_cast<double>(m_Step + 1) / kStepsPerSecond;
        // 0.3 rad/s on a radius of 10 is 3 units/s, so the player outruns the chasers' 2.
        const double angle = 0.3 * t;
        const Vec3 player(static_cast<float>(10.0 * std::cos(angle)), 0.0f,
                          static_cast<float>(10.0 * std::sin(angle)));
        m_Player->SetPosition(player);
        // Tested before the increment, so the areas jump on steps 0, 50, 100 and so on.
        if (m_Step % kStepsPerSecond == 0) {
            for (Transform* area : m_Areas) {
                const double u = m_Random->Uniform();
                const double v = m_Random->Uniform();
                // The square root spreads points evenly over the disc: u = 0.25 gives 3, and a
                // quarter of the area lies within half the radius.
                const double rho = 6.0 * std::sqrt(u);
                const double phi = kTwoPi * v;
                area->SetPosition(player + Vec3(static_cast<float>(rho * std::cos(phi)), 0.0f,
                                                static_cast<float>(rho * std::sin(phi))));
            }
        }
        ++m_Step;
    }

private:
    Transform* m_Player;
    std::vector<Transform*> m_Areas;
    XorShift32* m_Random;
    long m_Step = 0;
};

} // namespace

HordeScene::HordeScene(Application& app, const HordeConfig& config) : m_Random(config.seed) {
    PhysicsWorld& physics = app.Physics();
    // The ground ignores each layer, its own included. Triggers keep only enemies, so ranges and
    // areas do not report the player or one another.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        physics.IgnoreLayerCollision(kGroundLayer, layer);
        if (layer != kEnemyLayer) {
            physics.IgnoreLayerCollision(kTriggerLayer, layer);
        }
    }
    Scene& scene = app.ActiveScene();

    // The director is made first, so it steps before the enemies read the player.
    GameObject* director = scene.CreateGameObject("Director");

    GameObject* ground = scene.CreateGameObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<BoxCollider>(Vec3(200.0f, 1.0f, 200.0f), Vec3(0.0f, -0.5f, 0.0f));

    m_Player = scene.CreateGameObject("Player");
    m_Player->SetLayer(kPlayerLayer);
    // This is angle 0 of the director's circle, so the first step moves the player only about 0.06
    // units.
    m_Player->GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    m_Player->AddComponent<Rigidbody>()->SetKinematic(true);
    m_Player->AddComponent<SphereCollider>(0.5f);
    for (float radius : config.weaponRadii) {
        GameObject* weapon = scene.CreateGameObject("WeaponRange", &m_Player->GetTransform());
        weapon->SetLayer(kTriggerLayer);
        weapon->AddComponent<SphereCollider>(radius)->SetTrigger(true);
        weapon->AddComponent<TriggerCounter>(m_Counts);
    }

    std::vector<Transform*> areas;
    for (int i = 0; i < config.areaTriggers; ++i) {
        GameObject* area = scene.CreateGameObject("AreaEffect");
        area->SetLayer(kTriggerLayer);
        area->GetTransform().SetPosition(m_Player->GetTransform().Position());
        area->AddComponent<SphereCollider>(config.areaRadius)->SetTrigger(true);
        area->AddComponent<TriggerCounter>(m_Counts);
        areas.push_back(&area->GetTransform());
    }

    m_Enemies.reserve(static_cast<std::size_t>(config.enemies));
    for (int i = 0; i < config.enemies; ++i) {
        const double u = m_Random.Uniform();
        const double v = m_Random.Uniform();
        // Even density over a ring around the origin: u = 0 gives 7, u = 0.5 about 28.7, and u
        // near 1 approaches 40.
        const double radius = std::sqrt(u * (40.0 * 40.0 - 7.0 * 7.0) + 7.0 * 7.0);
        const double angle = kTwoPi * v;
        GameObject* enemy = scene.CreateGameObject("Enemy");
        enemy->SetLayer(kEnemyLayer);
        enemy->GetTransform().SetPosition(Vec3(static_cast<float>(radius * std::cos(angle)), 0.0f,
                                               static_cast<float>(radius * std::sin(angle))));
        auto* body = enemy->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
        enemy->AddComponent<SphereCollider>(0.5f);
        enemy->AddComponent<Chaser>(*body, m_Player->GetTransform());
        m_Enemies.push_back(body);
    }

    // Added last because it takes over the finished area list. Its draws continue the stream where
    // the enemies' left off.
    director->AddComponent<Director>(m_Player->GetTransform(), std::move(areas), m_Random);
}

CrowdShape HordeScene::MeasureCrowd() const {
    CrowdShape shape;
    std::vector<Vec3> at;
    at.reserve(m_Enemies.size());
    const Vec3 player = m_Player->GetTransform().Position();
    for (const Rigidbody* e : m_Enemies) {
        at.push_back(e->Position());
        const Vec3 off = at.back() - player;
        shape.farthest = std::max(shape.farthest, static_cast<double>(std::hypot(off.x, off.z)));
    }
    double total = 0.0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        for (std::size_t j = i + 1; j < at.size(); ++j) {
            // Two radii of 0.5 make the width 1: centres 0.9 apart overlap by 0.1, and bodies just
            // touching give 0 and are not counted.
            const double overlap = 1.0 - static_cast<double>(glm::length(at[j] - at[i]));
            if (overlap > 0.0) {
                ++shape.overlapping;
                total += overlap;
                shape.deepestOverlap = std::max(shape.deepestOverlap, overlap);
            }
        }
    }
    shape.meanOverlap = shape.overlapping ? total / static_cast<double>(shape.overlapping) : 0.0;
    return shape;
}

} // namespace bench
