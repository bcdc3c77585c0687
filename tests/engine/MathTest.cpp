/*
 * Checks the engine's rotation helpers, smoothing, curves, random numbers and transforms against
 * values worked out by hand or by a second route. Where rounding is expected the tests compare
 * within a tolerance; where results must be repeatable, as with seeds and child positions, they
 * compare exactly. Several loops draw their input from a Random with a fixed seed, so a failing
 * round can be run again with the same numbers.
 */
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {
// Compares each axis on its own, so eps is no bound on the distance between the points. A failure
// does not stop the calling test, and it is reported at these lines and not at the caller's.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(MathTest, AxesAndYaw) {
    ExpectNear(Euler(Vec3(0, 90, 0)) * Vec3(0, 0, 1),
               Vec3(1, 0, 0)); // positive yaw turns forward to the right
    // Positive pitch tips forward down, towards negative y.
    ExpectNear(Euler(Vec3(90, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
    ExpectNear(LookRotation(Vec3(-1, 0, 0)) * Vec3(0, 0, 1), Vec3(-1, 0, 0));
    // A zero vector has no direction to look in; the result is then no turn at all, and not a NaN
    // from dividing by its length.
    ExpectNear(LookRotation(Vec3(0, 0, 0)) * Vec3(0, 0, 1), Vec3(0, 0, 1));
}

TEST(MathTest, EulerRoundTrip) {
    Random rng(5);
    for (int i = 0; i < 200; ++i) {
        // Pitch stays within 80 degrees because near 90 yaw and roll turn about the same axis, and
        // one rotation then has many sets of angles.
        Vec3 e(rng.Range(-80.0f, 80.0f), rng.Range(0.0f, 359.0f), rng.Range(0.0f, 359.0f));
        Quat q = Euler(e);
        Quat back = Euler(ToEuler(q));
        // Compares rotations, not angles. q and -q are the same rotation, hence the absolute
        // value. A dot of 0.9999 leaves room for about 1.6 degrees of difference.
        EXPECT_GT(std::fabs(glm::dot(q, back)), 0.9999f);
    }
}

TEST(MathTest, RotateTowardsIsBoundedAndKeepsLength) {
    Vec3 from(0, 0, 1);
    Vec3 to(1, 0, 0);
    // The two vectors are 90 degrees apart, so the limit of 30 decides where the turn ends. Both
    // have length 1, which makes the arc cosine of their dot product the angle.
    Vec3 r = RotateTowards(from, to, 30.0f * kDegToRad, 0.0f);
    EXPECT_NEAR(std::acos(glm::dot(r, from)) * kRadToDeg, 30.0f, 1e-3f);
    EXPECT_NEAR(glm::length(r), 1.0f, 1e-5f);
    // Opposite vectors have a zero cross product, so they give no axis to turn about and one has
    // to be chosen. A y of zero below shows that it was the vertical one.
    Vec3 back = RotateTowards(from, -from, 10.0f * kDegToRad, 0.0f);
    EXPECT_NEAR(std::acos(glm::dot(back, from)) * kRadToDeg, 10.0f, 1e-3f) << "opposite still turns";
    EXPECT_NEAR(back.y, 0.0f, 1e-5f) << "turns on the ground plane";
}

TEST(MathTest, DeltaAngleAndSmoothDamp) {
    // The short way round, with its sign: from 350 to 10 is +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    Vec3 velocity(0.0f);
    Vec3 p(0.0f);
    for (int i = 0; i < 300; ++i) {
        // velocity is read and written by each call, so the same variable has to go through the
        // whole loop. 300 frames of 1/60 s make 5 s, 25 times the smoothing time, and a speed
        // limit of 1e9 never comes into play.
        p = SmoothDamp(p, Vec3(10, 0, 0), velocity, 0.2f, 1e9f, 1.0f / 60.0f);
        EXPECT_LE(p.x, 10.0f + 1e-4f) << "critically damped: no overshoot";
    }
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
}

TEST(MathTest, CurvesHoldTheirEndsAndEaseInBetween) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // The ease is 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, well below the 0.25
    // of a straight line.
    EXPECT_NEAR(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f, 1e-6f);
    EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(0.3f), 0.3f);
}

// Flat tangents make every segment an ease between its two keys: a key's own time reads its
// value, a segment's middle the mean of its ends. Short and long key lists find the segment
// alike; a time that is not a number reads nothing outside the keys.
TEST(MathTest, CurvesWithManyKeysFindTheSegmentAroundTheTime) {
    for (int count : {2, 3, 8, 9, 20}) {
        std::vector<AnimationCurve::Key> keys;
        for (int i = 0; i < count; ++i) {
            // The values run 0, 2, 4, 1, 3 and repeat. Neighbours differ, and so do the means of
            // neighbouring segments (1, 3, 2.5, 2, 1.5), so reading the segment next door would
            // show.
            keys.push_back({static_cast<float>(i), static_cast<float>((i * 7) % 5), 0.0f, 0.0f});
        }
        AnimationCurve curve(keys);
        for (int i = 0; i < count; ++i) {
            EXPECT_FLOAT_EQ(curve.Evaluate(keys[i].time), keys[i].value) << count << " keys, key " << i;
            if (i + 1 < count) {
                EXPECT_FLOAT_EQ(curve.Evaluate(keys[i].time + 0.5f),
                                0.5f * (keys[i].value + keys[i + 1].value))
                    << count << " keys, after key " << i;
            }
        }
        EXPECT_TRUE(std::isnan(curve.Evaluate(std::nanf(""))));
    }
    // A constant curve gives its value whatever the time is, even for a time that is not a number.
    EXPECT_EQ(AnimationCurve::Constant(2.0f).Evaluate(std::nanf("")), 2.0f);
}

TEST(RandomTest, RangesAndDeterminism) {
    Random a(42), b(42), c(43);
    bool differs = false;
    // Each draw moves a generator on, so b must repeat a's calls one for one and in the same
    // order. c makes just the first kind of draw, as a single mismatch is enough to set differs.
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 5);
        EXPECT_EQ(x, b.Range(0, 5));
        EXPECT_GE(x, 0);
        // The upper bound is left out for whole numbers, while for floats it is allowed.
        EXPECT_LT(x, 5);
        differs |= x != c.Range(0, 5);
        float f = a.Range(-2.0f, 2.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 2.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        glm::vec2 p = a.InsideUnitCircle();
        EXPECT_LE(glm::length(p), 1.0f + 1e-6f);
        EXPECT_EQ(p, b.InsideUnitCircle());
        glm::vec3 s = a.InsideUnitSphere();
        EXPECT_LE(glm::length(s), 1.0f + 1e-6f);
        EXPECT_EQ(s, b.InsideUnitSphere());
    }
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

// A seed must give the same points on every toolchain we build for, so the coordinates' draw
// order is pinned against a twin generator drawn one value at a time.
TEST(RandomTest, PointsDrawTheirCoordinatesInAFixedOrder) {
    Random rng(7), twin(7);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 s = rng.InsideUnitSphere();
        glm::vec3 expected;
        // A point outside the unit ball is thrown away whole, and all three coordinates are drawn
        // again. The twin has to use the same test, since one draw more or less would shift every
        // later point.
        do {
            expected.z = twin.Range(-1.0f, 1.0f);
            expected.y = twin.Range(-1.0f, 1.0f);
            expected.x = twin.Range(-1.0f, 1.0f);
        } while (expected.x * expected.x + expected.y * expected.y + expected.z * expected.z > 1.0f);
        ASSERT_EQ(s, expected) << "point " << i;
        // Drawn between the sphere points from the same generator, so the two kinds of point also
        // have to stay in step with each other.
        const glm::vec2 c = rng.InsideUnitCircle();
        glm::vec2 expectedCircle;
        do {
            expectedCircle.y = twin.Range(-1.0f, 1.0f);
            expectedCircle.x = twin.Range(-1.0f, 1.0f);
        } while (expectedCircle.x * expectedCircle.x + expectedCircle.y * expectedCircle.y > 1.0f);
        ASSERT_EQ(c, expectedCircle) << "point " << i;
    }
}

TEST(TransformTest, ParentingKeepsWorldPoseAndLooksAt) {
    Application app;
    Scene& s = app.ActiveScene();
    GameObject* parent = s.CreateGameObject("p");
    GameObject* child = s.CreateGameObject("c");
    parent->GetTransform().SetPosition(Vec3(1, 0, 0));
    parent->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    child->GetTransform().SetPosition(Vec3(1, 0, 2));
    // Keeps the world position by working out a new local one. The child is 2 ahead of the parent
    // along world z; the parent's yaw of 90 points its own x axis along -z, so the local position
    // is (-2, 0, 0).
    child->GetTransform().SetParent(&parent->GetTransform());
    ExpectNear(child->GetTransform().Position(), Vec3(1, 0, 2));
    ExpectNear(child->GetTransform().LocalPosition(), Vec3(-2, 0, 0));
    parent->GetTransform().SetPosition(Vec3(0, 0, 0));
    ExpectNear(child->GetTransform().Position(), Vec3(0, 0, 2));
    // With false the local position is kept instead, and without a parent it becomes the world
    // position: the child jumps from (0, 0, 2) to (-2, 0, 0).
    child->GetTransform().SetParent(nullptr, false);
    ExpectNear(child->GetTransform().Position(), Vec3(-2, 0, 0));
    child->GetTransform().LookAt(Vec3(-2, 0, 5));
    ExpectNear(child->GetTransform().Forward(), Vec3(0, 0, 1));
    EXPECT_EQ(child->GetTransform().Root(), &child->GetTransform());
}

// A parent's answer for a child's place must be the child's own, bit for bit: lines drawn
// through points read it instead of the points' matrices.
TEST(TransformTest, ChildPositionIsTheChildsOwnPositionBitForBit) {
    Application app;
    Scene& s = app.ActiveScene();
    GameObject* root = s.CreateGameObject("root");
    GameObject* parent = s.CreateGameObject("parent");
    GameObject* child = s.CreateGameObject("child");
    parent->GetTransform().SetParent(&root->GetTransform());
    child->GetTransform().SetParent(&parent->GetTransform());
    Random rng(3);
    for (int i = 0; i < 100; ++i) {
        root->GetTransform().SetLocalPosition(Vec3(rng.Range(-50.0f, 50.0f), 0.0f, rng.Range(-50.0f, 50.0f)));
        root->GetTransform().SetLocalEulerAngles(Vec3(0.0f, rng.Range(-180.0f, 180.0f), 0.0f));
        parent->GetTransform().SetLocalPosition(Vec3(rng.Range(-3.0f, 3.0f), rng.Range(0.0f, 2.0f), 0.7f));
        parent->GetTransform().SetLocalEulerAngles(
            Vec3(rng.Range(-40.0f, 40.0f), rng.Range(-180.0f, 180.0f), 0.0f));
        parent->GetTransform().SetLocalScale(Vec3(rng.Range(0.5f, 2.0f)));
        // Now and then a -0, which the child's own matrix reads as 0.
        const Vec3 local = i % 7 == 0
                               ? Vec3(-0.0f, rng.Range(-1.0f, 1.0f), -0.0f)
                               : Vec3(rng.Range(-5.0f, 5.0f), rng.Range(-1.0f, 1.0f), rng.Range(0.0f, 9.0f));
        child->GetTransform().SetLocalPosition(local);
        const Vec3 own = child->GetTransform().Position();
        const Vec3 asked = parent->GetTransform().ChildPosition(local);
        // Compares bytes because == takes -0 and 0 as equal and would hide a wrong sign.
        ASSERT_EQ(std::memcmp(&own, &asked, sizeof own), 0) << "pose " << i;
    }
}
