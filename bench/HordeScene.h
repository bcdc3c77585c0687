#pragma once

#include "XorShift32.h"

#include "engine/app/Application.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace bench {

// The horde workload built from engine objects the way the game builds its scenes: a
// kinematic player circling the origin with weapon-range triggers as its children, dynamic
// enemies chasing it, area-effect triggers that jump near the player every second, and a
// ground box kept out of every contact by the layer matrix.
struct HordeConfig {
    int enemies = 200;
    std::vector<float> weaponRadii{3, 4, 5, 6, 7, 8, 9, 10};
    int areaTriggers = 20;
    float areaRadius = 1.5f;
    std::uint32_t seed = 1;
};

struct TriggerCounts {
    std::uint64_t enters = 0;
    std::uint64_t exits = 0;
};

// How tightly the crowd packs, from every two enemies closer than a body's width (1).
struct CrowdShape {
    std::size_t overlapping = 0; // pairs of enemies that overlap
    double meanOverlap = 0.0;    // over those pairs, as a share of a body's width
    double deepestOverlap = 0.0;
    double farthest = 0.0; // of any enemy from the player, on the plane
};

class HordeScene {
public:
    static constexpr int kEnemyLayer = 8;
    static constexpr int kPlayerLayer = 9;
    static constexpr int kTriggerLayer = 10;
    static constexpr int kGroundLayer = 11;

    // Builds into the application's active scene.
    HordeScene(engine::Application& app, const HordeConfig& config);

    const TriggerCounts& Counts() const { return m_Counts; }
    engine::GameObject& Player() const { return *m_Player; }
    const std::vector<engine::Rigidbody*>& Enemies() const { return m_Enemies; }
    CrowdShape MeasureCrowd() const; // looks at every pair: for a report, not for a timed step

private:
    TriggerCounts m_Counts;
    XorShift32 m_Random;
    engine::GameObject* m_Player = nullptr;
    std::vector<engine::Rigidbody*> m_Enemies;
};

} // namespace bench
