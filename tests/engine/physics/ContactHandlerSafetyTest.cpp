// Handlers that reshape the scene while the step is still telling about contacts.

#include "PhysicsTestKit.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// A trigger zone over four bodies; each pair begins in the same step.
struct ZoneScene {
    // The bodies stand at x = -1.5, -0.5, 0.5 and 1.5 with radius 0.25, well inside the zone's
    // radius of 3 and half a unit apart, so they touch the zone but not each other. Both sides
    // carry a recorder writing into the same list, which makes the order between them visible.
    ZoneScene() {
        Scene& s = app.ActiveScene();
        zone = Sphere(s, "zone", Vec3(0), 3.0f, Motion::Static, true);
        zoneLog = zone->AddComponent<ContactLog>(lines);
        for (int i = 0; i < 4; ++i) {
            GameObject* b = Sphere(s, Numbered("b", static_cast<std::size_t>(i)), Vec3(-1.5f + i, 0, 0),
                                   0.25f, Motion::Kinematic);
            bodies.push_back(b);
            logs.push_back(b->AddComponent<ContactLog>(lines));
        }
    }

    Application app;
    Lines lines;
    GameObject* zone;
    ContactLog* zoneLog;
    std::vector<GameObject*> bodies;
    std::vector<ContactLog*> logs;
};

// The scene is a struct of its own, not part of the fixture, so that a test can also build a new
// one for each case of a table.
class ContactHandlerSafetyTest : public ::testing::Test, protected ZoneScene {
protected:
    Scene& S() { return app.ActiveScene(); }
};

std::size_t CountOf(const Lines& got, const std::string& line) {
    return static_cast<std::size_t>(std::count(got.begin(), got.end(), line));
}

} // namespace

TEST_F(ContactHandlerSafetyTest, DeactivatingTheOtherSideStopsThatPairOnly) {
    zoneLog->onTriggerEnter = [&](Collider& other) {
        if (&other.GetGameObject() == bodies[1]) {
            // The zone hears about b1 before b2, so at this moment b2's contact has been found but
            // not told. Switching b2 off must drop both of its lines and leave b3's alone.
            bodies[2]->SetActive(false); // its pair is still waiting to be told
        }
    };
    Step(app);
    const Lines got = Take(lines);
    EXPECT_EQ(got, (Lines{"zone trigger+ b0", "b0 trigger+ zone", "zone trigger+ b1", "b1 trigger+ zone",
                          "zone trigger+ b3", "b3 trigger+ zone"}));

    zoneLog->onTriggerEnter = nullptr;
    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "no exit for a pair dropped by deactivation";
    // Coming back counts as a new contact for b2. The other three never stopped touching, so they
    // stay silent.
    bodies[2]->SetActive(true);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ b2", "b2 trigger+ zone"}));
}

TEST_F(ContactHandlerSafetyTest, DestroyingObjectsInsideAHandlerIsSafe) {
    struct Case {
        const char* name;
        // The scene is passed in, not captured, because each case acts on its own copy.
        std::function<void(ZoneScene&, Collider&)> act;
        Lines expected;
    };
    // In all three cases the destroying handler runs on the zone's side, which is told first.
    // Destroying the other body therefore loses that body's own line; destroying the zone also
    // ends the news about the later pairs; destroying b3 early removes both its lines.
    const Case cases[] = {
        {"the other side's object",
         [](ZoneScene& t, Collider& other) { t.app.DestroyImmediate(&other.GetGameObject()); },
         {"zone trigger+ b0", "zone trigger+ b1", "zone trigger+ b2", "zone trigger+ b3"}},
        {"its own object",
         [](ZoneScene& t, Collider&) { t.app.DestroyImmediate(t.zone); },
         {"zone trigger+ b0"}},
        {"a later pair's object",
         [](ZoneScene& t, Collider& other) {
             if (&other.GetGameObject() == t.bodies[0]) {
                 t.app.DestroyImmediate(t.bodies[3]);
             }
         },
         {"zone trigger+ b0", "b0 trigger+ zone", "zone trigger+ b1", "b1 trigger+ zone", "zone trigger+ b2",
          "b2 trigger+ zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene t;
        t.zoneLog->onTriggerEnter = [&t, &c](Collider& other) { c.act(t, other); };
        Step(t.app);
        EXPECT_EQ(Take(t.lines), c.expected);
        // Destroyed colliders get no exit lines, neither in the next step nor in the one after.
        Step(t.app, 2);
        EXPECT_TRUE(Take(t.lines).empty()) << "nothing lingers from the destroyed pairs";
    }
}

TEST_F(ContactHandlerSafetyTest, OffAndOnAgainInsideAHandlerBeginsAgainNextStep) {
    int calls = 0;
    logs[0]->onTriggerEnter = [&](Collider&) {
        // Toggles the zone on the first call alone. Without the guard, the contact that begins
        // again in the second step would toggle it once more and cut that step short as well.
        if (calls++ == 0) {
            zone->SetActive(false);
            zone->SetActive(true);
        }
    };
    Step(app);
    const Lines first = Take(lines);
    EXPECT_EQ(first, (Lines{"zone trigger+ b0", "b0 trigger+ zone"}))
        << "the zone came back as a new registration: the rest of this step's news about it is stale";
    Step(app);
    const Lines second = Take(lines);
    // Counts the lines rather than comparing the sequence, since this check doesn't depend on the
    // order in which the returned zone is told. Four pairs with two lines each make 8, so there is
    // no room for an exit line.
    for (int i = 0; i < 4; ++i) {
        const std::string b = Numbered("b", static_cast<std::size_t>(i));
        EXPECT_EQ(CountOf(second, "zone trigger+ " + b), 1u) << b;
        EXPECT_EQ(CountOf(second, b + " trigger+ zone"), 1u) << b;
    }
    EXPECT_EQ(second.size(), 8u);
    Step(app);
    EXPECT_TRUE(Take(lines).empty());
}

TEST_F(ContactHandlerSafetyTest, ContactsStartedOrReshapedInAHandlerCountFromTheNextStep) {
    GameObject* spawned = nullptr;
    zoneLog->onTriggerEnter = [&](Collider& other) {
        if (&other.GetGameObject() == bodies[0] && !spawned) {
            // One unit from the zone's centre with radius 0.5, so it still overlaps the zone after
            // the shrink. It is too far from the small bodies to touch them.
            spawned = Sphere(S(), "spawned", Vec3(0, 0, 1), 0.5f, Motion::Dynamic);
            spawned->AddComponent<ContactLog>(lines);
            // With radius 1.0 the zone reaches bodies within 1.25 of its centre: b1 and b2 at 0.5
            // stay in, b0 and b3 at 1.5 drop out.
            zone->GetComponent<SphereCollider>()->SetRadius(1.0f); // b0 and b3 now lie outside
        }
    };
    Step(app);
    const Lines first = Take(lines);
    EXPECT_EQ(first.size(), 8u) << "this step tells what it found before the handler ran";
    EXPECT_EQ(CountOf(first, "spawned trigger+ zone"), 0u);

    zoneLog->onTriggerEnter = nullptr;
    Step(app);
    const Lines second = Take(lines);
    EXPECT_EQ(CountOf(second, "zone trigger+ spawned"), 1u);
    EXPECT_EQ(CountOf(second, "zone trigger- b0"), 1u);
    EXPECT_EQ(CountOf(second, "zone trigger- b3"), 1u);
    EXPECT_EQ(CountOf(second, "zone trigger- b1"), 0u);
}

TEST_F(ContactHandlerSafetyTest, AStepAskedForFromAHandlerIsRefused) {
    LogCapture capture;
    // The zone is entered four times, so the nested call is made and logged as ignored four times.
    // The outer step still tells its 8 lines.
    zoneLog->onTriggerEnter = [&](Collider&) { app.Physics().Step(0.02f); };
    Step(app);
    EXPECT_EQ(Take(lines).size(), 8u);
    EXPECT_EQ(capture.Count("[PhysicsWorld] Step was called from a contact handler and was ignored"), 4);
}

TEST_F(ContactHandlerSafetyTest, ComponentAddedByAHandlerWaitsForTheNextContact) {
    logs[0]->onTriggerEnter = [&](Collider&) {
        // The size limit keeps repeated contacts from adding recorders without end. One added
        // while a contact is being told stays silent for that contact.
        if (bodies[0]->Components().size() < 5) {
            bodies[0]->AddComponent<ContactLog>(lines);
        }
    };
    Step(app);
    EXPECT_EQ(CountOf(Take(lines), "b0 trigger+ zone"), 1u);
    // Off and on drops the contact without an exit, so the next step begins it again for the
    // recorder added meanwhile as well.
    bodies[0]->SetActive(false);
    bodies[0]->SetActive(true);
    Step(app);
    EXPECT_EQ(CountOf(Take(lines), "b0 trigger+ zone"), 2u) << "both recorders hear the new contact";
}
