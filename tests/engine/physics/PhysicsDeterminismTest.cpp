/*
 * Runs a crowd simulation twice and compares the outcomes bit for bit. A HordeRun draws positions,
 * radii and masses from its application's own random generator, so the seed fixes the whole scene.
 * Go then steers the bodies and advances the physics, while a ContactLog on the player's child
 * sphere records trigger events. ExpectSameBits plays two runs and compares their final positions
 * and recorded lines.
 */
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

using namespace physics_test;

namespace {

// A small horde: a kinematic player with a weapon range, enemies chasing it, a static box.
struct HordeRun {
    explicit HordeRun(std::uint64_t seed, std::size_t roomAhead = 0) : app(ApplicationConfig{seed}) {
        app.Physics().ReserveColliders(roomAhead);
        Scene& s = app.ActiveScene();
        player = Sphere(s, "player", Vec3(0), 0.5f, Motion::Kinematic);
        GameObject* range =
            Sphere(s, "range", Vec3(0), 4.0f, Motion::Static, true, 0, &player->GetTransform());
        range->AddComponent<ContactLog>(lines);
        Box(s, "rock", Vec3(3, 0, 3), Vec3(2, 2, 2), Motion::Static);
        for (int i = 0; i < 120; ++i) {
            const Vec3 at(app.Rng().Range(-15.0f, 15.0f), 0, app.Rng().Range(-15.0f, 15.0f));
            GameObject* e = Sphere(s, Numbered("e", static_cast<std::size_t>(i)), at,
                                   app.Rng().Range(0.3f, 0.6f), Motion::Dynamic);
            e->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
            e->GetComponent<Rigidbody>()->SetMass(app.Rng().Range(0.5f, 2.0f));
            enemies.push_back(e->GetComponent<Rigidbody>());
        }
    }

    void Go(int steps) {
        for (int k = 0; k < steps; ++k) {
            const float t = 0.02f * static_cast<float>(k);
            player->GetComponent<Rigidbody>()->MovePosition(Vec3(6 * std::cos(t), 0, 6 * std::sin(t)));
            const Vec3 target = player->GetTransform().Position();
            for (Rigidbody* e : enemies) {
                const Vec3 to = target - e->Position();
                // Scales the offset to a speed of 2.5: an offset of (3, 0, 4) has length 5, so the
                // factor is 0.5 and the velocity (1.5, 0, 2). An enemy exactly on the target gets
                // zero, because 0 * (2.5 / 0) is NaN.
                e->SetVelocity(glm::length(to) > 0 ? to * (2.5f / glm::length(to)) : Vec3(0));
            }
            Step(app);
        }
    }

    std::vector<float> Positions() const {
        std::vector<float> out;
        for (const Rigidbody* e : enemies) {
            const Vec3 p = e->Position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    }

    Application app;
    // ContactLog keeps the address of this vector, so a HordeRun has to stay where it was built.
    std::vector<std::string> lines;
    GameObject* player;
    std::vector<Rigidbody*> enemies;
};

// Plays both 300 steps: the same positions to the bit and the same event lines.
void ExpectSameBits(HordeRun& a, HordeRun& b) {
    a.Go(300);
    b.Go(300);
    const std::vector<float> pa = a.Positions();
    const std::vector<float> pb = b.Positions();
    ASSERT_EQ(pa.size(), pb.size());
    // Comparing bytes tells 0 from -0, which == on floats does not.
    EXPECT_EQ(std::memcmp(pa.data(), pb.data(), pa.size() * sizeof(float)), 0);
    EXPECT_EQ(a.lines, b.lines);
    // Two empty logs would be equal too, and prove nothing.
    EXPECT_FALSE(a.lines.empty());
}

} // namespace

TEST(PhysicsDeterminismTest, SameSceneTwiceGivesTheSameBits) {
    HordeRun a(7);
    HordeRun b(7);
    ExpectSameBits(a, b);
    const std::vector<float> pa = a.Positions();

    HordeRun c(8);
    c.Go(300);
    EXPECT_NE(std::memcmp(pa.data(), c.Positions().data(), pa.size() * sizeof(float)), 0)
        << "the seed matters";
}

// Room made ahead for more colliders than the scene has only moves allocations earlier.
TEST(PhysicsDeterminismTest, RoomMadeAheadGivesTheSameBits) {
    HordeRun grown(7);
    // The scene itself has 123 colliders: 120 enemies, player, range and rock.
    HordeRun ahead(7, 1000);
    ExpectSameBits(grown, ahead);
}
