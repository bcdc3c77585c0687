/*
 * Runs a table of small actions, each against a newly built scene, and checks whether the change
 * stamp of one transform differs afterwards. The scene is a chain of grand, parent and self, with
 * other standing apart as a root. The stamp is read once before the action and again after it, and
 * the two are only compared for equality, so how far or which way it steps is left open. Every
 * pose starts at its default, which the set-to-the-same-value and -0 cases build on.
 */
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

// A transform's change stamp moves with anything that may move its world pose (its own
// local pose, its parent, any ancestor's pose) and with nothing else: a pose set again to
// what it is, bit for bit, leaves it (a zero turned into -0 counts as a change).
TEST(TransformStampTest, MovesWithEveryChangeOfTheWorldPoseAndOnlyThen) {
    struct Case {
        const char* name;
        // Arguments come in the order grand, parent, self, other; the stamp under test belongs to
        // the third.
        std::function<void(Transform& grand, Transform& parent, Transform& self, Transform& other)> act;
        bool moves;
    };
    const Case cases[] = {
        {"own position", [](Transform&, Transform&, Transform& t, Transform&) { t.SetLocalPosition(Vec3(1)); }, true},
        {"own world position", [](Transform&, Transform&, Transform& t, Transform&) { t.SetPosition(Vec3(1)); },
         true},
        {"own rotation", [](Transform&, Transform&, Transform& t, Transform&) { t.SetEulerAngles(Vec3(0, 30, 0)); },
         true},
        {"own scale", [](Transform&, Transform&, Transform& t, Transform&) { t.SetLocalScale(Vec3(2)); }, true},
        {"parent moved", [](Transform&, Transform& p, Transform&, Transform&) { p.SetPosition(Vec3(1)); }, true},
        {"grandparent turned twice, the first unread",
         [](Transform& g, Transform&, Transform&, Transform&) {
             // Nothing reads a pose between the two turns, so the second lands on a chain already
             // out of date. The stamp must still end up different from the one taken before both.
             g.SetEulerAngles(Vec3(0, 10, 0));
             g.SetEulerAngles(Vec3(0, 20, 0));
         },
         true},
        {"moved to another parent", [](Transform&, Transform&, Transform& t, Transform& o) { t.SetParent(&o); },
         true},
        {"read only",
         [](Transform&, Transform&, Transform& t, Transform&) {
             (void)t.Position();
             (void)t.LocalToWorld();
         },
         false},
        {"another transform moved", [](Transform&, Transform&, Transform&, Transform& o) { o.SetPosition(Vec3(5)); },
         false},
        {"own pose set to what it is",
         [](Transform&, Transform&, Transform& t, Transform&) {
             // Each value goes back exactly as its getter gave it. The last call takes the longer
             // way, from world position back to local, and that result must match the stored bits
             // too.
             t.SetLocalPosition(t.LocalPosition());
             t.SetLocalRotation(t.LocalRotation());
             t.SetLocalScale(t.LocalScale());
             t.SetPosition(t.Position());
         },
         false},
        {"grandparent turned to where it faces",
         [](Transform& g, Transform&, Transform&, Transform&) { g.SetRotation(g.Rotation()); }, false},
        {"own position set from 0 to -0",
         [](Transform&, Transform&, Transform& t, Transform&) { t.SetLocalPosition(Vec3(0.0f, -0.0f, 0.0f)); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application app;
        Scene& scene = app.ActiveScene();
        GameObject* grand = scene.CreateGameObject("grand");
        GameObject* parent = scene.CreateGameObject("parent", &grand->GetTransform());
        GameObject* self = scene.CreateGameObject("self", &parent->GetTransform());
        GameObject* other = scene.CreateGameObject("other");
        Transform& t = self->GetTransform();
        (void)t.LocalToWorld(); // everything read once, so nothing is left dirty
        // Taken only after the matrix has been read, so a difference found later comes from the
        // action and not from a first evaluation.
        const std::uint64_t before = t.ChangeStamp();
        EXPECT_EQ(t.ChangeStamp(), before) << "asking again changes nothing";
        c.act(grand->GetTransform(), parent->GetTransform(), t, other->GetTransform());
        EXPECT_EQ(t.ChangeStamp() != before, c.moves);
    }
}
