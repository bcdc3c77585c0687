/*
 * Changes shapes and transforms between physics steps and checks that trigger events follow at the
 * next step. Each test places a trigger and a second sphere at distances where only the change
 * under test decides whether they overlap, then reads the outcome from a ContactLog. Take empties
 * the log as it returns it, so each comparison sees only the events since the one before.
 */
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

class ShapeChangeTest : public ::testing::Test {
protected:
    Scene& S() { return app.ActiveScene(); }
    Application app;
    Lines lines;
};

} // namespace

TEST_F(ShapeChangeTest, ShrinkingAFireEndsItsContactsAtTheNextStep) {
    // The hose's nearest point is 1.8 - 0.2 = 1.6 from the fire's centre. Radius 2 therefore
    // reaches it, 1.5 does not, and 1.7 does again.
    GameObject* fire = Sphere(S(), "fire", Vec3(0), 2.0f, Motion::Kinematic, true);
    Sphere(S(), "hose", Vec3(1.8f, 0, 0), 0.2f, Motion::Static);
    fire->AddComponent<ContactLog>(lines);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"fire trigger+ hose"}));
    fire->GetComponent<SphereCollider>()->SetRadius(1.5f);
    // Setting the radius sends no event by itself; the exit arrives with the next step.
    EXPECT_TRUE(lines.empty());
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"fire trigger- hose"}));
    fire->GetComponent<SphereCollider>()->SetRadius(1.7f);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"fire trigger+ hose"}));
}

TEST_F(ShapeChangeTest, TransformScaleSizesTheSphereByItsLargestAxis) {
    struct Case {
        Vec3 scale;
        bool inside; // a point body at distance 2.5 from a sphere of radius 1
    };
    // The target's nearest point is 2.48 away along z. A y scale of 3 reaches it although y points
    // elsewhere, -2.6 counts by its size without the sign, and 2.4 falls short.
    for (const Case c : {Case{Vec3(1), false}, Case{Vec3(1, 3, 1), true}, Case{Vec3(-2.6f, 1, 1), true},
                         Case{Vec3(2.4f, 0.5f, 0.5f), false}}) {
        SCOPED_TRACE(testing::Message() << c.scale.x << "," << c.scale.y << "," << c.scale.z);
        Application local;
        Lines log;
        GameObject* blast = Sphere(local.ActiveScene(), "blast", Vec3(0), 1.0f, Motion::Static, true);
        blast->GetTransform().SetLocalScale(c.scale);
        blast->AddComponent<ContactLog>(log);
        Sphere(local.ActiveScene(), "target", Vec3(0, 0, 2.49f), 0.01f, Motion::Kinematic);
        Step(local);
        EXPECT_EQ(log.size(), c.inside ? 1u : 0u);
    }
}

TEST_F(ShapeChangeTest, ParentScaleAndLocalCentreCarryIntoTheWorld) {
    GameObject* holder = S().CreateGameObject("holder");
    holder->GetTransform().SetLocalScale(Vec3(2));
    holder->GetTransform().SetPosition(Vec3(10, 0, 0));
    GameObject* aura = Sphere(S(), "aura", Vec3(0), 1.0f, Motion::Static, true, 0, &holder->GetTransform());
    // Sphere() placed the aura at the world origin, so it has to be put back onto its holder at
    // (10, 0, 0).
    aura->GetTransform().SetLocalPosition(Vec3(0));
    aura->GetComponent<SphereCollider>()->SetCenter(Vec3(0, 0, 1)); // world centre (10, 0, 2)
    aura->AddComponent<ContactLog>(lines);
    // The probe is 1.9 from the aura's centre, within 2 + 0.05. Leaving the holder's scale out of
    // the radius gives a reach of 1.05, and leaving it out of the local centre gives a distance of
    // 2.9; either way nothing would be logged.
    Sphere(S(), "probe", Vec3(10, 0, 3.9f), 0.05f, Motion::Kinematic);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"aura trigger+ probe"})) << "radius 2 around (10, 0, 2)";
}

TEST_F(ShapeChangeTest, BoxFollowsItsTransformsTurnAndScale) {
    GameObject* gate = Box(S(), "gate", Vec3(0), Vec3(4, 1, 0.5f), Motion::Static, true);
    gate->AddComponent<ContactLog>(lines);
    // The probe's nearest point is at z = 1.7. The gate reaches 0.25 along z at first, 2 once
    // turned, and 1 when its length is halved.
    GameObject* probe = Sphere(S(), "probe", Vec3(0, 0, 1.8f), 0.1f, Motion::Kinematic);
    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "the box lies along x";
    gate->GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"gate trigger+ probe"})) << "turned to lie along z";
    // The scale applies along the box's own x axis, which now points along world z.
    gate->GetTransform().SetLocalScale(Vec3(0.5f, 1, 1));
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"gate trigger- probe"})) << "halved along its length";
    (void)probe;
}

// A collider that nothing touched for a while keeps its shape from step to step, and a body
// keeps the place the physics gave it: any change made between two steps, to either side,
// to a parent or to the collider's own values, is still seen at the next step.
TEST_F(ShapeChangeTest, AChangeAfterQuietStepsIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, GameObject& probe)> change;
    };
    // At the start the centres are 2.95 apart and the radii add up to 1.5. Each change alone
    // closes the gap: moving the zone by 2 leaves 0.95, scaling it by 2.5 gives 2.5 + 0.5 = 3, and
    // scaling the probe by 4 gives 1 + 2 = 3.
    const Case cases[] = {
        {"zone moved", [](GameObject& z, GameObject&) { z.GetTransform().SetPosition(Vec3(2, 0, 0)); }},
        {"zone's parent moved",
         [](GameObject& z, GameObject&) { z.GetTransform().Parent()->SetPosition(Vec3(2, 0, 0)); }},
        {"zone scaled", [](GameObject& z, GameObject&) { z.GetTransform().SetLocalScale(Vec3(2.5f)); }},
        {"zone's parent scaled",
         [](GameObject& z, GameObject&) { z.GetTransform().Parent()->SetLocalScale(Vec3(2.5f)); }},
        {"zone's radius", [](GameObject& z, GameObject&) { z.GetComponent<SphereCollider>()->SetRadius(2.5f); }},
        {"zone's centre",
         [](GameObject& z, GameObject&) { z.GetComponent<SphereCollider>()->SetCenter(Vec3(2, 0, 0)); }},
        {"probe moved", [](GameObject&, GameObject& p) { p.GetTransform().SetPosition(Vec3(1, 0, 0)); }},
        {"probe scaled", [](GameObject&, GameObject& p) { p.GetTransform().SetLocalScale(Vec3(4)); }},
        {"probe's radius", [](GameObject&, GameObject& p) { p.GetComponent<SphereCollider>()->SetRadius(2.1f); }},
        {"probe's centre",
         [](GameObject&, GameObject& p) { p.GetComponent<SphereCollider>()->SetCenter(Vec3(-2, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application local;
        Lines log;
        // The holder gives the zone a parent, which the two parent cases need; Parent() is used
        // there without a null check.
        GameObject* holder = local.ActiveScene().CreateGameObject("holder");
        GameObject* zone =
            Sphere(local.ActiveScene(), "zone", Vec3(0), 1.0f, Motion::Static, true, 0, &holder->GetTransform());
        zone->AddComponent<ContactLog>(log);
        // A body at rest that the physics writes back every step: 2.95 from the zone's centre.
        GameObject* probe = Sphere(local.ActiveScene(), "probe", Vec3(2.95f, 0, 0), 0.5f, Motion::Dynamic);
        // Several quiet steps come first, so that any shape or place kept from step to step is
        // already in use when the change is made.
        Step(local, 3);
        ASSERT_TRUE(log.empty()) << "apart";
        c.change(*zone, *probe);
        Step(local);
        EXPECT_EQ(Take(log), (Lines{"zone trigger+ probe"}));
    }
}
