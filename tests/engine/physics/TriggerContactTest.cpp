/*
 * Steps small scenes through the engine and compares the trigger and collision events it sends
 * with what the shapes' geometry says should happen. A ContactLog on an object writes lines such
 * as "zone trigger+ mover" (listener, hook, other object) into a list; a test steps the
 * application, takes the list, which empties it, and compares. The early tests pin down exact
 * lines and their order on a few hand-placed shapes. The later ones fill a scene from a fixed
 * random seed and compare the reported pairs with a plain check of each trigger against the
 * solids.
 */
#include "PhysicsTestKit.h"
#include "engine/core/Random.h"
#include "engine/physics/ShapeTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <iterator>
#include <map>
#include <set>
#include <utility>

using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// Listeners made through Log share one list, so a test can compare the order of events across
// objects as well as their content.
class TriggerContactTest : public ::testing::Test {
protected:
    Scene& S() { return app.ActiveScene(); }
    ContactLog* Log(GameObject* o) { return o->AddComponent<ContactLog>(lines); }

    Application app;
    Lines lines;
};

} // namespace

TEST_F(TriggerContactTest, EnterOnceWhileOverlappingThenExitOnce) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 2.0f, Motion::Static, true);
    // The radii add up to 2.5, so the pair is apart at 5, inside at 2.4 and out again at 2.6.
    GameObject* mover = Sphere(S(), "mover", Vec3(5, 0, 0), 0.5f, Motion::Dynamic);
    Log(zone);
    Log(mover);

    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "apart";

    mover->GetTransform().SetPosition(Vec3(2.4f, 0, 0)); // 2.4 < 2 + 0.5
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ mover", "mover trigger+ zone"}));
    Step(app, 3);
    EXPECT_TRUE(Take(lines).empty()) << "staying inside reports nothing";

    mover->GetTransform().SetPosition(Vec3(2.6f, 0, 0));
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger- mover", "mover trigger- zone"}));
    // An ended pair is dropped from tracking, not kept as an inactive record.
    EXPECT_EQ(app.Physics().ContactCount(), 0);
}

// Contacts are judged on the positions a step ends with, not those it starts from. The radii add
// up to 1.5: the mover is at -2 after one step and at -1 after two, so judging by the starting
// position would delay the enter to a third step.
TEST_F(TriggerContactTest, MovingBodyIsInsideWhereTheStepLeavesIt) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 1.0f, Motion::Static, true);
    GameObject* mover = Sphere(S(), "mover", Vec3(-3, 0, 0), 0.5f, Motion::Dynamic);
    Log(zone);
    mover->GetComponent<Rigidbody>()->SetVelocity(Vec3(50, 0, 0)); // 1 unit per step
    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "at -2 after the first step";
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ mover"})) << "at -1 after the second";
}

// Taking a collider out of the world, by its object, its own switch or its parent, drops its
// contacts silently. Listeners that must pair enters with exits cannot rely on an exit here.
// Moving out of range, losing the body or a layer change does send one, as other tests show.
TEST_F(TriggerContactTest, LeavingByDeactivationOrDisablingReportsNoExitAndComesBackAsEnter) {
    struct Case {
        const char* name;
        std::function<void(GameObject*, bool)> setPresent;
    };
    const Case cases[] = {
        {"object", [](GameObject* o, bool on) { o->SetActive(on); }},
        {"collider", [](GameObject* o, bool on) { o->GetComponent<SphereCollider>()->SetEnabled(on); }},
        {"parent", [](GameObject* o, bool on) { o->GetTransform().Parent()->Owner().SetActive(on); }},
    };
    for (const bool trigger : {true, false}) {
        const std::string enter = trigger ? " trigger+ " : " collide+ ";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (trigger ? ", trigger" : ", solid"));
            // A new application for each round keeps registration order and contacts from carrying
            // over from the round before.
            Application local;
            Lines log;
            Scene& s = local.ActiveScene();
            GameObject* holder = s.CreateGameObject("holder");
            // The zone hangs under the holder so that the "parent" case has something to switch.
            // In the solid rounds the pair starts 1.5 deep (2 + 0.5 - 1).
            GameObject* zone =
                Sphere(s, "zone", Vec3(0), 2.0f, Motion::Kinematic, trigger, 0, &holder->GetTransform());
            GameObject* body = Sphere(s, "body", Vec3(1, 0, 0), 0.5f, Motion::Dynamic);
            zone->AddComponent<ContactLog>(log);
            body->AddComponent<ContactLog>(log);
            Step(local);
            EXPECT_EQ(Take(log), (Lines{"zone" + enter + "body", "body" + enter + "zone"}));

            c.setPresent(zone, false);
            // Two steps, so that an exit sent one step late would be caught too.
            Step(local, 2);
            EXPECT_TRUE(Take(log).empty()) << "gone without an exit";

            // Back, the zone counts as registered after the body, so the body hears first.
            c.setPresent(zone, true);
            // Switching back on sends nothing by itself; events go out during a step.
            EXPECT_TRUE(log.empty()) << "nothing before the next step";
            Step(local);
            EXPECT_EQ(Take(log), (Lines{"body" + enter + "zone", "zone" + enter + "body"}));

            // Off and on again between two steps, as weapons that blink every frame do.
            c.setPresent(zone, false);
            // At the next step the overlap looks just as it did at the last one, yet it must count
            // as new. Comparing only the overlaps of the two steps would miss the gap and report
            // nothing.
            c.setPresent(zone, true);
            Step(local);
            EXPECT_EQ(Take(log), (Lines{"body" + enter + "zone", "zone" + enter + "body"}));
        }
    }
}

// A pair is reported only if at least one side belongs to a rigidbody. Here a, b and c overlap one
// another with no body among them, so nothing is sent or tracked.
TEST_F(TriggerContactTest, PairsWithoutAnyBodyReportNothing) {
    GameObject* a = Sphere(S(), "a", Vec3(0), 1.0f, Motion::Static, true);
    GameObject* b = Sphere(S(), "b", Vec3(0.5f, 0, 0), 1.0f, Motion::Static);
    GameObject* c = Box(S(), "c", Vec3(0), Vec3(2), Motion::Static, true);
    Log(a);
    Log(b);
    Log(c);
    Step(app, 2);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(app.Physics().ContactCount(), 0);

    // The body on b brings in a-b and b-c, two lines each. The two triggers a and c still overlap
    // without a body and stay silent.
    AddBody(*b, Motion::Kinematic); // a kinematic body is a body
    Step(app);
    Lines got = Take(lines);
    // Sorting takes the order of events out of this comparison; only the set of lines matters
    // here.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Lines{"a trigger+ b", "b trigger+ a", "b trigger+ c", "c trigger+ b"}));
}

// A collider without a body of its own belongs to the nearest one above it, here the player's. Its
// events go to its own object first and then to the body's object, while the other side hears once
// and is given the range, not the player.
TEST_F(TriggerContactTest, ChildColliderReportsToItsOwnObjectAndToTheBodyObject) {
    GameObject* player = Sphere(S(), "player", Vec3(0), 0.5f, Motion::Kinematic);
    GameObject* range = Sphere(S(), "range", Vec3(0), 3.0f, Motion::Static, true, 0, &player->GetTransform());
    // At distance 2 the enemy is within the range (3 + 0.5) but clear of the player's own sphere
    // (0.5 + 0.5), so the player's line can come only through the child collider.
    GameObject* enemy = Sphere(S(), "enemy", Vec3(2, 0, 0), 0.5f, Motion::Dynamic);
    Log(player);
    Log(range);
    Log(enemy);
    EXPECT_EQ(range->GetComponent<SphereCollider>()->AttachedRigidbody(), player->GetComponent<Rigidbody>());

    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"range trigger+ enemy", "player trigger+ enemy", "enemy trigger+ range"}))
        << "the range and the player's own collider are one body: they never meet each other";

    // The compound moves with its body.
    player->GetTransform().SetPosition(Vec3(10, 0, 0));
    // Only the player was moved; the range follows as its child and is now 8 from the enemy, well
    // past 3.5, so the exits go out in the same order as the enters.
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"range trigger- enemy", "player trigger- enemy", "enemy trigger- range"}));
}

// Colliders and bodies may arrive in either order. Enabling or disabling a body changes the
// collider's attachment at once, with no step between, and the next step sends the event that
// follows from it.
TEST_F(TriggerContactTest, BodyEnabledAfterItsColliderTakesTheColliderIn) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 2.0f, Motion::Static, true);
    GameObject* crate = Sphere(S(), "crate", Vec3(1, 0, 0), 0.5f, Motion::Static);
    Log(zone);
    Step(app);
    EXPECT_TRUE(Take(lines).empty());
    auto* body = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(crate->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ crate"}));
    // The shapes still overlap (1 < 2.5), but with the body off the pair no longer qualifies.
    // Unlike switching off the collider, this ends the contact with an exit.
    body->SetEnabled(false);
    EXPECT_EQ(crate->GetComponent<SphereCollider>()->AttachedRigidbody(), nullptr);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger- crate"})) << "static again: the pair has no body";
}

// Ignoring a pair of layers silences trigger and solid contacts in the same way. The flag is set
// as (3, 7) and read as (7, 3), so the matrix must store both directions.
TEST_F(TriggerContactTest, LayerMatrixSeparatesTriggersAndSolidsAlike) {
    struct Case {
        bool trigger;
        bool ignore;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.trigger ? "trigger" : "solid") + (c.ignore ? " ignored" : " met"));
        Application local;
        Lines log;
        local.Physics().IgnoreLayerCollision(3, 7, c.ignore);
        EXPECT_EQ(local.Physics().GetIgnoreLayerCollision(7, 3), c.ignore) << "the matrix is symmetric";
        GameObject* a = Sphere(local.ActiveScene(), "a", Vec3(0), 1.0f, Motion::Kinematic, c.trigger, 3);
        Sphere(local.ActiveScene(), "b", Vec3(1, 0, 0), 1.0f, Motion::Kinematic, false, 7);
        // Only a listens, so a pair that meets gives one line and not two.
        a->AddComponent<ContactLog>(log);
        Step(local);
        EXPECT_EQ(log.size(), c.ignore ? 0u : 1u);
    }
}

// The matrix is consulted for running contacts too, not just new ones: the overlap itself does not
// change, yet ignoring the layers ends it with an exit at the next step.
TEST_F(TriggerContactTest, LayerMatrixChangeEndsAContactAtTheNextStep) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 2.0f, Motion::Static, true, 2);
    Sphere(S(), "body", Vec3(1, 0, 0), 0.5f, Motion::Dynamic, false, 5);
    Log(zone);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ body"}));
    app.Physics().IgnoreLayerCollision(2, 5);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger- body"}));
    // With one pair ignored, the mask for layer 2 has each bit set but the one for layer 5.
    EXPECT_EQ(app.Physics().CollisionMask(2), ~LayerMask::Of(5));
}

TEST_F(TriggerContactTest, InsideMeansTheShapesOverlapNotTheirBounds) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 1.0f, Motion::Static, true);
    GameObject* cube = Box(S(), "cube", Vec3(0, 0, 5), Vec3(2), Motion::Static, true);
    // Diagonal neighbours: the bounding boxes overlap, the spheres do not (gap of about 0.08).
    GameObject* near = Sphere(S(), "near", Vec3(1.1f, 0, 1.1f), 0.5f, Motion::Dynamic);
    // Off the cube's corner: inside its bounds, outside the box.
    GameObject* corner = Sphere(S(), "corner", Vec3(1.3f, 0, 6.3f), 0.4f, Motion::Dynamic);
    Log(zone);
    Log(cube);
    Step(app);
    EXPECT_TRUE(Take(lines).empty());

    near->GetTransform().SetPosition(Vec3(1.0f, 0, 1.0f));   // now 1.414 < 1.5
    corner->GetTransform().SetPosition(Vec3(1.2f, 0, 6.2f)); // 0.283 < 0.4 from the corner
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"zone trigger+ near", "cube trigger+ corner"}));
}

// Boxes are tested in their own orientation. On the diagonal the crate's centre is 3.11 from the
// gate's and its turned face 1 nearer, at 2.11, while the gate's corner reaches 1.41. The crate's
// bounds start at 0.79 on x and z, though, inside the gate's reach of 1.
TEST_F(TriggerContactTest, TurnedBoxesMeetOnlyWhereTheyReallyOverlap) {
    GameObject* gate = Box(S(), "gate", Vec3(0), Vec3(2, 2, 2), Motion::Static, true);
    GameObject* crate = Box(S(), "crate", Vec3(2.2f, 0, 2.2f), Vec3(2, 2, 2), Motion::Kinematic);
    Log(gate);
    crate->GetTransform().SetEulerAngles(Vec3(0, 45, 0));
    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "on the diagonal the bounds overlap, the turned box faces away";
    // Unturned, the crate's face is at 2.2 - 1 = 1.2 and the gate's at 1.
    crate->GetTransform().SetPosition(Vec3(2.2f, 0, 0));
    crate->GetTransform().SetEulerAngles(Vec3(0));
    Step(app);
    EXPECT_TRUE(Take(lines).empty()) << "face to face, 0.2 apart";
    crate->GetTransform().SetEulerAngles(Vec3(0, 45, 0)); // its corner now reaches 2.2 - 1.41 from the centre
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"gate trigger+ crate"}));
}

// Within one step the exits go out before the enters, so a listener that swaps one visitor for
// another never holds both.
TEST_F(TriggerContactTest, EventsComeEndedFirstThenBegunInRegistrationOrder) {
    GameObject* z1 = Sphere(S(), "z1", Vec3(0), 1.0f, Motion::Static, true);
    GameObject* z2 = Sphere(S(), "z2", Vec3(10, 0, 0), 1.0f, Motion::Static, true);
    GameObject* b1 = Sphere(S(), "b1", Vec3(0.5f, 0, 0), 0.5f, Motion::Kinematic);
    GameObject* b2 = Sphere(S(), "b2", Vec3(20, 0, 0), 0.5f, Motion::Kinematic);
    Log(z1);
    Log(z2);
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"z1 trigger+ b1"}));

    // The bodies trade places in a single step: b1 goes from z1 to z2 while b2 arrives in z1.
    // Although b1 was registered before b2, its enter comes last, because the pair of z1 goes
    // before the pair of z2.
    b1->GetTransform().SetPosition(Vec3(10.5f, 0, 0));
    b2->GetTransform().SetPosition(Vec3(0.5f, 0, 0));
    Step(app);
    EXPECT_EQ(Take(lines), (Lines{"z1 trigger- b1", "z1 trigger+ b2", "z2 trigger+ b1"}));
}

// A trigger many cells wide over a field of small bodies: each pair begins and ends exactly
// once, matching a plain check of every pair.
TEST_F(TriggerContactTest, WideTriggerOverAFieldReportsEachPairOnce) {
    std::vector<GameObject*> field;
    for (int x = -20; x <= 20; ++x) {
        for (int z = -20; z <= 20; ++z) {
            // Odd columns are shifted by 0.3. Neighbouring spheres stay at least 0.9 apart against
            // a diameter of 0.6, so no contact between them pushes the field around.
            field.push_back(Sphere(S(), Numbered("f", field.size()),
                                   Vec3(x * 0.9f, 0, z * 0.9f + 0.3f * (x & 1)), 0.3f, Motion::Dynamic));
        }
    }
    GameObject* blast = Sphere(S(), "blast", Vec3(0.2f, 0, -0.4f), 15.0f, Motion::Static, true);
    Log(blast);
    // The plain check: centres nearer than 15 + 0.3, the two radii together. It reads the
    // positions as they are when called, so it must run after the step it is compared with.
    auto inside = [&](const Vec3& center) {
        std::set<std::string> names;
        for (GameObject* f : field) {
            if (glm::length(f->GetTransform().Position() - center) < 15.3f) {
                names.insert(f->Name());
            }
        }
        return names;
    };
    // Picks the lines of one hook and takes the name after the last space. The multiset keeps
    // repeats, so a pair reported twice fails the comparison, where a set would hide it.
    auto collect = [&](const char* hook) {
        std::multiset<std::string> names;
        for (const std::string& line : lines) {
            if (line.find(hook) != std::string::npos) {
                names.insert(line.substr(line.rfind(' ') + 1));
            }
        }
        return names;
    };

    Step(app);
    const std::set<std::string> first = inside(Vec3(0.2f, 0, -0.4f));
    // Guards the comparison below from passing on a nearly empty field.
    ASSERT_GT(first.size(), 500u);
    const std::multiset<std::string> entered = collect("trigger+");
    EXPECT_EQ(entered, std::multiset<std::string>(first.begin(), first.end()));
    lines.clear();

    // The move is shorter than the radius, so many bodies stay inside. Those must give no line at
    // all; just the two differences between the old and new sets are expected.
    blast->GetTransform().SetPosition(Vec3(6.1f, 0, 3.7f));
    Step(app);
    const std::set<std::string> second = inside(Vec3(6.1f, 0, 3.7f));
    std::multiset<std::string> left;
    std::multiset<std::string> came;
    for (const std::string& n : first) {
        if (!second.count(n)) {
            left.insert(n);
        }
    }
    for (const std::string& n : second) {
        if (!first.count(n)) {
            came.insert(n);
        }
    }
    // Without bodies left behind, the check of exits would prove nothing.
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(collect("trigger-"), left);
    EXPECT_EQ(collect("trigger+"), came);
}

namespace {
// Overrides hidden from view count as listening.
class QuietCounter : public Component {
public:
    int enters = 0;

private:
    // Private here but reachable through the base class's virtual. Detection of listeners must
    // therefore not depend on being able to name the override from outside.
    void OnTriggerEnter(Collider&) override { ++enters; }
};
// Overrides no hook, so it stands for an object that has a component but does not listen.
class Deaf : public Component {};
} // namespace

// Overlaps are tracked only while a component on one of the sides overrides a matching hook. The
// hooks are known from the component's type as bits of a mask, which the first three checks read
// without any scene.
TEST_F(TriggerContactTest, OnlyContactsSomeoneHearsAreTracked) {
    EXPECT_NE(detail::PhasesOf<QuietCounter>() & detail::kTriggerHooks, 0u);
    EXPECT_EQ(detail::PhasesOf<Deaf>() & (detail::kTriggerHooks | detail::kCollisionHooks), 0u);
    EXPECT_NE(detail::PhasesOf<ContactLog>() & detail::kCollisionHooks, 0u);

    GameObject* zone = Sphere(S(), "zone", Vec3(0), 2.0f, Motion::Static, true);
    zone->AddComponent<Deaf>();
    Sphere(S(), "body", Vec3(1, 0, 0), 0.5f, Motion::Dynamic)->AddComponent<Deaf>();
    Step(app);
    EXPECT_EQ(app.Physics().ContactCount(), 0) << "nobody listens";

    // A listener that arrives hears of the overlap as beginning at its first step.
    auto* counter = zone->AddComponent<QuietCounter>();
    // The shapes have overlapped since the step before, but that overlap was not tracked. For the
    // new listener it therefore starts now, and the following step must not count it again.
    Step(app);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(app.Physics().ContactCount(), 1);
    Step(app);
    EXPECT_EQ(counter->enters, 1);

    // Once the only listener is gone, the overlap is no longer tracked.
    app.Destroy(counter);
    // Two steps pass before the count is read, so the test requires nothing of it after the first
    // one.
    Step(app);
    Step(app);
    EXPECT_EQ(app.Physics().ContactCount(), 0);
}

// A pair of overlapping spheres whose sides change kind between two steps: a solid contact
// turning into a trigger one (or back) ends one kind and begins the other, while an overlap
// that stays a trigger's, whichever side is the trigger, goes on unreported.
TEST_F(TriggerContactTest, ChangingWhichSideIsATriggerSwapsTheKindOrKeepsTheOverlap) {
    // Trigger flags of both sides before and after the change, and the lines expected from the
    // step that follows. A pair counts as a trigger contact if either side is a trigger.
    struct Case {
        const char* name;
        bool aTrigger, bTrigger;       // before
        bool aTriggerNow, bTriggerNow; // after
        Lines expected;
    };
    const Case cases[] = {
        {"solid pair, one turns trigger",
         false,
         false,
         true,
         false,
         {"a collide- b", "b collide- a", "a trigger+ b", "b trigger+ a"}},
        {"trigger turns solid",
         true,
         false,
         false,
         false,
         {"a trigger- b", "b trigger- a", "a collide+ b", "b collide+ a"}},
        {"two triggers, one turns solid", true, true, true, false, {}},
        {"the solid side turns trigger too", true, false, true, true, {}},
        {"the trigger hands over to the other side", true, false, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application local;
        Lines log;
        // Kinematic on both sides, so nothing pushes them apart.
        GameObject* a = Sphere(local.ActiveScene(), "a", Vec3(0), 1.0f, Motion::Kinematic, c.aTrigger);
        GameObject* b = Sphere(local.ActiveScene(), "b", Vec3(1, 0, 0), 0.5f, Motion::Kinematic, c.bTrigger);
        a->AddComponent<ContactLog>(log);
        b->AddComponent<ContactLog>(log);
        Step(local);
        ASSERT_EQ(Take(log).size(), 2u);

        // Both flags are set before the step, which sees only the result. In the hand-over case
        // both sides are solid for a moment between the two calls, and that must not show up as an
        // event.
        a->GetComponent<SphereCollider>()->SetTrigger(c.aTriggerNow);
        b->GetComponent<SphereCollider>()->SetTrigger(c.bTriggerNow);
        Step(local);
        EXPECT_EQ(Take(log), c.expected);
        // Whether the contact changed its kind or went on, it stays one tracked pair.
        EXPECT_EQ(local.Physics().ContactCount(), 1);
        Step(local);
        EXPECT_TRUE(Take(log).empty());

        // At 3 apart, past the radii's 1.5, the contact ends with one line for each of the two
        // listeners, whichever kind it has become.
        b->GetTransform().SetPosition(Vec3(3, 0, 0));
        Step(local);
        EXPECT_EQ(Take(log).size(), 2u) << "and it ends once";
        EXPECT_EQ(local.Physics().ContactCount(), 0);
    }
}

// A crowd packed deep into itself inside a trigger is shoved far in its first steps, further
// than the pair search planned for: each body still enters once, and the ones inside after
// the shoving are exactly those that entered and did not leave.
TEST_F(TriggerContactTest, ACrowdShovedApartInsideATriggerEntersEachBodyOnce) {
    GameObject* zone = Sphere(S(), "zone", Vec3(0), 3.0f, Motion::Static, true);
    Log(zone);
    // The fixed seed gives the same crowd on each run, so a failure can be repeated.
    Random random(21);
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i) {
        // Forty spheres 1 across in a square of 1.2 by 1.2 overlap heavily, so solving the
        // contacts throws them far within a step.
        crowd.push_back(Sphere(S(), Numbered("c", crowd.size()),
                               Vec3(random.Range(-0.6f, 0.6f), 0, random.Range(-0.6f, 0.6f)), 0.5f,
                               Motion::Dynamic));
    }
    // A running tally per body: an enter adds one, an exit takes one away. A second enter would
    // make 2 and an exit without an enter -1, so the bounds checked after each line catch both at
    // the line that did it.
    std::map<std::string, int> inside;
    for (int step = 0; step < 6; ++step) {
        Step(app);
        for (const std::string& line : Take(lines)) {
            const std::string name = line.substr(line.rfind(' ') + 1);
            inside[name] += line.find("trigger+") != std::string::npos ? 1 : -1;
            EXPECT_GE(inside[name], 0) << line;
            EXPECT_LE(inside[name], 1) << line;
        }
    }
    int count = 0;
    for (GameObject* c : crowd) {
        // Inside means nearer than 3 + 0.5, measured where the last step left the body.
        const bool in = glm::length(c->GetTransform().Position()) < 3.5f;
        EXPECT_EQ(inside[c->Name()], in ? 1 : 0) << c->Name();
        count += in ? 1 : 0;
    }
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 40) << "some were shoved out";
    // The solid contacts within the crowd are not counted, since no one listens to them; what
    // remains is one contact for each body in the zone.
    EXPECT_EQ(app.Physics().ContactCount(), count);
}

// Many triggers among many wide solids (buildings and big fires) go through the search's
// filing of the wide ones by cell: each trigger still meets exactly what it overlaps, a
// disabled building and a layer set apart not at all, over two steps with the triggers moved.
TEST_F(TriggerContactTest, TriggersAmongManyBuildingsMeetWhatTheyOverlap) {
    constexpr int kApart = 9;
    // Must come with the layer set on one of the houses below; together they take that house out
    // of reach of the triggers.
    app.Physics().IgnoreLayerCollision(0, kApart);
    Random random(31);
    std::vector<GameObject*> solids;
    for (int i = 0; i < 40; ++i) {
        const Vec3 at(random.Range(-20.f, 20.f), 0, random.Range(-20.f, 20.f));
        // Each fourth solid is a round body and the others are static boxes. Some boxes are turned
        // below, so their bounds are larger than their shape.
        GameObject* o = i % 4 == 0
                            ? Sphere(S(), Numbered("fire", i), at, 0.9f, Motion::Dynamic)
                            : Box(S(), Numbered("house", i), at,
                                  Vec3(random.Range(1.6f, 5.f), 2, random.Range(1.6f, 5.f)), Motion::Static);
        if (i % 5 == 1) {
            o->GetTransform().SetEulerAngles(Vec3(0, random.Range(0.f, 90.f), 0));
        }
        solids.push_back(o);
    }
    for (int i = 0; i < 150; ++i) {
        solids.push_back(Sphere(S(), Numbered("e", i),
                                Vec3(random.Range(-20.f, 20.f), 0, random.Range(-20.f, 20.f)), 0.4f,
                                Motion::Dynamic));
    }
    // Entries 2 and 3 are both houses, as neither index divides by four, so the BoxCollider asked
    // for here exists.
    solids[2]->GetComponent<BoxCollider>()->SetEnabled(false);
    solids[3]->SetLayer(kApart);
    for (GameObject* s : solids) {
        // The houses are static and have no body, hence the null check.
        if (Rigidbody* body = s->GetComponent<Rigidbody>()) {
            body->SetKinematic(true); // they stay where they are put
        }
    }
    std::vector<GameObject*> triggers;
    for (int i = 0; i < 24; ++i) {
        // Triggers are kinematic, not static: a trigger without a body would never meet a house,
        // which has none either.
        triggers.push_back(Sphere(S(), Numbered("t", i),
                                  Vec3(random.Range(-20.f, 20.f), 0, random.Range(-20.f, 20.f)),
                                  random.Range(0.5f, 2.5f), Motion::Kinematic, true));
        Log(triggers.back());
    }
    // The pairs that overlap, by the full shape test, as "trigger other".
    auto overlapping = [&] {
        std::set<std::string> pairs;
        for (GameObject* t : triggers) {
            WorldShape ts;
            t->GetComponent<Collider>()->ComputeWorldShape(ts);
            for (GameObject* s : solids) {
                Collider* c = s->GetComponent<Collider>();
                if (!c->Enabled() || s->Layer() == kApart) {
                    continue;
                }
                WorldShape os;
                c->ComputeWorldShape(os);
                shapes::ShapeContact contact;
                if (shapes::Shapes(ts, os, 0.0f, contact) && contact.separation < 0.0f) {
                    pairs.insert(t->Name() + " " + s->Name());
                }
            }
        }
        return pairs;
    };
    // Turns "t3 trigger+ house5" into "t3 house5", the form the reference uses. Triggers are named
    // with a leading t and no solid is, so the letter after the last space tells them apart. A
    // failed insert means the same pair was reported twice in one step.
    auto reported = [&](const char* hook) { // triggers meeting each other aside
        std::set<std::string> pairs;
        for (const std::string& line : lines) {
            if (line.find(hook) != std::string::npos && line[line.rfind(' ') + 1] != 't') {
                EXPECT_TRUE(
                    pairs.insert(line.substr(0, line.find(' ')) + line.substr(line.rfind(' '))).second)
                    << "twice: " << line;
            }
        }
        return pairs;
    };

    Step(app);
    const std::set<std::string> first = overlapping();
    // Enough pairs must overlap for the equality to mean something.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(reported("trigger+"), first);
    lines.clear();

    for (GameObject* t : triggers) {
        t->GetTransform().SetPosition(t->GetTransform().Position() +
                                      Vec3(random.Range(-3.f, 3.f), 0, random.Range(-3.f, 3.f)));
    }
    Step(app);
    const std::set<std::string> second = overlapping();
    std::set<std::string> left, came;
    // Needs sorted input, which std::set provides. The first call gives the pairs that ended, the
    // second those that began.
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(),
                        std::inserter(left, left.end()));
    std::set_difference(second.begin(), second.end(), first.begin(), first.end(),
                        std::inserter(came, came.end()));
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(came.empty());
    EXPECT_EQ(reported("trigger-"), left);
    EXPECT_EQ(reported("trigger+"), came);
}

// Triggers whose layers meet only a few solids (a player alone, a handful of pickups) look
// through those few instead of the search; others meet the whole crowd. Over steps in which
// a packed crowd is shoved apart (further than its search allowed for) and everything
// moves, every trigger is inside exactly what it overlaps, by the full shape test.
TEST_F(TriggerContactTest, TriggersMeetingFewOrManySolidsMeetWhatTheyOverlap) {
    constexpr int kPlayer = 9, kCrowd = 10, kSeesPlayer = 13, kHitsCrowd = 11, kProps = 14;
    PhysicsWorld& world = app.Physics();
    // Layer 13 is left with the player's layer alone, layer 11 with the crowd and the props. As
    // the matrix is symmetric, this also keeps triggers from meeting each other, so the lines
    // below need no filter for that.
    for (int other : {0, kPlayer, kCrowd, kSeesPlayer, kHitsCrowd, kProps}) {
        world.IgnoreLayerCollision(kSeesPlayer, other, other != kPlayer);
        world.IgnoreLayerCollision(kHitsCrowd, other, other != kCrowd && other != kProps);
    }
    Random random(47);
    auto anywhere = [&](float reach) {
        return Vec3(random.Range(-reach, reach), 0, random.Range(-reach, reach));
    };
    std::vector<GameObject*> solids;
    // The player and the three coins must stay the first four entries: the loop that walks them
    // about picks them by index.
    solids.push_back(Sphere(S(), "player", Vec3(0), 0.5f, Motion::Dynamic, false, kPlayer));
    for (int i = 0; i < 3; ++i) {
        solids.push_back(
            Sphere(S(), Numbered("coin", i), anywhere(6.f), 0.6f, Motion::Kinematic, false, kPlayer));
    }
    for (int i = 0; i < 30; ++i) {
        solids.push_back(Box(S(), Numbered("prop", i), anywhere(14.f), Vec3(random.Range(1.6f, 4.f), 2, 2),
                             Motion::Static, false, kProps));
    }
    for (int i = 0; i < 120; ++i) { // packed: the first steps shove them far apart
        solids.push_back(Sphere(S(), Numbered("e", i), anywhere(3.f), 0.5f, Motion::Dynamic, false, kCrowd));
    }
    for (GameObject* s : solids) {
        if (Rigidbody* body = s->GetComponent<Rigidbody>()) {
            // Without a fall, the shoved bodies are not carried off the plane y = 0 on which the
            // triggers lie.
            body->SetUseGravity(false);
        }
    }
    std::vector<GameObject*> triggers;
    for (int i = 0; i < 30; ++i) {
        // One trigger in three meets the crowd and the props; the other twenty see just four
        // solids.
        const int layer = i % 3 == 0 ? kHitsCrowd : kSeesPlayer;
        triggers.push_back(Sphere(S(), Numbered("t", i), anywhere(8.f), random.Range(0.5f, 2.5f),
                                  Motion::Kinematic, true, layer));
        Log(triggers.back());
    }
    // A box trigger without a body. It can still meet the player and the coins, because they have
    // bodies.
    triggers.push_back(Box(S(), "tbox", Vec3(1, 0, 1), Vec3(3, 2, 3), Motion::Static, true, kSeesPlayer));
    Log(triggers.back());

    auto overlapping = [&] {
        std::set<std::string> pairs;
        for (GameObject* t : triggers) {
            WorldShape ts;
            t->GetComponent<Collider>()->ComputeWorldShape(ts);
            for (GameObject* s : solids) {
                WorldShape os;
                s->GetComponent<Collider>()->ComputeWorldShape(os);
                // The two rules that rule a pair out before its shapes matter: ignored layers, and
                // no body on either side.
                if (world.GetIgnoreLayerCollision(t->Layer(), s->Layer()) ||
                    (!t->GetComponent<Rigidbody>() && !s->GetComponent<Rigidbody>())) {
                    continue;
                }
                if (shapes::Overlap(ts, os)) {
                    pairs.insert(t->Name() + " " + s->Name());
                }
            }
        }
        return pairs;
    };
    // The pairs inside according to the events alone, carried from step to step. One missed or
    // extra event leaves it wrong, and the comparison after that step shows it.
    std::set<std::string> inside;
    std::size_t seenPlayer = 0, seenCrowd = 0;
    for (int step = 0; step < 8; ++step) {
        for (std::size_t i = 0; i < 4; ++i) { // the player and the coins walk about
            solids[i]->GetTransform().SetPosition(solids[i]->GetTransform().Position() + anywhere(1.5f));
        }
        for (GameObject* t : triggers) {
            // Triggers are moved through their body, so the motion happens within the step, while
            // the player and the coins are placed directly before it. The box trigger has no body
            // and stays put.
            if (Rigidbody* body = t->GetComponent<Rigidbody>()) {
                body->MovePosition(t->GetTransform().Position() + anywhere(1.f));
            }
        }
        Step(app);
        for (const std::string& line : Take(lines)) {
            const std::string pair = line.substr(0, line.find(' ')) + line.substr(line.rfind(' '));
            if (line.find("trigger+") != std::string::npos) {
                EXPECT_TRUE(inside.insert(pair).second) << "entered twice: " << line;
            } else {
                // Erasing must remove exactly one pair; zero means an exit without an enter before
                // it.
                EXPECT_EQ(inside.erase(pair), 1u) << "left without entering: " << line;
            }
        }
        EXPECT_EQ(inside, overlapping()) << "after step " << step;
        for (const std::string& pair : inside) {
            // Adds one for each matching pair at each step, so a pair that stays inside counts
            // again. The leading space ties the match to the solid's name, which comes second.
            seenPlayer +=
                pair.find(" player") != std::string::npos || pair.find(" coin") != std::string::npos;
            seenCrowd += pair.find(" e") != std::string::npos;
        }
    }
    // Both kinds of trigger must have met something, or the equalities above could hold on empty
    // sets.
    EXPECT_GT(seenPlayer, 0u);
    EXPECT_GT(seenCrowd, 20u);
}
