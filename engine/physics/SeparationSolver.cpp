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
} // namespace

void SeparationSolver::Begin(const std::vector<BodyState>& bodies) {
    m_Spheres.clear();
    m_Boxes.clear();
    m_Weights.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        m_Weights[i] = {bodies[i].freedom * bodies[i].inverseMass, bodies[i].inverseMass};
    }
}

void SeparationSolver::AddSpheres(std::uint32_t bodyA, const Vec3& centerA, float radiusA, std::uint32_t bodyB,
                                  const Vec3& centerB, float radiusB) {
    const float share = 1.0f / (m_Weights[bodyA].inverseMass + m_Weights[bodyB].inverseMass);
    m_Spheres.push_back({bodyA, bodyB, centerB - centerA, radiusA + radiusB, share, shapes::FallbackNormal(), false});
}

void SeparationSolver::AddSphereBox(std::uint32_t sphereBody, const Vec3& center, float radius, std::uint32_t boxBody,
                                    const WorldShape& box) {
    const float share = 1.0f / (m_Weights[sphereBody].inverseMass + m_Weights[boxBody].inverseMass);
    m_Boxes.push_back({sphereBody, boxBody, center, radius, share, box, shapes::FallbackNormal(), false});
}

void SeparationSolver::RemoveApproach(std::uint32_t a, std::uint32_t b, const Vec3& normal, float inverseShare) {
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
    m_Offsets.resize(bodies.size());
    m_Velocities.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        m_Offsets[i] = bodies[i].position - bodies[i].start;
        m_Velocities[i] = bodies[i].velocity;
    }
    Vec3* offset = m_Offsets.data();
    const Weight* w = m_Weights.data();
    for (int it = 0; it < iterations; ++it) {
        const std::size_t count = m_Spheres.size();
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            for (std::size_t k = lane; k < count; k += kLanes) {
                SpherePair& p = m_Spheres[k];
                const Vec3 d = p.delta + (offset[p.b] - offset[p.a]);
                const float dist2 = glm::dot(d, d);
                if (dist2 >= p.reach * p.reach) {
                    continue;
                }
                // A pair whose centres coincide keeps the normal it had.
                const float dist = std::sqrt(dist2);
                const bool apart = dist > 1e-6f;
                const Vec3 n = apart ? d * (1.0f / (apart ? dist : 1.0f)) : p.normal;
                const float push = (p.reach - dist) * p.inverseShare;
                offset[p.a] -= n * (push * w[p.a].free);
                offset[p.b] += n * (push * w[p.b].free);
                p.normal = n;
                p.pushed = true;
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
    for (const SpherePair& p : m_Spheres) {
        if (p.pushed) {
            RemoveApproach(p.a, p.b, p.normal, p.inverseShare);
        }
    }
    for (const BoxPair& p : m_Boxes) {
        if (p.pushed) {
            RemoveApproach(p.sphere, p.box, p.normal, p.inverseShare);
        }
    }
    for (std::size_t i = 1; i < bodies.size(); ++i) {
        bodies[i].correction = offset[i] - (bodies[i].position - bodies[i].start);
        bodies[i].velocity = m_Velocities[i];
    }
}

} // namespace engine
