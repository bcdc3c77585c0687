#include "engine/physics/SeparationSolver.h"

#include "engine/physics/BodyState.h"
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {
// The square root, without the library's check for a negative argument (never one here).
float Sqrt(float x) {
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x)));
#else
    return std::sqrt(x);
#endif
}
// Neighbouring pairs in the list share bodies, so each push waits for the one before.
// Sweeping the list in interleaved lanes lets the processor overlap unrelated pairs.
constexpr std::size_t kLanes = 8;
constexpr std::size_t kFours = kLanes / 4;
constexpr float kTouching = 1e-4f;        // pushed apart to touching, give or take rounding
constexpr float kSupportedWeight = 0.25f; // the nearer-to-support body's inverse mass counts this much
constexpr std::uint32_t kUnsupported = std::numeric_limits<std::uint32_t>::max();
} // namespace

SeparationSolver::Float4 SeparationSolver::Sqrt4(const Float4& v) {
#if defined(__SSE__)
    return _mm_sqrt_ps(v);
#else
    return Float4{Sqrt(v[0]), Sqrt(v[1]), Sqrt(v[2]), Sqrt(v[3])};
#endif
}

bool SeparationSolver::AllSet(const Int4& mask) {
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) == 15;
#else
    return (mask[0] & mask[1] & mask[2] & mask[3]) != 0;
#endif
}

SeparationSolver::Float4 SeparationSolver::SumXYZ(const Float4* v) {
#if defined(__SSE__)
    // The x, y and z of the four turned into three vectors across them, in six shuffles.
    const __m128 xy01 = _mm_unpacklo_ps(v[0], v[1]); // x0 x1 y0 y1
    const __m128 xy23 = _mm_unpacklo_ps(v[2], v[3]);
    const __m128 zw01 = _mm_unpackhi_ps(v[0], v[1]); // z0 z1 w0 w1
    const __m128 zw23 = _mm_unpackhi_ps(v[2], v[3]);
    const Float4 x = _mm_movelh_ps(xy01, xy23);
    const Float4 y = _mm_movehl_ps(xy23, xy01);
    const Float4 z = _mm_movelh_ps(zw01, zw23);
    return x + y + z;
#else
    return Float4{v[0][0], v[1][0], v[2][0], v[3][0]} + Float4{v[0][1], v[1][1], v[2][1], v[3][1]} +
           Float4{v[0][2], v[1][2], v[2][2], v[3][2]};
#endif
}

void SeparationSolver::Reserve(std::size_t bodies, std::size_t candidates) {
    if (m_Spheres.size() < candidates + 1) {
        m_Spheres.resize(candidates + 1);
        m_Ends.resize(candidates + 1);
    }
    if (m_Touching.size() < candidates) {
        m_Touching.resize(candidates);
    }
    m_Boxes.reserve(candidates);
    m_Links.reserve(2 * candidates);
    m_Apart.reserve(candidates / 4 + kFours);
    if (m_LocalOf.size() < bodies) {
        m_LocalOf.resize(bodies, kNoLocal);
        m_Slots.resize(bodies + 1);
        m_Degree.resize(bodies + 1);
    }
    for (auto* perBody : {&m_Distance, &m_LinkStart, &m_Frontier, &m_Seen}) {
        perBody->reserve(bodies + 1);
    }
    m_Weights.reserve(bodies);
    m_Velocities.reserve(bodies);
    m_Offsets.reserve(bodies);
}

void SeparationSolver::Begin(const std::vector<BodyState>& bodies, std::size_t candidates) {
    m_SphereCount = 0;
    m_Fours = 0;
    if (m_Spheres.size() < candidates + 1) { // one spare: a candidate is written before it is known kept
        m_Spheres.resize(std::max(candidates + 1, 2 * m_Spheres.size()));
        m_Ends.resize(m_Spheres.size());
    }
    m_Boxes.clear();
    m_Count = 0;
    if (m_LocalOf.size() < bodies.size()) {
        m_LocalOf.resize(bodies.size(), kNoLocal);
        m_Slots.resize(bodies.size() + 1); // one spare: the next number is written before it is known new
        m_Degree.resize(bodies.size() + 1);
    }
}

void SeparationSolver::AddSphereBox(std::uint32_t sphereBody, const Vec3& center, float radius,
                                    std::uint32_t boxBody, const WorldShape& box) {
    const std::uint32_t sphere = Local(sphereBody);
    const std::uint32_t boxLocal = Local(boxBody);
    ++m_Degree[sphere];
    ++m_Degree[boxLocal];
    m_Boxes.push_back({sphere, boxLocal, center, radius, 0.0f, 0.0f, box, shapes::FallbackNormal(), false});
}

void SeparationSolver::RankBySupport() {
    // Contacts of each body, grouped by body (a counting sort over the pairs).
    const std::size_t n = m_Count;
    m_LinkStart.resize(n + 1);
    m_LinkStart[0] = 0;
    for (std::size_t i = 0; i < n; ++i) {
        m_LinkStart[i + 1] = m_LinkStart[i] + m_Degree[i];
    }
    m_Links.resize(m_LinkStart[n]);
    m_Frontier.assign(m_LinkStart.begin(), m_LinkStart.end() - 1); // fill cursors for now
    auto link = [this](std::uint32_t from, std::uint32_t to) { m_Links[m_Frontier[from]++] = to; };
    for (std::size_t k = 0; k < m_SphereCount; ++k) {
        link(m_Ends[k].a, m_Ends[k].b);
        link(m_Ends[k].b, m_Ends[k].a);
    }
    for (const BoxPair& p : m_Boxes) {
        link(p.sphere, p.box);
        link(p.box, p.sphere);
    }

    // Breadth first from every body that does not give way and touches something.
    m_Distance.assign(n, kUnsupported);
    m_Frontier.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (m_Weights[i].inverseMass == 0.0f && m_LinkStart[i + 1] > m_LinkStart[i]) {
            m_Distance[i] = 0;
            m_Frontier.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Whether a neighbour is met for the first time goes either way, so it is queued anyway
    // and only counted when new; one met before is never farther than this one's next.
    std::size_t queued = m_Frontier.size();
    m_Frontier.resize(n + 1);
    std::uint32_t* frontier = m_Frontier.data();
    std::uint32_t* distance = m_Distance.data();
    for (std::size_t q = 0; q < queued; ++q) {
        const std::uint32_t body = frontier[q];
        const std::uint32_t next = distance[body] + 1;
        for (std::uint32_t k = m_LinkStart[body]; k < m_LinkStart[body + 1]; ++k) {
            const std::uint32_t other = m_Links[k];
            const std::uint32_t known = distance[other];
            frontier[queued] = other;
            queued += static_cast<std::size_t>(known == kUnsupported);
            distance[other] = std::min(known, next);
        }
    }
    for (BoxPair& p : m_Boxes) {
        Shares(p.sphere, p.box, p.shareSphere, p.shareBox);
    }
}

void SeparationSolver::Shares(std::uint32_t a, std::uint32_t b, float& shareA, float& shareB) const {
    // Which side is nearer goes either way along the pairs, so it is looked up, not branched on.
    static constexpr float kScale[2] = {1.0f, kSupportedWeight};
    const float scaleA = kScale[m_Distance[a] < m_Distance[b]];
    const float scaleB = kScale[m_Distance[b] < m_Distance[a]];
    // Applied through Weight::free, which already holds the inverse mass.
    const float inverse = 1.0f / (m_Weights[a].inverseMass * scaleA + m_Weights[b].inverseMass * scaleB);
    shareA = scaleA * inverse;
    shareB = scaleB * inverse;
}

void SeparationSolver::FindApart() {
    // The four pairs k, k + lane, k + 2 lane, k + 3 lane of a row of lanes, as Sweep meets them.
    const std::size_t count = m_SphereCount;
    const std::size_t lane = (count + kLanes - 1) / kLanes;
    m_Apart.resize(lane * kFours);
    m_Seen.assign(m_Count, kNoLocal);
    std::uint32_t* seen = m_Seen.data();
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < lane; ++i) {
        for (std::size_t g = 0; g < kFours; ++g, ++group) {
            const std::size_t first = i + 4 * g * lane;
            bool clash = first + 3 * lane >= count; // short fours go one by one
            for (std::size_t k = first; k < count && k < first + 4 * lane; k += lane) {
                const Ends& e = m_Ends[k];
                clash |= seen[e.a] == group;
                seen[e.a] = group;
                clash |= seen[e.b] == group; // also when a pair's two ends are one body
                seen[e.b] = group;
            }
            m_Apart[group] = clash || !m_FoursTogether ? 0 : 1;
            m_Fours += m_Apart[group];
        }
    }
}

template <bool kFirst>
void SeparationSolver::PushOne(SpherePair& p, Float4* offset, const Float4& fallback) {
    if constexpr (kFirst) {
        SetPushes(p); // here rather than in a pass of its own over every pair
    }
    const Float4 oa = offset[p.a];
    const Float4 ob = offset[p.b];
    const Float4 d = p.delta + (ob - oa);
    const Float4 squares = d * d;
    const float dist2 = squares[0] + squares[1] + squares[2]; // in the order glm::dot adds
    // Whether the pair overlaps goes either way in a crowd, so the push is worked out
    // for every pair and kept only where it applies, rather than branched on.
    const Int4 hit = Float4{dist2, dist2, dist2, dist2} < Float4{p.reach2, p.reach2, p.reach2, p.reach2};
    const float dist = Sqrt(dist2);
    // d scaled to the depth along the normal; centres that coincide part along a fixed direction.
    const Float4 depth = dist > 1e-6f ? d * ((p.reach - dist) / dist) : fallback * p.reach;
    const Float4 push = Only(hit, depth);
    offset[p.a] = oa - push * p.pushA;
    offset[p.b] = ob + push * p.pushB;
}

template <bool kFirst>
void SeparationSolver::PushFour(std::size_t k, std::size_t lane, Float4* offset, const Float4& fallback) {
    // The same sums as PushOne, lane for lane, so the results are bit for bit those of four
    // PushOne calls in order: no pair here reads an offset another one writes.
    SpherePair* p[4] = {&m_Spheres[k], &m_Spheres[k + lane], &m_Spheres[k + 2 * lane], &m_Spheres[k + 3 * lane]};
    Float4 oa[4];
    Float4 ob[4];
    Float4 d[4];
    Float4 sq[4];
    for (int j = 0; j < 4; ++j) {
        if constexpr (kFirst) {
            SetPushes(*p[j]);
        }
        oa[j] = offset[p[j]->a];
        ob[j] = offset[p[j]->b];
        d[j] = p[j]->delta + (ob[j] - oa[j]);
        sq[j] = d[j] * d[j];
    }
    const Float4 dist2 = SumXYZ(sq);
    const Float4 reach = {p[0]->reach, p[1]->reach, p[2]->reach, p[3]->reach};
    const Float4 reach2 = {p[0]->reach2, p[1]->reach2, p[2]->reach2, p[3]->reach2};
    const Int4 hit = dist2 < reach2;
    const Float4 dist = Sqrt4(dist2);
    // +0 for the pairs that do not overlap; not used where dist is about 0.
    const Float4 scale = Only(hit, (reach - dist) / dist);
    const Float4 fallbackReach = Only(hit, reach);
    const Int4 apart = dist > Float4{1e-6f, 1e-6f, 1e-6f, 1e-6f};
    if (AllSet(apart)) { // centres that coincide are rare: the four are told apart at once
        for (int j = 0; j < 4; ++j) {
            const Float4 push = d[j] * scale[j];
            offset[p[j]->a] = oa[j] - push * p[j]->pushA;
            offset[p[j]->b] = ob[j] + push * p[j]->pushB;
        }
        return;
    }
    for (int j = 0; j < 4; ++j) {
        const Float4 push = apart[j] ? d[j] * scale[j] : fallback * fallbackReach[j];
        offset[p[j]->a] = oa[j] - push * p[j]->pushA;
        offset[p[j]->b] = ob[j] + push * p[j]->pushB;
    }
}

template <bool kFirst> void SeparationSolver::Sweep(Float4* offset) {
    const Float4 fallback = Wide(shapes::FallbackNormal());
    const std::size_t count = m_SphereCount;
    const std::size_t lane = (count + kLanes - 1) / kLanes;
    const std::uint8_t* apart = m_Apart.data();
    for (std::size_t i = 0; i < lane; ++i) {
        std::size_t k = i;
        for (std::size_t g = 0; g < kFours; ++g) {
            if (apart[i * kFours + g]) {
                PushFour<kFirst>(k, lane, offset, fallback);
                k += 4 * lane;
                continue;
            }
            for (int j = 0; j < 4 && k < count; ++j, k += lane) {
                PushOne<kFirst>(m_Spheres[k], offset, fallback);
            }
        }
    }
}

void SeparationSolver::Solve(int iterations, std::vector<BodyState>& bodies) {
    if (PairCount() == 0) {
        for (std::uint32_t i = 0; i < m_Count; ++i) {
            m_LocalOf[m_Slots[i]] = kNoLocal; // numbered as candidates, but in no pair
        }
        return;
    }
    const std::size_t n = m_Count;
    m_Weights.resize(n);
    m_Velocities.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const BodyState& b = bodies[m_Slots[i]];
        m_Weights[i] = {Wide(b.freedom * b.inverseMass), b.inverseMass};
        m_Velocities[i] = Wide(b.velocity);
    }
    RankBySupport();
    FindApart();
    // The pairs hold the shapes where the bodies moved to; the offsets are the pushes since.
    m_Offsets.assign(n, Float4{});
    Float4* offset = m_Offsets.data();
    const Weight* w = m_Weights.data();
    for (int it = 0; it < iterations; ++it) {
        if (it == 0) {
            Sweep<true>(offset);
        } else {
            Sweep<false>(offset);
        }
        for (BoxPair& p : m_Boxes) {
            WorldShape box = p.shape;
            box.center += Narrow(offset[p.box]);
            shapes::ShapeContact contact;
            if (!shapes::SphereBox(p.center + Narrow(offset[p.sphere]), p.radius, box, 0.0f, contact) ||
                contact.separation >= 0.0f) {
                continue;
            }
            const Vec3 depth = contact.normal * -contact.separation;
            offset[p.sphere] -= Wide(depth) * (p.shareSphere * w[p.sphere].free);
            offset[p.box] += Wide(depth) * (p.shareBox * w[p.box].free);
            p.normal = contact.normal;
            p.pushed = true;
        }
    }
    // Pairs left touching stop approaching. Which pairs touch goes either way in a crowd, so
    // they are picked out without a branch first; then their velocities change in order.
    if (m_Touching.size() < m_SphereCount) {
        m_Touching.resize(std::max(m_SphereCount, 2 * m_Touching.size()));
    }
    Touching* touching = m_Touching.data();
    const Float4 fallback = Wide(shapes::FallbackNormal());
    std::size_t touchCount = 0;
    std::size_t k = 0;
    // Four at a time, for their square roots and divisions in one vector each; lane for lane
    // the same sums as one by one.
    for (; k + 4 <= m_SphereCount; k += 4) {
        Float4 d[4];
        Float4 sq[4];
        for (int j = 0; j < 4; ++j) {
            const SpherePair& p = m_Spheres[k + j];
            d[j] = p.delta + (offset[p.b] - offset[p.a]);
            sq[j] = d[j] * d[j];
        }
        const Float4 dist2 = SumXYZ(sq);
        const Float4 dist = Sqrt4(dist2);
        const Float4 inverse = Float4{1.0f, 1.0f, 1.0f, 1.0f} / dist; // not used where dist is about 0
        for (int j = 0; j < 4; ++j) {
            const SpherePair& p = m_Spheres[k + j];
            const float touch = p.reach + kTouching;
            touching[touchCount] = {dist[j] > 1e-6f ? d[j] * inverse[j] : fallback, p.a, p.b};
            touchCount += static_cast<std::size_t>(dist2[j] <= touch * touch);
        }
    }
    for (; k < m_SphereCount; ++k) {
        const SpherePair& p = m_Spheres[k];
        const Float4 d = p.delta + (offset[p.b] - offset[p.a]);
        const Float4 sq = d * d;
        const float dist2 = sq[0] + sq[1] + sq[2]; // in the order glm::dot adds
        const float touch = p.reach + kTouching;
        const float dist = Sqrt(dist2);
        touching[touchCount] = {dist > 1e-6f ? d * (1.0f / dist) : fallback, p.a, p.b};
        touchCount += static_cast<std::size_t>(dist2 <= touch * touch);
    }
    for (std::size_t k = 0; k < touchCount; ++k) {
        RemoveApproach(touching[k].a, touching[k].b, touching[k].normal);
    }
    for (const BoxPair& p : m_Boxes) {
        if (p.pushed) {
            RemoveApproach(p.sphere, p.box, Wide(p.normal));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t slot = m_Slots[i];
        if (slot != 0) { // the static slot never moves
            bodies[slot].correction = Narrow(offset[i]);
            bodies[slot].velocity = Narrow(m_Velocities[i]);
        }
        m_LocalOf[slot] = kNoLocal;
    }
}

} // namespace engine
