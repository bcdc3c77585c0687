/*
 * Runs small visual components in a bare Application and reads the results from their transforms
 * and renderers. Each test builds objects in the active scene, sets the components' fields and
 * then advances time through Frames, whose fixed step of 1/60 s turns durations into frame counts:
 * half a second is 30 frames. Several components act on activation, so tests switch an object off
 * and on to make that happen again with the fields already set.
 */
#include "engine/app/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/utils/FollowObject.h"
#include "game/utils/LookAtCamera.h"
#include "game/utils/MeshAnimator.h"
#include "game/utils/RandomRotation.h"
#include "game/utils/ScaleOverTime.h"
#include "game/utils/SetShaderProperty.h"
#include "game/utils/rotateObjectAnim.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>

using namespace drenchwick;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SmallEffectsTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Tick(kDt);
        }
    }
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return app.ActiveScene().CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    engine::Application app;
};

} // namespace

TEST_F(SmallEffectsTest, MeshAnimatorLoopsThroughItsFramesAndSaysWhenEachLoopEnds) {
    engine::GameObject* o = Make("flipbook");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* flip = o->AddComponent<MeshAnimator>();
    flip->m_MeshesSequence = {"a", "b", "c", "d"};
    flip->m_Speed = 8.0f;
    flip->m_Loop = true;
    int starts = 0, finishes = 0;
    flip->OnStart.Add(this, 0, [&] { ++starts; });
    flip->OnFinish.Add(this, 1, [&] { ++finishes; });
    // The sequence and listeners were set after the component was added. This cycle activates it
    // with them in place, so the start is heard once and the first mesh shows before any frame
    // runs.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(renderer->Mesh(), "a");
    std::string seen;
    for (int i = 0; i < 120; ++i) { // two seconds: four loops of half a second
        Frames(1);
        // A letter is added only when the mesh changes, so the seven or eight frames each mesh
        // lasts (60 / 8 = 7.5) leave one letter.
        if (seen.empty() || seen.back() != renderer->Mesh()[0]) {
            seen += renderer->Mesh();
        }
    }
    // Two whole loops and the start of a third; the rest is left out, so rounding at the very end
    // cannot matter here.
    EXPECT_EQ(seen.substr(0, 9), "abcdabcda");
    EXPECT_EQ(finishes, 4);
}

TEST_F(SmallEffectsTest, MeshAnimatorWithoutLoopHoldsTheLastFrameAndKeepsSayingItFinished) {
    engine::GameObject* o = Make("once");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* flip = o->AddComponent<MeshAnimator>();
    flip->m_MeshesSequence = {"a", "b"};
    flip->m_Speed = 10.0f;
    int finishes = 0;
    flip->OnFinish.Add(this, 0, [&] { ++finishes; });
    // Two meshes at 10 a second last 0.2 s, or 12 frames. About 18 of the 30 frames lie past the
    // end, well above the 10 asked for.
    Frames(30);
    EXPECT_EQ(renderer->Mesh(), "b");
    EXPECT_GT(finishes, 10) << "raised on every frame past the end";

    auto* empty = Make("empty")->AddComponent<MeshAnimator>();
    Frames(2);
    EXPECT_FALSE(empty->Enabled()) << "nothing to show: it switches itself off";
}

TEST_F(SmallEffectsTest, ScaleOverTimeAnimatesFromItsBuiltScaleOnEveryActivation) {
    engine::GameObject* o = Make("grow");
    o->GetTransform().SetLocalScale(engine::Vec3(0.5f));
    auto* grow = o->AddComponent<ScaleOverTime>();
    grow->m_Duration = 0.5f;
    grow->m_TargetScale = engine::Vec3(2.0f, 1.0f, 3.0f);
    // 15 frames are 0.25 s, half the duration: x is midway from 0.5 to 2.0 at 1.25, z midway from
    // 0.5 to 3.0 at 1.75. The tolerances allow for about one frame, which moves x by 0.05 and z by
    // 0.083.
    Frames(15);
    engine::Vec3 half = o->GetTransform().LocalScale();
    EXPECT_NEAR(half.x, 1.25f, 0.05f);
    EXPECT_NEAR(half.z, 1.75f, 0.1f);
    // Frame 35 is five past the end, so the scale must also stop at the target without
    // overshooting.
    Frames(20);
    EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(2.0f, 1.0f, 3.0f))
        << "exactly the target at the end";
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_LT(o->GetTransform().LocalScale().x, 0.6f)
        << "from the scale it was built with, not the current one";
}

TEST_F(SmallEffectsTest, FollowObjectPlacesItselfAtItsTargetEachPhysicsStep) {
    engine::GameObject* target = Make("target");
    engine::GameObject* parent = Make("parent");
    // With the parent away from the origin, a follower that wrote its local position instead of
    // its world position would end up 5 units off.
    parent->GetTransform().SetPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
    engine::GameObject* stays = Make("stays", parent);
    auto* a = stays->AddComponent<FollowObject>();
    a->m_FollowTarget = &target->GetTransform();
    a->m_Offset = engine::Vec3(0.0f, 2.0f, 0.0f);
    engine::GameObject* leaves = Make("leaves", parent);
    auto* b = leaves->AddComponent<FollowObject>();
    b->m_FollowTarget = &target->GetTransform();
    b->m_SetParentToRoot = true;
    b->m_SetParentDelayed = true;
    // The target moves only after both followers are set up, so a position taken once at setup
    // would not pass.
    target->GetTransform().SetPosition(engine::Vec3(1.0f, 0.0f, -3.0f));
    Frames(1);
    EXPECT_EQ(leaves->GetTransform().Parent(), &parent->GetTransform()) << "one frame later";
    Frames(2);
    EXPECT_EQ(stays->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(leaves->GetTransform().Parent(), nullptr);
    EXPECT_LT(glm::length(stays->GetTransform().Position() - engine::Vec3(1.0f, 2.0f, -3.0f)), 1e-5f);
    EXPECT_LT(glm::length(leaves->GetTransform().Position() - engine::Vec3(1.0f, 0.0f, -3.0f)), 1e-5f);
}

TEST_F(SmallEffectsTest, SpinsRandomTurnsShaderValuesAndFacingTheCamera) {
    auto* spin = Make("spin")->AddComponent<rotateObjectAnim>();
    spin->objVel_RY = 90.0f;
    auto* turned = Make("turned")->AddComponent<RandomRotation>();
    turned->m_MinRotation = engine::Vec3(0.0f, 10.0f, 0.0f);
    turned->m_MaxRotation = engine::Vec3(0.0f, 20.0f, 0.0f);
    // The range was set after the component was added; activating again draws a turn with 10 to 20
    // degrees in place.
    turned->GetGameObject().SetActive(false); // a new turn on every activation
    turned->GetGameObject().SetActive(true);
    engine::GameObject* prop = Make("prop");
    auto* renderer =
        prop->AddComponent<engine::MeshRenderer>("fire", std::make_shared<engine::Material>("m"));
    auto* shader = prop->AddComponent<SetShaderProperty>();
    shader->propertyName = "_offset";
    shader->minimumValue = 2.0f;
    shader->maximumValue = 3.0f;
    engine::GameObject* cameraObject = Make("camera");
    cameraObject->GetTransform().SetLocalEulerAngles(engine::Vec3(60.0f, 20.0f, 0.0f));
    cameraObject->AddComponent<engine::Camera>()->SetMain(true);
    auto* label = Make("label")->AddComponent<LookAtCamera>();
    Frames(60);
    // 90 degrees a second over 60 frames is 90 degrees. DeltaAngle measures the shortest way
    // round, so the form in which the angle is reported does not matter.
    EXPECT_NEAR(engine::DeltaAngle(spin->GetTransform().EulerAngles().y, 90.0f), 0.0f, 0.5f);
    float yaw = turned->GetTransform().LocalEulerAngles().y;
    EXPECT_GE(yaw, 10.0f - 1e-3f);
    EXPECT_LE(yaw, 20.0f + 1e-3f);
    ASSERT_TRUE(renderer->HasOwnMaterial()) << "a private copy, so neighbours keep theirs";
    float value = renderer->DrawMaterial()->GetFloat("_offset");
    EXPECT_GE(value, 2.0f);
    EXPECT_LE(value, 3.0f);
    // The value must be written to the renderer's copy alone; the shared material never gains the
    // property.
    EXPECT_FALSE(renderer->SharedMaterial()->HasFloat("_offset"));
    // The label takes the camera's direction and does not aim at its position: the two forward
    // vectors must be equal, not opposed.
    EXPECT_LT(glm::length(label->GetTransform().Forward() - cameraObject->GetTransform().Forward()), 1e-4f);
}
