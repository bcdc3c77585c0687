/*
 * Checks ray casts and sphere probes against the physics world, including layer masks, the trigger
 * switch, rejected input and the order of results. The fixture lays out a ground box and three
 * spheres along z, and the first tests ask for distances worked out by hand from that layout. The
 * large randomised test instead recomputes each answer by walking over every collider with the
 * plain shape tests, then demands exact equality with the world's answer. Masks themselves are
 * tested last, without a scene.
 */
#include "PhysicsTestKit.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/ShapeTests.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <limits>

using namespace physics_test;

namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();
constexpr int kGround = 4;
constexpr int kEnemy = 6;

class PhysicsQueryTest : public ::testing::Test {
protected:
    PhysicsQueryTest() {
        // The ground's top face lies at y = 0. Along z, near spans 4 to 6, far 8 to 10 and the
        // trigger zone 1 to 3. The order of creation matters: the overlap tests expect ground,
        // near, far, zone.
        ground = Box(S(), "ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), Motion::Static, false, kGround);
        near = Sphere(S(), "near", Vec3(0, 0, 5), 1.0f, Motion::Dynamic, false, kEnemy);
        far = Sphere(S(), "far", Vec3(0, 0, 9), 1.0f, Motion::Dynamic, false, kEnemy);
        zone = Sphere(S(), "zone", Vec3(0, 0, 2), 1.0f, Motion::Static, true, kEnemy);
    }
    Scene& S() { return app.ActiveScene(); }
    PhysicsWorld& P() { return app.Physics(); }
    static GameObject* HitObject(const RaycastHit& hit) {
        return hit.collider ? &hit.collider->GetGameObject() : nullptr;
    }

    Application app;
    GameObject* ground;
    GameObject* near;
    GameObject* far;
    GameObject* zone;
};

} // namespace

TEST_F(PhysicsQueryTest, RayDownOntoTheGroundBox) {
    RaycastHit hit;
    ASSERT_TRUE(P().Raycast(Vec3(3, 10, -4), Vec3(0, -1, 0), kForever, LayerMask::Of(kGround), hit));
    EXPECT_EQ(HitObject(hit), ground);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hit.point.x, 3.0f);
    EXPECT_EQ(hit.normal, Vec3(0, 1, 0));

    // The face is 10 away, so a limit of 9.5 ends the ray short of it. The hit still holds the
    // ground from the cast above, which is what makes the null check below meaningful.
    EXPECT_FALSE(P().Raycast(Vec3(3, 10, -4), Vec3(0, -1, 0), 9.5f, LayerMask::Of(kGround), hit))
        << "too short";
    EXPECT_EQ(hit.collider, nullptr) << "a miss leaves an empty hit";
    EXPECT_FALSE(P().Raycast(Vec3(3, 10, -4), Vec3(0, 1, 0), kForever, LayerMask::All(), hit))
        << "pointing away";
    // Distance is in world units, not multiples of the direction: the answer stays 10, where
    // counting in lengths of (0, -4, 0) would give 2.5.
    EXPECT_TRUE(P().Raycast(Vec3(0, 10, 0), Vec3(0, -4, 0), kForever, LayerMask::Of(kGround), hit))
        << "the direction need not be unit length";
    EXPECT_NEAR(hit.distance, 10.0f, 1e-5f);
}

TEST_F(PhysicsQueryTest, RayAlongTheGroundFindsTheNearestSphere) {
    RaycastHit hit;
    // From z = -3 the front of near, at z = 4, is 7 away. The zone's front, at z = 1, is only 4
    // away and wins once triggers are asked for.
    ASSERT_TRUE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), near) << "the trigger in between is skipped by default";
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    ASSERT_TRUE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit, true));
    EXPECT_EQ(HitObject(hit), zone);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);

    ASSERT_TRUE(P().Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), far) << "a shape holding the origin is not hit";

    // The ground is still in this mask. The ray starts on its top face and runs along it, and that
    // must not count as a hit either.
    EXPECT_FALSE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::All().Without(kEnemy), hit));
}

TEST_F(PhysicsQueryTest, RaySeesTheShapeWhereItsTransformIsNow) {
    // No step runs in this test, so the ray can only be right if it uses the transforms as they
    // stand at the call.
    near->GetTransform().SetPosition(Vec3(0, 0, 30));
    GameObject* wall = Box(S(), "wall", Vec3(0, 0, 4), Vec3(2, 2, 2), Motion::Static, false, kEnemy);
    wall->GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(P().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), wall);
    // The half size is 1, so after a turn of 45 degrees the edge reaches sqrt(2) from the centre:
    // 4 - 1.414 = 2.586.
    EXPECT_NEAR(hit.distance, 4.0f - std::sqrt(2.0f), 1e-4f) << "the turned box meets the ray with an edge";
}

TEST_F(PhysicsQueryTest, OverlapSphereListsExactOverlapsInRegistrationOrder) {
    std::vector<Collider*> found{nullptr}; // cleared first
    // Centre distances against summed radii of 2.5: near is 1 away and zone 2, so both overlap,
    // while far is 5 away. The probe's centre lies on the ground's top face. Triggers are included
    // unless the last argument is false, the opposite of Raycast's default.
    EXPECT_EQ(P().OverlapSphere(Vec3(0, 0, 4), 1.5f, LayerMask::All(), found), 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(&found[0]->GetGameObject(), ground);
    EXPECT_EQ(&found[1]->GetGameObject(), near);
    EXPECT_EQ(&found[2]->GetGameObject(), zone);

    P().OverlapSphere(Vec3(0, 0, 4), 1.5f, LayerMask::Of(kEnemy), found, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->GetGameObject(), near);

    // Within the bounds of the far sphere, outside the sphere itself.
    EXPECT_EQ(P().OverlapSphere(Vec3(0.8f, 0.0f, 8.2f), 0.1f, LayerMask::Of(kEnemy), found), 0);
}

TEST_F(PhysicsQueryTest, BadQueriesSayWhyAndFindNothing) {
    LogCapture capture;
    RaycastHit hit;
    // A zero direction cannot be scaled to unit length, so the cast is refused with one log line
    // and reports a miss.
    EXPECT_FALSE(P().Raycast(Vec3(0, 5, 0), Vec3(0), kForever, LayerMask::All(), hit));
    EXPECT_EQ(capture.Count("[PhysicsWorld] Raycast needs a finite origin and a direction that is not zero"),
              1);
    std::vector<Collider*> found;
    EXPECT_EQ(P().OverlapSphere(Vec3(0), -1.0f, LayerMask::All(), found), 0);
    EXPECT_EQ(capture.Count("[PhysicsWorld] OverlapSphere needs a finite centre and radius"), 1);
}

// Between the step and the queries, game code moves objects, changes their layers (one to a
// number outside 0..31, which reads as layer 0) and disables colliders: every ray and probe
// still answers as a look at every collider as it is now would, in the same order.
TEST_F(PhysicsQueryTest, QueriesSeeLayersAndMovesMadeAfterTheStep) {
    // The fixed seed repeats the same scene, edits and queries in each run, so a failure can be
    // reproduced from the round and query number it prints.
    Random random(5);
    const int layers[] = {0, kGround, kEnemy, 7};
    auto anywhere = [&](float y) { return Vec3(random.Range(-12.f, 12.f), y, random.Range(-12.f, 12.f)); };
    std::vector<GameObject*> objects{ground, near, far, zone}; // in registration order
    // Every fifth object is a box, the rest are spheres: 16 and 64. They are appended in creation
    // order, since the reference walks this list to get registration order.
    for (int i = 0; i < 80; ++i) {
        const int layer = layers[random.Range(0, 4)];
        objects.push_back(i % 5 == 0 ? Box(S(), Numbered("b", i), anywhere(0.f),
                                           Vec3(random.Range(0.5f, 3.f), 2, random.Range(0.5f, 3.f)),
                                           Motion::Static, i % 10 == 0, layer)
                                     : Sphere(S(), Numbered("s", i), anywhere(random.Range(0.f, 2.f)),
                                              random.Range(0.3f, 1.5f), Motion::Dynamic, i % 7 == 0, layer));
    }
    // Every collider a query with this mask sees as it is now, with its shape, in registration order.
    auto forEachSeen = [&](LayerMask mask, bool triggers, auto&& visit) {
        for (GameObject* o : objects) {
            Collider* c = o->GetComponent<Collider>();
            const int layer = LayerMask::IsLayer(o->Layer()) ? o->Layer() : 0;
            if (c->IsActiveAndEnabled() && mask.Contains(layer) && (triggers || !c->IsTrigger())) {
                // The shape is computed anew at each visit, so the reference holds nothing from
                // before an edit.
                WorldShape shape;
                c->ComputeWorldShape(shape);
                visit(c, shape);
            }
        }
    };
    auto truth = [&](const Vec3& origin, const Vec3& dir, LayerMask mask, bool triggers, RaycastHit& best) {
        bool found = false;
        forEachSeen(mask, triggers, [&](Collider* c, const WorldShape& shape) {
            float distance = 0.0f;
            Vec3 normal(0.0f);
            const bool hit = shape.kind == WorldShape::Kind::Sphere
                                 ? shapes::RaySphere(origin, dir, kForever, shape, distance, normal)
                                 : shapes::RayBox(origin, dir, kForever, shape, distance, normal);
            // Strictly less keeps the earlier registered collider when two distances are equal.
            // The found flag comes first, so the first hit is taken whatever distance best held
            // before.
            if (hit && (!found || distance < best.distance)) {
                found = true;
                best.distance = distance;
                best.normal = normal;
                best.collider = c;
            }
        });
        return found;
    };
    auto inside = [&](const Vec3& center, float radius, LayerMask mask, bool triggers) {
        std::vector<Collider*> in;
        // The kind is left at its default, a sphere.
        WorldShape probe;
        probe.center = center;
        probe.radius = radius;
        forEachSeen(mask, triggers, [&](Collider* c, const WorldShape& shape) {
            shapes::ShapeContact contact;
            // Exact touching has separation 0 and does not count as an overlap.
            if (shapes::Shapes(probe, shape, 0.0f, contact) && contact.separation < 0.0f) {
                in.push_back(c);
            }
        });
        return in;
    };
    std::size_t hits = 0, overlaps = 0;
    for (int round = 0; round < 6; ++round) {
        Step(app);
        for (std::size_t k = 0; k < 12; ++k) {
            // The offset of 4 skips the fixture's own objects, so only the 80 random ones are
            // edited. Each of the four kinds of edit comes up three times per round.
            GameObject* o = objects[4 + static_cast<std::size_t>(random.Range(0, 80))];
            switch (k % 4) {
            case 0:
                o->SetLayer(layers[random.Range(0, 4)]);
                break;
            case 1:
                o->SetLayer(40);
                break;
            case 2:
                o->GetTransform().SetPosition(anywhere(1.f));
                break;
            default: // never enabled again: it would register anew, last
                if (round % 2 == 0) {
                    o->GetComponent<Collider>()->SetEnabled(false);
                } else {
                    o->GetTransform().SetPosition(anywhere(0.f));
                }
                break;
            }
        }
        for (int q = 0; q < 40; ++q) {
            // Masks from 1 to 255 are never empty and cover layers 0 to 7, which include all four
            // in the layers table.
            const LayerMask mask(static_cast<std::uint32_t>(random.Range(1, 256)));
            const bool triggers = q % 2 == 0;
            const Vec3 origin = anywhere(1.f);
            const Vec3 dir = glm::normalize(
                Vec3(random.Range(-1.f, 1.f), random.Range(-0.3f, 0.1f), random.Range(-1.f, 1.f)));
            RaycastHit hit, expected;
            // Dividing a normalised vector by its length again can still change its last bit. The
            // comparisons below are exact, so the reference has to start from the very same
            // direction.
            const bool any =
                truth(origin, dir / glm::length(dir), mask, triggers, expected); // as the ray is taken
            ASSERT_EQ(P().Raycast(origin, dir, kForever, mask, hit, triggers), any) << round << " " << q;
            if (any) {
                EXPECT_EQ(hit.collider, expected.collider);
                EXPECT_EQ(hit.distance, expected.distance);
                EXPECT_EQ(hit.normal, expected.normal);
                ++hits;
            }
            std::vector<Collider*> found;
            const float radius = random.Range(0.5f, 4.f);
            P().OverlapSphere(origin, radius, mask, found, triggers);
            // Comparing whole vectors checks the order as well as the members.
            EXPECT_EQ(found, inside(origin, radius, mask, triggers)) << round << " " << q;
            overlaps += found.size();
        }
    }
    // Without these floors, queries that find nothing would let the test pass without comparing
    // any collider.
    EXPECT_GT(hits, 50u);
    EXPECT_GT(overlaps, 100u);
}

TEST(LayerMaskTest, BitsPerLayer) {
    const LayerMask m = LayerMask::Of(3) | LayerMask::Of(31);
    EXPECT_EQ(m.Bits(), (1u << 3) | (1u << 31));
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(m.Contains(4));
    // Layers outside 0 to 31 have no bit: Contains answers false for them, and Of gives an empty
    // mask.
    EXPECT_FALSE(m.Contains(32)) << "no such layer";
    EXPECT_EQ(LayerMask::Of(-1), LayerMask::None());
    EXPECT_EQ(m.Without(3), LayerMask::Of(31));
    EXPECT_EQ(LayerMask::None().With(5), LayerMask::Of(5));
    EXPECT_EQ(~LayerMask::All(), LayerMask::None());
}
