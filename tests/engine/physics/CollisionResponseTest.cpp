/*
 * Runs small scenes of spheres and boxes through the physics step and checks where the bodies end
 * up, what velocity they keep and which collision events their components receive. Scenes are
 * built with the helpers of the test kit, advanced with Step, and read back through transforms and
 * rigidbodies. The expected figures rest on a step of 0.02 seconds: a speed of 10 covers 0.2 units
 * per step. Spheres mostly have radius 0.5, so two of them touch at a centre distance of 1. Most
 * tolerances allow for rounding, while exact comparisons mark values the step must not disturb.
 */
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// The test framework builds a new fixture for each test, so each starts with its own application
// and an empty event list.
class CollisionResponseTest : public ::testing::Test {
protected:
    Scene& S() { return app.ActiveScene(); }
    static Vec3 At(GameObject* o) { return o->GetTransform().Position(); }

    Application app;
    Lines lines;
};

} // namespace

TEST_F(CollisionResponseTest, OverlappingDynamicSpheresSeparateByMassShare) {
    GameObject* light = Sphere(S(), "light", Vec3(0), 0.5f, Motion::Dynamic);
    GameObject* heavy = Sphere(S(), "heavy", Vec3(0.6f, 0, 0), 0.5f, Motion::Dynamic);
    // With inverse masses 1 and 1/3 the light sphere takes three quarters of the 0.4 overlap: it
    // moves 0.3 to x = -0.3, and the heavy one moves 0.1 to x = 0.7.
    heavy->GetComponent<Rigidbody>()->SetMass(3.0f);
    Step(app);
    EXPECT_NEAR(glm::length(At(heavy) - At(light)), 1.0f, 1e-4f) << "pushed out to touching";
    // The 0.4 overlap is shared 3:1 by inverse mass.
    EXPECT_NEAR(At(light).x, -0.3f, 1e-4f);
    EXPECT_NEAR(At(heavy).x, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(At(light).y, 0.0f);
}

TEST_F(CollisionResponseTest, KinematicBodyShovesDynamicAndIsNeverPushed) {
    GameObject* pusher = Sphere(S(), "pusher", Vec3(0), 0.5f, Motion::Kinematic);
    GameObject* crate = Sphere(S(), "crate", Vec3(1.2f, 0, 0), 0.5f, Motion::Dynamic);
    auto* body = pusher->GetComponent<Rigidbody>();
    for (int i = 1; i <= 20; ++i) {
        // Moves 0.1 per step, which over 0.02 seconds reads as the velocity of 5 checked below.
        // Contact comes at x = 0.2, and from there the crate is carried along one unit ahead, to
        // 3.0 when the pusher is at 2.0.
        body->MovePosition(Vec3(0.1f * i, 0, 0));
        Step(app);
        EXPECT_FLOAT_EQ(At(pusher).x, 0.1f * i) << "the kinematic body goes exactly where it is sent";
        EXPECT_GE(At(crate).x - At(pusher).x, 1.0f - 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(At(crate).x, 3.0f, 1e-3f) << "shoved along in contact";
    EXPECT_NEAR(body->Velocity().x, 5.0f, 1e-3f) << "a MovePosition step reads as velocity";

    // Moved by its transform the kinematic body still shoves, but as a jump: no velocity.
    pusher->GetTransform().SetPosition(Vec3(2.5f, 0, 0));
    Step(app);
    EXPECT_GE(At(crate).x - At(pusher).x, 1.0f - 1e-4f);
    EXPECT_EQ(body->Velocity(), Vec3(0));

    // The other way round: a dynamic body driven into a kinematic one stops at it.
    GameObject* wall = Sphere(S(), "wall", Vec3(0, 0, 10), 0.5f, Motion::Kinematic);
    // The ram has one unit to go before the spheres touch at z = 9. At 0.2 per step that takes
    // five steps; the remaining ones keep pressing.
    GameObject* ram = Sphere(S(), "ram", Vec3(0, 0, 8), 0.5f, Motion::Dynamic);
    auto* ramBody = ram->GetComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        // Set again before each step because contact removes the approaching part; a single push
        // wouldn't test sustained pressure.
        ramBody->SetVelocity(Vec3(0, 0, 10));
        Step(app);
    }
    EXPECT_EQ(At(wall), Vec3(0, 0, 10));
    EXPECT_NEAR(At(ram).z, 9.0f, 1e-4f);
    EXPECT_NEAR(ramBody->Velocity().z, 0.0f, 1e-4f) << "the approach is taken out of the velocity";
}

TEST_F(CollisionResponseTest, SphereAgainstBoxStopsAtTheFaceAndKeepsSliding) {
    Box(S(), "wall", Vec3(3, 0, 0), Vec3(2, 4, 20), Motion::Static); // face at x = 2
    GameObject* ball = Sphere(S(), "ball", Vec3(0), 0.5f, Motion::Dynamic);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity(Vec3(10, 0, 2));
    // Half a second at speed 10 would carry the ball to x = 5. It stops at the face less its
    // radius, 2 - 0.5 = 1.5, while z goes on at 2 for a full unit.
    Step(app, 25);
    EXPECT_NEAR(At(ball).x, 1.5f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-5f) << "no bounce";
    EXPECT_FLOAT_EQ(body->Velocity().z, 2.0f) << "no friction";
    EXPECT_NEAR(At(ball).z, 2.0f * 25 * 0.02f, 1e-4f);
}

TEST_F(CollisionResponseTest, SphereInsideABoxLeavesThroughTheNearestFace) {
    Box(S(), "block", Vec3(0), Vec3(4, 2, 4), Motion::Static);
    // The centre itself is inside, 0.5 from the +x face, 0.8 from the top and 1.7 from the +z
    // face. The way out is therefore +x, ending a radius beyond the face at 2 + 0.5 = 2.5 with y
    // unchanged.
    GameObject* ball = Sphere(S(), "ball", Vec3(1.5f, 0.2f, 0.3f), 0.5f, Motion::Dynamic);
    Step(app);
    EXPECT_NEAR(At(ball).x, 2.5f, 1e-4f);
    EXPECT_NEAR(At(ball).y, 0.2f, 1e-5f);
}

TEST_F(CollisionResponseTest, FrozenAxesStayPutUnderPushes) {
    GameObject* a = Sphere(S(), "a", Vec3(0), 0.5f, Motion::Dynamic);
    // The spheres overlap partly along y, which is frozen, so x has to do the whole separation.
    // With 0.3 fixed in y, a distance of 1 needs about 0.954 in x.
    GameObject* b = Sphere(S(), "b", Vec3(0.5f, 0.3f, 0), 0.5f, Motion::Dynamic);
    for (GameObject* o : {a, b}) {
        o->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezePositionY);
        // A velocity along the frozen axis must neither move the body nor survive the step; it
        // reads back as zero below.
        o->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 3, 0));
    }
    Step(app, 5);
    EXPECT_FLOAT_EQ(At(a).y, 0.0f);
    EXPECT_FLOAT_EQ(At(b).y, 0.3f);
    EXPECT_FLOAT_EQ(a->GetComponent<Rigidbody>()->Velocity().y, 0.0f);
    EXPECT_GE(glm::length(At(b) - At(a)), 1.0f - 1e-4f) << "separated along the free axes";
}

TEST_F(CollisionResponseTest, GravityOnlyForBodiesThatUseIt) {
    app.Physics().SetGravity(Vec3(0, -10, 0));
    GameObject* falling = Sphere(S(), "falling", Vec3(0, 5, 0), 0.5f, Motion::Dynamic);
    GameObject* floating = Sphere(S(), "floating", Vec3(5, 5, 0), 0.5f, Motion::Dynamic);
    falling->GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(app, 10);
    // Ten steps of 0.02 seconds at -10 give -2.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->Velocity().y, -2.0f, 1e-5f);
    EXPECT_LT(At(falling).y, 5.0f);
    EXPECT_EQ(At(floating), Vec3(5, 5, 0)) << "off by default: the game is seen from above";
}

TEST_F(CollisionResponseTest, TransformMovedByGameCodeIsWhereTheNextStepStarts) {
    GameObject* ball = Sphere(S(), "ball", Vec3(0), 0.5f, Motion::Dynamic);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity(Vec3(1, 0, 0));
    Step(app);
    // The next step must start from this position and not from one the physics kept: 100 plus 1 *
    // 0.02 gives 100.02.
    ball->GetTransform().SetPosition(Vec3(100, 0, 0));
    Step(app);
    EXPECT_NEAR(At(ball).x, 100.02f, 1e-4f);
    body->AddVelocityChange(Vec3(0, 0, 4));
    // The change shows at once, without a step in between.
    EXPECT_EQ(body->Velocity(), Vec3(1, 0, 4));
    // The body still has velocity (1, 0, 4), yet the step must end exactly on the target with none
    // of that motion added.
    body->MovePosition(Vec3(-5, 0, 0));
    Step(app);
    EXPECT_EQ(At(ball), Vec3(-5, 0, 0)) << "a jump for a dynamic body";
}

TEST_F(CollisionResponseTest, CollisionEventsNameTheOtherSideAndPointAway) {
    GameObject* a = Sphere(S(), "a", Vec3(0), 0.5f, Motion::Kinematic);
    GameObject* b = Sphere(S(), "b", Vec3(0.9f, 0, 0), 0.5f, Motion::Dynamic);
    auto* logA = a->AddComponent<ContactLog>(lines);
    auto* logB = b->AddComponent<ContactLog>(lines);
    Step(app);
    // One contact gives two lines, one for each side. Taking the lines also empties the list, so
    // later checks see just what came after.
    EXPECT_EQ(Take(lines), (Lines{"a collide+ b", "b collide+ a"}));
    EXPECT_EQ(logA->lastCollision.collider, b->GetComponent<SphereCollider>());
    EXPECT_EQ(logA->lastCollision.gameObject, b);
    EXPECT_EQ(logA->lastCollision.rigidbody, b->GetComponent<Rigidbody>());
    EXPECT_EQ(logB->lastCollision.rigidbody, a->GetComponent<Rigidbody>());
    EXPECT_NEAR(logA->lastCollision.normal.x, -1.0f, 1e-5f) << "from the other toward the receiver";
    EXPECT_NEAR(logB->lastCollision.normal.x, 1.0f, 1e-5f);
    // Sphere b is moved from 0.9 to 1.0 and a stays at 0, so the surfaces meet at 0.5. The point
    // reflects the positions after the push.
    EXPECT_NEAR(logA->lastCollision.point.x, 0.5f, 1e-4f) << "b was pushed out to touching";

    Step(app, 3);
    EXPECT_TRUE(Take(lines).empty()) << "resting in contact stays one contact";

    // One step at speed 5 opens a gap of 0.1, enough to end the contact. The normal last recorded
    // by b still points away from a.
    b->GetComponent<Rigidbody>()->SetVelocity(Vec3(5, 0, 0));
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"a collide- b", "b collide- a"}));
    EXPECT_NEAR(logB->lastCollision.normal.x, 1.0f, 1e-5f);
}

TEST_F(CollisionResponseTest, StaticGroundContactReachesTheBody) {
    Box(S(), "ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), Motion::Static);
    GameObject* ball = Sphere(S(), "ball", Vec3(0, 3, 0), 0.5f, Motion::Dynamic);
    ball->GetComponent<Rigidbody>()->SetUseGravity(true);
    auto* log = ball->AddComponent<ContactLog>(lines);
    // Covers 1.2 seconds of falling and resting. The single begin line expected below also means
    // that settling must not break and restart the contact.
    Step(app, 60);
    EXPECT_NEAR(At(ball).y, 0.5f, 0.02f) << "resting on the top face";
    EXPECT_EQ(Take(lines), (Lines{"ball collide+ ground"}));
    EXPECT_NEAR(log->lastCollision.normal.y, 1.0f, 1e-4f);
    // The ground has a collider but no rigidbody, so the event carries null there and handlers
    // have to expect that.
    EXPECT_EQ(log->lastCollision.rigidbody, nullptr);
}

// Everyone presses toward a kinematic centre, as a horde does: the crowd stays finite, on
// the plane, and never sinks deep into itself.
TEST_F(CollisionResponseTest, PressingCrowdStaysStable) {
    GameObject* center = Sphere(S(), "center", Vec3(0), 0.5f, Motion::Kinematic);
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 150; ++i) {
        // Each body is turned 0.618 of a full circle from the one before, about 222 degrees, which
        // spreads the crowd evenly instead of lining it up in spokes. The radius grows from 2.0 to
        // 16.9.
        const float angle = 0.618f * 6.2832f * i;
        const float radius = 2.0f + 0.1f * i;
        GameObject* o = Sphere(S(), "c", Vec3(radius * std::cos(angle), 0, radius * std::sin(angle)), 0.5f,
                               Motion::Dynamic);
        auto* body = o->GetComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezePositionY);
        crowd.push_back(body);
    }
    for (int step = 0; step < 400; ++step) {
        for (Rigidbody* b : crowd) {
            Vec3 to = At(center) - b->Position();
            // Scales the direction to a speed of 2. The length test avoids a division by zero for
            // a body exactly on the centre. Set anew in each step, as contacts take away the
            // approach.
            b->SetVelocity(glm::length(to) > 0.0f ? to * (2.0f / glm::length(to)) : Vec3(0));
        }
        Step(app);
    }
    float deepest = 0.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Vec3 p = crowd[i]->Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_GE(glm::length(p - At(center)), 1.0f - 0.15f) << "kept off the kinematic centre";
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            // Penetration is 1 minus the centre distance. Pairs that are apart give a negative
            // value, which the starting value of 0 discards.
            deepest = std::max(deepest, 1.0f - glm::length(crowd[j]->Position() - p));
        }
    }
    EXPECT_LT(deepest, 0.35f) << "neighbours overlap a little at most";
}
