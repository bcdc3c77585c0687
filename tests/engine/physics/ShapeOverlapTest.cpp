/*
 * Holds the quick overlap test to the answers of the full contact test. Small builders make world
 * shapes directly, without a scene, and FullTest turns a contact into a yes or no. A table of
 * cases with known answers checks both tests, then 20000 random placements check them against each
 * other, with the shapes passed in either order.
 */
#include "engine/core/Random.h"
#include "engine/physics/ShapeTests.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

WorldShape Sphere(const Vec3& center, float radius) {
    WorldShape s;
    s.center = center;
    s.radius = radius;
    return s;
}

// Takes half sizes, so Vec3(1) is a cube with edges of 2. The turn is about y and rotates the axes
// the shape starts with.
WorldShape Box(const Vec3& center, const Vec3& half, float turnDegrees = 0.0f) {
    WorldShape b;
    b.kind = WorldShape::Kind::Box;
    b.center = center;
    b.half = half;
    const Quat q = glm::angleAxis(glm::radians(turnDegrees), Vec3(0, 1, 0));
    for (int i = 0; i < 3; ++i) {
        b.axis[i] = q * b.axis[i];
    }
    return b;
}

// What the full contact test says a trigger should count as overlapping.
bool FullTest(const WorldShape& a, const WorldShape& b) {
    shapes::ShapeContact contact;
    // The separation is read only after a contact was reported. Exact touching gives 0, which is
    // no overlap.
    return shapes::Shapes(a, b, 0.0f, contact) && contact.separation < 0.0f;
}

} // namespace

// The quick answer must be the full test's, bit for bit, or triggers would begin and end
// at other steps: shapes touching exactly, centres inside, no radius, turned boxes.
TEST(ShapeOverlapTest, AgreesWithTheFullContactTest) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    };
    // A box turned by 45 degrees reaches 1.414 along x, past the sphere's near side at 1.3;
    // unturned it would end at 1. The point (1.2, 0, 1.2) is 1.697 out, so 0.697 off the turned
    // face and beyond a radius of 0.3, yet only 0.283 from an unturned edge. Both answers would
    // flip if the turn were ignored.
    const Case cases[] = {
        {"sphere beside a box", Sphere(Vec3(2, 0, 0), 0.5f), Box(Vec3(0), Vec3(1)), false},
        {"sphere touching a face exactly", Sphere(Vec3(1.5f, 0, 0), 0.5f), Box(Vec3(0), Vec3(1)), false},
        {"sphere just into a face", Sphere(Vec3(1.49f, 0, 0), 0.5f), Box(Vec3(0), Vec3(1)), true},
        {"centre inside the box", Sphere(Vec3(0.2f, 0, 0.9f), 0.1f), Box(Vec3(0), Vec3(1)), true},
        {"point on the surface", Sphere(Vec3(1, 0, 0), 0.0f), Box(Vec3(0), Vec3(1)), false},
        {"point inside", Sphere(Vec3(0.5f, 0, 0), 0.0f), Box(Vec3(0), Vec3(1)), true},
        {"over a corner of a turned box", Sphere(Vec3(1.5f, 0, 0), 0.2f), Box(Vec3(0), Vec3(1), 45.0f), true},
        {"off a face of a turned box", Sphere(Vec3(1.2f, 0, 1.2f), 0.3f), Box(Vec3(0), Vec3(1), 45.0f), false},
        {"box first", Box(Vec3(0), Vec3(1)), Sphere(Vec3(0, 1.4f, 0), 0.5f), true},
        {"two boxes apart", Box(Vec3(0), Vec3(1)), Box(Vec3(2.5f, 0, 0), Vec3(1)), false},
        {"two boxes crossing", Box(Vec3(0), Vec3(1)), Box(Vec3(1.5f, 0, 0.5f), Vec3(1), 30.0f), true},
        {"two spheres touching", Sphere(Vec3(0), 1.0f), Sphere(Vec3(2, 0, 0), 1.0f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FullTest(c.a, c.b), c.overlap);
        EXPECT_EQ(shapes::Overlap(c.a, c.b), c.overlap);
    }

    // And across many placements near the surfaces, where rounding decides.
    Random random(17);
    int overlaps = 0;
    for (int i = 0; i < 20000; ++i) {
        const WorldShape box = Box(Vec3(random.Range(-1.f, 1.f), 0, random.Range(-1.f, 1.f)),
                                   Vec3(random.Range(0.2f, 3.f), random.Range(0.2f, 3.f), random.Range(0.2f, 3.f)),
                                   random.Range(0.f, 90.f));
        const WorldShape sphere =
            Sphere(Vec3(random.Range(-4.f, 4.f), random.Range(-4.f, 4.f), random.Range(-4.f, 4.f)),
                   random.Range(0.f, 1.5f));
        // Odd rounds test against the box, even ones against a sphere at the box's centre.
        const WorldShape other = i % 2 ? box : Sphere(box.center, random.Range(0.f, 3.f));
        const bool full = FullTest(sphere, other);
        ASSERT_EQ(shapes::Overlap(sphere, other), full) << i;
        // The swapped call is compared with the full test in the same swapped order, not with the
        // result above, as the order of the arguments may affect rounding.
        ASSERT_EQ(shapes::Overlap(other, sphere), FullTest(other, sphere)) << i;
        overlaps += full ? 1 : 0;
    }
    EXPECT_GT(overlaps, 1000) << "the placements reach both answers";
    EXPECT_LT(overlaps, 19000);
}
