#include "engine/physics/SeparationSolver.h"

#include "engine/physics/BodyState.h"
#include "engine/physics/ShapeTests.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {

namespace {
// Neighbouring pairs in the list share bodies, so each push waits for the one before.
// Sweeping the list in interleaved lanes lets the processor overlap unrelated pairs.
constexpr std::size_t kLanes = 8;
constexpr float kTouching = 1e-4f; // pushed apart to touching, give or take rounding
} // namespace

void SeparationSolver::Begin(const std::vector<BodyState>& bodies) {
    m_Spheres.clear();
    m_Boxes.clear();
    m_Weights.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        m_Weights[i] = {bodies[i].freedom * bodies[i].inverseMass, bodies[i].inverseMass};
    }
}

void SeparationSolver::AddSphereBox(std::uint32_t sphereBody, const Vec3& center, float radius,
                                    std::uint32_t boxBody, const WorldShape& box) {
    const float share = 1.0f / (m_Weights[sphereBody].inverseMass + m_Weights[boxBody].inverseMass);
    m_Boxes.push_back({sphereBody, boxBody, center, radius, share, box, shapes::FallbackNormal(), false});
}

void SeparationSolver::RemoveApproach(std::uint32_t a, std::uint32_t b, const Vec3& normal,
                                      float inverseShare) {
    const float approach = glm::dot(m_Velocities[b] - m_Velocities[a], normal);
    if (approach >= 0.0f) {
        return;
    }
    const float change = -approach * inverseShare;
    m_Velocities[a] -= normal * change * m_Weights[a].free;
    m_Velocities[b] += normal * change * m_Weights[b].free;
}

void SeparationSolver::Solve(int iterations, std::vector<BodyState>& bodies) {
    if (PairCount() == 0) {
        return;
    }
    // The pairs hold the shapes where the bodies moved to; the offsets are the pushes since.
    m_Offsets.assign(bodies.size(), Vec3(0.0f));
    m_Velocities.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        m_Velocities[i] = bodies[i].velocity;
    }
    Vec3* offset = m_Offsets.data();
    const Weight* w = m_Weights.data();
    const std::size_t count = m_Spheres.size();
    const std::size_t lane = (count + kLanes - 1) / kLanes;
    for (int it = 0; it < iterations; ++it) {
        for (std::size_t i = 0; i < lane; ++i) {
            for (std::size_t k = i; k < count; k += lane) {
                const SpherePair& p = m_Spheres[k];
                const Vec3 d = p.delta + (offset[p.b] - offset[p.a]);
                const float dist2 = glm::dot(d, d);
                if (dist2 >= p.reach * p.reach) {
                    continue;
                }
                const float dist = std::sqrt(dist2);
                if (dist <= 1e-6f) {
                    // Centres that coincide part along a fixed direction.
                    const Vec3 push = shapes::FallbackNormal() * (p.reach * p.inverseShare);
                    offset[p.a] -= push * w[p.a].free;
                    offset[p.b] += push * w[p.b].free;
                    continue;
                }
                // d scaled to the push along the normal, in one go.
                const Vec3 push = d * ((p.reach - dist) * p.inverseShare / dist);
                offset[p.a] -= push * w[p.a].free;
                offset[p.b] += push * w[p.b].free;
            }
        }
        for (BoxPair& p : m_Boxes) {
            WorldShape box = p.shape;
            box.center += offset[p.box];
            shapes::ShapeContact contact;
            if (!shapes::SphereBox(p.center + offset[p.sphere], p.radius, box, 0.0f, contact) ||
                contact.separation >= 0.0f) {
                continue;
            }
            const float push = -contact.separation * p.inverseShare;
            offset[p.sphere] -= contact.normal * push * w[p.sphere].free;
            offset[p.box] += contact.normal * push * w[p.box].free;
            p.normal = contact.normal;
            p.pushed = true;
        }
    }
    // Pairs left touching stop approaching.
    for (const SpherePair& p : m_Spheres) {
        const Vec3 d = p.delta + (offset[p.b] - offset[p.a]);
        const float dist2 = glm::dot(d, d);
        const float touch = p.reach + kTouching;
        if (dist2 <= touch * touch) {
            const float dist = std::sqrt(dist2);
            RemoveApproach(p.a, p.b, dist > 1e-6f ? d * (1.0f / dist) : shapes::FallbackNormal(),
                           p.inverseShare);
        }
    }
    for (const BoxPair& p : m_Boxes) {
        if (p.pushed) {
            RemoveApproach(p.sphere, p.box, p.normal, p.inverseShare);
        }
    }
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        bodies[i].correction = offset[i];
        bodies[i].velocity = m_Velocities[i];
    }
}

} // namespace engine
