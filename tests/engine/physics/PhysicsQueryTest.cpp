#include "PhysicsTestKit.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <limits>

using namespace physics_test;

namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();
constexpr int kGround = 4;
constexpr int kEnemy = 6;

class PhysicsQueryTest : public ::testing::Test {
protected:
    PhysicsQueryTest() {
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

    EXPECT_FALSE(P().Raycast(Vec3(3, 10, -4), Vec3(0, -1, 0), 9.5f, LayerMask::Of(kGround), hit))
        << "too short";
    EXPECT_EQ(hit.collider, nullptr) << "a miss leaves an empty hit";
    EXPECT_FALSE(P().Raycast(Vec3(3, 10, -4), Vec3(0, 1, 0), kForever, LayerMask::All(), hit))
        << "pointing away";
    EXPECT_TRUE(P().Raycast(Vec3(0, 10, 0), Vec3(0, -4, 0), kForever, LayerMask::Of(kGround), hit))
        << "the direction need not be unit length";
    EXPECT_NEAR(hit.distance, 10.0f, 1e-5f);
}

TEST_F(PhysicsQueryTest, RayAlongTheGroundFindsTheNearestSphere) {
    RaycastHit hit;
    ASSERT_TRUE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), near) << "the trigger in between is skipped by default";
    EXPECT_NEAR(hit.distance, 7.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);

    ASSERT_TRUE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit, true));
    EXPECT_EQ(HitObject(hit), zone);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);

    ASSERT_TRUE(P().Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), far) << "a shape holding the origin is not hit";

    EXPECT_FALSE(P().Raycast(Vec3(0, 0, -3), Vec3(0, 0, 1), kForever, LayerMask::All().Without(kEnemy), hit));
}

TEST_F(PhysicsQueryTest, RaySeesTheShapeWhereItsTransformIsNow) {
    near->GetTransform().SetPosition(Vec3(0, 0, 30));
    GameObject* wall = Box(S(), "wall", Vec3(0, 0, 4), Vec3(2, 2, 2), Motion::Static, false, kEnemy);
    wall->GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(P().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), kForever, LayerMask::Of(kEnemy), hit));
    EXPECT_EQ(HitObject(hit), wall);
    EXPECT_NEAR(hit.distance, 4.0f - std::sqrt(2.0f), 1e-4f) << "the turned box meets the ray with an edge";
}

TEST_F(PhysicsQueryTest, OverlapSphereListsExactOverlapsInRegistrationOrder) {
    std::vector<Collider*> found{nullptr}; // cleared first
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
    EXPECT_FALSE(P().Raycast(Vec3(0, 5, 0), Vec3(0), kForever, LayerMask::All(), hit));
    EXPECT_EQ(capture.Count("[PhysicsWorld] Raycast needs a finite origin and a direction that is not zero"),
              1);
    std::vector<Collider*> found;
    EXPECT_EQ(P().OverlapSphere(Vec3(0), -1.0f, LayerMask::All(), found), 0);
    EXPECT_EQ(capture.Count("[PhysicsWorld] OverlapSphere needs a finite centre and radius"), 1);
}

TEST(LayerMaskTest, BitsPerLayer) {
    const LayerMask m = LayerMask::Of(3) | LayerMask::Of(31);
    EXPECT_EQ(m.Bits(), (1u << 3) | (1u << 31));
    EXPECT_TRUE(m.Contains(31));
    EXPECT_FALSE(m.Contains(4));
    EXPECT_FALSE(m.Contains(32)) << "no such layer";
    EXPECT_EQ(LayerMask::Of(-1), LayerMask::None());
    EXPECT_EQ(m.Without(3), LayerMask::Of(31));
    EXPECT_EQ(LayerMask::None().With(5), LayerMask::Of(5));
    EXPECT_EQ(~LayerMask::All(), LayerMask::None());
}
