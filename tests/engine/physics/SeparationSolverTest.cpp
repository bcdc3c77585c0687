#include "engine/physics/SeparationSolver.h"
#include "engine/core/Random.h"
#include "engine/physics/BodyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

struct Crowd {
    std::vector<BodyState> bodies; // slot 0: static geometry
    std::vector<Vec3> centers;     // per slot
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};

// Spheres of radius 0.5 scattered over a square, one in eight kinematic; every pair closer
// than a little more than touching, in random order, so bodies recur all over the list.
Crowd MakeCrowd(int count, float side, Random& random) {
    Crowd crowd;
    crowd.bodies.resize(static_cast<std::size_t>(count) + 1);
    crowd.centers.resize(crowd.bodies.size(), Vec3(0.0f));
    for (std::size_t i = 1; i < crowd.bodies.size(); ++i) {
        BodyState& b = crowd.bodies[i];
        const bool kinematic = random.Range(0, 8) == 0;
        b.inverseMass = kinematic ? 0.0f : 1.0f;
        b.freedom = kinematic ? Vec3(0.0f) : Vec3(1.0f, 0.0f, 1.0f);
        b.velocity = Vec3(random.Range(-2.0f, 2.0f), 0.0f, random.Range(-2.0f, 2.0f)) * b.freedom;
        crowd.centers[i] = Vec3(random.Range(0.0f, side), 0.0f, random.Range(0.0f, side));
        b.position = crowd.centers[i];
    }
    for (std::uint32_t a = 1; a < crowd.bodies.size(); ++a) {
        for (std::uint32_t b = a + 1; b < crowd.bodies.size(); ++b) {
            const Vec3 d = crowd.centers[b] - crowd.centers[a];
            const bool pushes = crowd.bodies[a].inverseMass + crowd.bodies[b].inverseMass > 0.0f;
            if (pushes && d.x * d.x + d.z * d.z < 1.2f * 1.2f) {
                crowd.pairs.push_back(random.Range(0, 2) == 0 ? std::pair{a, b} : std::pair{b, a});
            }
        }
    }
    for (std::size_t i = crowd.pairs.size(); i > 1; --i) {
        std::swap(crowd.pairs[i - 1], crowd.pairs[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    }
    return crowd;
}

struct Solved {
    std::vector<BodyState> bodies;
    std::size_t fours = 0;
};

Solved Solve(const Crowd& crowd, bool foursTogether) {
    Solved out{crowd.bodies, 0};
    SeparationSolver solver;
    solver.SetFoursTogether(foursTogether);
    solver.Begin(out.bodies, crowd.pairs.size());
    for (std::uint32_t slot = 1; slot < out.bodies.size(); ++slot) {
        solver.Number(slot);
    }
    for (const auto& [a, b] : crowd.pairs) {
        solver.OfferSpheres(true, a, crowd.centers[a], 0.5f, b, crowd.centers[b], 0.5f);
    }
    solver.Solve(6, out.bodies);
    out.fours = solver.FoursTogether();
    return out;
}

void ExpectSameBits(const Vec3& together, const Vec3& alone, std::size_t slot, const char* what) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(together[axis]), std::bit_cast<std::uint32_t>(alone[axis]))
            << what << " of body " << slot << " on axis " << axis;
    }
}

} // namespace

// Crowds from a few pairs (fours left short) to hundreds packed tight (fours sharing bodies):
// pushing fours together must give the bits of one pair at a time, or the same run would
// drift apart between builds.
TEST(SeparationSolverTest, FoursPushedTogetherGiveTheBitsOfOnePairAtATime) {
    Random random(11);
    std::size_t together = 0;
    std::size_t pairs = 0;
    std::size_t pushed = 0;
    const struct {
        int count;
        float side;
    } cases[] = {{3, 1.0f}, {9, 2.0f}, {40, 4.0f}, {150, 8.0f}, {400, 12.0f}, {400, 30.0f}};
    for (const auto& c : cases) {
        const Crowd crowd = MakeCrowd(c.count, c.side, random);
        const Solved fast = Solve(crowd, true);
        const Solved plain = Solve(crowd, false);
        EXPECT_EQ(plain.fours, 0u);
        for (std::size_t slot = 1; slot < crowd.bodies.size(); ++slot) {
            ExpectSameBits(fast.bodies[slot].correction, plain.bodies[slot].correction, slot, "push");
            ExpectSameBits(fast.bodies[slot].velocity, plain.bodies[slot].velocity, slot, "velocity");
            pushed += fast.bodies[slot].correction != Vec3(0.0f) ? 1 : 0;
        }
        together += fast.fours * 4;
        pairs += crowd.pairs.size();
    }
    // Bodies were pushed, and both ways were taken: some fours went together, some pairs alone.
    EXPECT_GT(pushed, 0u);
    EXPECT_GT(together, 0u);
    EXPECT_LT(together, pairs);
}
