#pragma once

#include "engine/math/MathUtil.h"
#include "engine/physics/WorldShape.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

struct BodyState;

// Pushes overlapping solid shapes apart once the bodies have moved: a few relaxation sweeps
// over the pairs that may touch in the step, each push shared by inverse mass (a kinematic
// or static side takes none). Then the approaching part of each pushed pair's normal
// velocity is removed: no bounce, no friction. Aimed at a stable crowd, not a stack.
//
// A crowd pressing against something that does not give way (a kinematic body, static
// geometry) only settles if that support reaches its far side within the few sweeps. So
// in each pair the body fewer contacts away from such support counts as the heavier one
// (shock propagation): pushes travel outward from the support instead of back into it.
class SeparationSolver {
public:
    // Clears the pairs, with room for `candidates` sphere pairs; the bodies' mass shares and
    // free axes are read as pairs name them.
    void Begin(const std::vector<BodyState>& bodies, std::size_t candidates);
    // Room for `bodies` body slots and `candidates` pairs, made outside a step.
    void Reserve(std::size_t bodies, std::size_t candidates);
    // Numbers a body that candidates may name, before they are offered; best in an order
    // close in space. A body in no kept pair is neither pushed nor slowed.
    void Number(std::uint32_t body) { Local(body); }
    // A candidate pair of spheres of numbered bodies, kept when `keep`: body slots and centres,
    // those the bodies moved to in the step. Whether a candidate is kept goes either way in a
    // crowd, so it is written anyway and only counted when kept.
    void OfferSpheres(bool keep, std::uint32_t bodyA, const Vec3& centerA, float radiusA, std::uint32_t bodyB,
                      const Vec3& centerB, float radiusB) {
        const std::uint32_t a = m_LocalOf[bodyA];
        const std::uint32_t b = m_LocalOf[bodyB];
        m_Degree[a] += static_cast<std::uint32_t>(keep);
        m_Degree[b] += static_cast<std::uint32_t>(keep);
        const float reach = radiusA + radiusB;
        m_Ends[m_SphereCount] = {a, b};
        m_Spheres[m_SphereCount] = {Wide(centerB - centerA), Float4{}, Float4{}, a, b, reach, reach * reach};
        m_SphereCount += static_cast<std::size_t>(keep);
    }
    void AddSphereBox(std::uint32_t sphereBody, const Vec3& center, float radius, std::uint32_t boxBody,
                      const WorldShape& box);
    std::size_t PairCount() const { return m_SphereCount + m_Boxes.size(); }
    // Fours of pairs that share no body are pushed in one go (the default), with the same
    // results as one pair at a time: switched off, every pair goes alone, for comparison.
    void SetFoursTogether(bool together) { m_FoursTogether = together; }
    std::size_t FoursTogether() const { return m_Fours; } // pushed together in the last Solve's first sweep

    // Once the bodies moved to BodyState::position: sets BodyState::correction to the pushes
    // and takes from BodyState::velocity what the pushed pairs still approach with.
    void Solve(int iterations, std::vector<BodyState>& bodies);

private:
    // Bodies are numbered in an order close in space, so that neighbouring pairs touch memory
    // close together too; the numbers change nothing else.
    // Whether a body is new to the step goes either way along the pairs, so it is not
    // branched on: the next number's entries are written anyway and only counted when new.
    std::uint32_t Local(std::uint32_t slot) {
        const std::uint32_t known = m_LocalOf[slot];
        const std::uint32_t next = m_Count;
        const bool fresh = known == kNoLocal;
        m_Slots[next] = slot;
        m_Degree[next] = 0;
        const std::uint32_t local = std::min(known, next); // every number given out is below the next
        m_LocalOf[slot] = local;
        m_Count += static_cast<std::uint32_t>(fresh);
        return local;
    }

    static constexpr std::uint32_t kNoLocal = ~0u;

    // x, y, z and a spare 0, worked on in one go in the sweeps; each lane rounds just as the
    // same sum or product of single floats would, so the results are those of Vec3 maths.
    using Float4 = float __attribute__((vector_size(16)));
    static Float4 Wide(const Vec3& v) { return Float4{v.x, v.y, v.z, 0.0f}; }
    static Vec3 Narrow(const Float4& v) { return Vec3(v[0], v[1], v[2]); }
    static Float4 Sqrt4(const Float4& v); // each lane as a single float's square root
    static Float4 SumXYZ(const Float4* v); // of four vectors, each one's x + y + z (in that order) in its lane
    using Int4 = int __attribute__((vector_size(16)));
    static bool AllSet(const Int4& mask); // every lane all ones (a comparison's mask)
    // v where the mask is all ones, +0 where it is zero. A push of +0 leaves an offset as it
    // is, bit for bit: offsets start at +0 and sums in them never give -0.
    static Float4 Only(Int4 mask, Float4 v) {
        return reinterpret_cast<Float4>(reinterpret_cast<Int4>(v) & mask);
    }
    // yes where the mask is all ones, no where it is zero, bit for bit.
    static Float4 Pick(Int4 mask, Float4 yes, Float4 no) {
        return reinterpret_cast<Float4>((reinterpret_cast<Int4>(yes) & mask) |
                                        (reinterpret_cast<Int4>(no) & ~mask));
    }

    struct SpherePair {
        Float4 delta; // from a's centre to b's before the pushes
        Float4 pushA; // a's part of a push on each axis: its share times its free inverse mass
        Float4 pushB;
        std::uint32_t a, b; // local body numbers
        float reach;        // sum of the radii
        float reach2;       // and its square
    };
    struct BoxPair {
        std::uint32_t sphere, box; // local body numbers
        Vec3 center;
        float radius;
        float shareSphere;
        float shareBox;
        WorldShape shape;
        Vec3 normal; // from the sphere toward the box, as last pushed
        bool pushed;
    };
    struct Ends {
        std::uint32_t a, b; // local body numbers
    };
    struct Touching {
        Float4 normal;      // from a toward b
        std::uint32_t a, b; // local body numbers
    };
    struct Weight {
        Float4 free; // inverse mass on each free axis, 0 on frozen ones
        float inverseMass;
    };

    void RankBySupport(); // sets the box pairs' shares; the sphere pairs take theirs in the first sweep
    void SetPushes(SpherePair& p) const {
        float shareA;
        float shareB;
        Shares(p.a, p.b, shareA, shareB);
        p.pushA = shareA * m_Weights[p.a].free;
        p.pushB = shareB * m_Weights[p.b].free;
    }
    template <bool kFirst> void Sweep(Float4* offset);
    // Pushes of one pair, and of four pairs a lane apart that share no body: those do not
    // wait for each other, so their square roots and divisions go in one vector each.
    template <bool kFirst> void PushOne(SpherePair& p, Float4* offset, const Float4& fallback);
    template <bool kFirst> void PushFour(std::size_t k, std::size_t lane, Float4* offset, const Float4& fallback);
    void FindApart(); // which fours of the sweep order share no body
    void Shares(std::uint32_t a, std::uint32_t b, float& shareA, float& shareB) const;
    void RemoveApproach(std::uint32_t a, std::uint32_t b, const Float4& normal) {
        // Whether a touching pair still approaches goes either way in a crowd, so the change
        // is worked out for every pair and kept only where it applies.
        const Float4 va = m_Velocities[a];
        const Float4 vb = m_Velocities[b];
        const Float4 t = (vb - va) * normal;
        const float approach = t[0] + t[1] + t[2]; // in the order glm::dot adds
        const float change = -approach / (m_Weights[a].inverseMass + m_Weights[b].inverseMass);
        const Int4 applies = Float4{approach, approach, approach, approach} < Float4{};
        const Float4 step = normal * change;
        m_Velocities[a] = Pick(applies, va - step * m_Weights[a].free, va);
        m_Velocities[b] = Pick(applies, vb + step * m_Weights[b].free, vb);
    }

    std::vector<SpherePair> m_Spheres; // the first m_SphereCount are the pairs; grows only
    std::vector<Ends> m_Ends;          // of each sphere pair, apart from the rest so the ranking reads little
    std::size_t m_SphereCount = 0;
    std::vector<BoxPair> m_Boxes;
    std::vector<std::uint32_t> m_LocalOf; // per body slot: its local number, or kNoLocal
    std::vector<std::uint32_t> m_Slots;   // per local body: its slot; room for every body
    std::uint32_t m_Count = 0;            // bodies numbered in this step
    // Per local body:
    std::vector<Weight> m_Weights;
    std::vector<Float4> m_Velocities;
    std::vector<Float4> m_Offsets;          // the pushes so far
    std::vector<Touching> m_Touching;       // sphere pairs left touching; grows only
    std::vector<std::uint32_t> m_Degree;    // contacts of each; room for every body
    std::vector<std::uint32_t> m_Distance;  // contacts away from support
    std::vector<std::uint32_t> m_LinkStart; // into m_Links; one extra at the end
    std::vector<std::uint32_t> m_Links;     // the other body of each pair, grouped by body
    std::vector<std::uint32_t> m_Frontier;
    bool m_FoursTogether = true;
    std::size_t m_Fours = 0;
    std::vector<std::uint8_t> m_Apart; // per four pairs of a row of lanes: 1 when they share no body
    std::vector<std::uint32_t> m_Seen; // per local body: the last four it was met in
};

} // namespace engine
