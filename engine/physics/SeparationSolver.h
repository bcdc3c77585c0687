#pragma once

#include "engine/math/MathUtil.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>
#include <vector>

namespace engine {

struct BodyState;

// Pushes overlapping solid shapes apart once the bodies have moved: a few relaxation sweeps
// over the pairs that may touch in the step, each push shared by inverse mass (a kinematic
// or static side takes none). Then the approaching part of each pushed pair's normal
// velocity is removed: no bounce, no friction. Aimed at a stable crowd, not a stack.
class SeparationSolver {
public:
    // Clears the pairs and takes each body's mass share and free axes.
    void Begin(const std::vector<BodyState>& bodies);
    // Centres are those the bodies moved to in the step.
    void AddSpheres(std::uint32_t bodyA, const Vec3& centerA, float radiusA, std::uint32_t bodyB,
                    const Vec3& centerB, float radiusB) {
        const float share = 1.0f / (m_Weights[bodyA].inverseMass + m_Weights[bodyB].inverseMass);
        m_Spheres.push_back({bodyA, bodyB, centerB - centerA, radiusA + radiusB, share});
    }
    void AddSphereBox(std::uint32_t sphereBody, const Vec3& center, float radius, std::uint32_t boxBody,
                      const WorldShape& box);
    std::size_t PairCount() const { return m_Spheres.size() + m_Boxes.size(); }

    // Once the bodies moved to BodyState::position: sets BodyState::correction to the pushes
    // and takes from BodyState::velocity what the pushed pairs still approach with.
    void Solve(int iterations, std::vector<BodyState>& bodies);

private:
    struct SpherePair {
        std::uint32_t a, b;
        Vec3 delta;         // from a's centre to b's before the pushes
        float reach;        // sum of the radii
        float inverseShare; // 1 / (sum of the inverse masses)
    };
    struct BoxPair {
        std::uint32_t sphere, box;
        Vec3 center;
        float radius;
        float inverseShare;
        WorldShape shape;
        Vec3 normal; // from the sphere toward the box, as last pushed
        bool pushed;
    };
    struct Weight {
        Vec3 free; // inverse mass on each free axis, 0 on frozen ones
        float inverseMass;
    };

    void RemoveApproach(std::uint32_t a, std::uint32_t b, const Vec3& normal, float inverseShare);

    std::vector<SpherePair> m_Spheres;
    std::vector<BoxPair> m_Boxes;
    std::vector<Weight> m_Weights;  // per body slot
    std::vector<Vec3> m_Velocities; // per body slot, while solving
    std::vector<Vec3> m_Offsets;    // per body slot: the pushes so far
};

} // namespace engine
