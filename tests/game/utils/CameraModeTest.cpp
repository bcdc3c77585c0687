/*
 * Checks the switch between the top-down view and the one over the shoulder, first in the game
 * scene through the C key and then on a hand-built scene through ToggleVision. Going over the
 * shoulder hangs the camera on a mount and switches its follow script off; going back frees the
 * camera and switches the script on again. The listed objects and scripts are flipped, not set, so
 * what they do depends on their state before the toggle.
 */
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "game/player/Player.h"
#include "game/strydle/CameraFollow.h"
#include "game/utils/CameraModeChanger.h"
#include "support/GameSceneFixture.h"

#include <glm/geometric.hpp>

using namespace drenchwick;

namespace {

class CameraModeTest : public test::GameSceneTest {
protected:
    // Leaves the scene in the menu; a test that needs a run calls PressPlay itself.
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        changer = app->ActiveScene().FindObjectOfType<CameraModeChanger>();
        ASSERT_NE(changer, nullptr);
        follow = app->ActiveScene().FindObjectOfType<CameraFollow>();
        ASSERT_NE(follow, nullptr);
    }
    // Holds the key for one frame and releases it for another, so that each call counts as one
    // press and the next call can be seen as a new one.
    void PressC() {
        app->Input().SetKey(engine::Key::C, true);
        Frames(1);
        app->Input().SetKey(engine::Key::C, false);
        Frames(1);
    }
    engine::Vec3 PlayerPosition() const {
        return app->ActiveScene().FindObjectOfType<Player>()->GetTransform().Position();
    }

    CameraModeChanger* changer = nullptr;
    CameraFollow* follow = nullptr;
};

} // namespace

TEST_F(CameraModeTest, CGoesOverTheShoulderAndBackToTheFollowedTopDownView) {
    PressPlay();
    Frames(30);
    // A copy of the position, taken before the switch. No steering is fed in during the test, so
    // the camera should come back to this point.
    const engine::Vec3 topDown = follow->GetTransform().Position();
    // An empty list would let the loops below pass without checking anything.
    ASSERT_FALSE(changer->m_ObjectsToToggle.empty());
    for (engine::GameObject* o : changer->m_ObjectsToToggle) {
        // The toggle flips states, so the later checks for inactive objects only hold if every
        // object starts out active.
        ASSERT_TRUE(o->ActiveSelf());
    }

    PressC();
    EXPECT_EQ(changer->Mode, CameraModeChanger::CameraMode::OVER_THE_SHOULDER);
    EXPECT_EQ(changer->m_Camera->Parent(), changer->m_OverTheShoulderPosition);
    EXPECT_FALSE(follow->Enabled());
    for (engine::GameObject* o : changer->m_ObjectsToToggle) {
        EXPECT_FALSE(o->ActiveSelf()) << o->Name() << ": edge markers mean nothing from behind";
    }
    engine::Camera* camera = engine::Camera::Main(app->ActiveScene());
    // The eye relative to the player. The run heads towards +z, so a negative z means behind.
    engine::Vec3 eye = camera->GetTransform().Position() - PlayerPosition();
    EXPECT_LT(glm::length(eye), 5.0f) << "close behind the firefighter";
    EXPECT_LT(eye.z, 0.0f);
    // The z part of a unit vector is the cosine of its angle to +z: above 0.8 means within about
    // 37 degrees of straight ahead.
    EXPECT_GT(camera->GetTransform().Forward().z, 0.8f) << "looking ahead, not down";

    PressC();
    EXPECT_EQ(changer->Mode, CameraModeChanger::CameraMode::NORMAL);
    EXPECT_EQ(changer->m_Camera->Parent(), nullptr);
    EXPECT_TRUE(follow->Enabled());
    for (engine::GameObject* o : changer->m_ObjectsToToggle) {
        EXPECT_TRUE(o->ActiveSelf()) << o->Name();
    }
    EXPECT_LT(glm::length(follow->GetTransform().Position() - topDown), 0.05f) << "back over the player";
    // The expected direction points 60 degrees below the horizon: sin 60° = 0.866 downwards and
    // cos 60° = 0.5 forwards.
    EXPECT_LT(glm::length(camera->GetTransform().Forward() - engine::Vec3(0.0f, -0.866f, 0.5f)), 0.01f)
        << "looking down as before";
}

TEST_F(CameraModeTest, TheMenuIgnoresCWhileTheCameraIsNotYetThePlayers) {
    // PressPlay has not been called, so the key arrives while the menu is still up and must change
    // neither the mode nor the parent.
    PressC();
    EXPECT_EQ(changer->Mode, CameraModeChanger::CameraMode::NORMAL);
    EXPECT_EQ(changer->m_Camera->Parent(), nullptr);
}

TEST(CameraModeChangerTest, ToggleVisionFlipsEveryObjectAndScriptAndTwiceRestoresThem) {
    engine::Application app;
    engine::Scene& s = app.ActiveScene();
    engine::GameObject* rig = s.CreateGameObject("rig");
    // This script sits on the camera's own object and is in neither list, yet the toggle has to
    // switch it too.
    auto* follow = rig->AddComponent<CameraFollow>();
    engine::GameObject* mount = s.CreateGameObject("mount");
    mount->GetTransform().SetPosition(engine::Vec3(3.0f, 2.0f, 1.0f));
    engine::GameObject* normal = s.CreateGameObject("normal");
    normal->GetTransform().SetPositionAndRotation(engine::Vec3(-4.0f, 0.0f, 2.0f),
                                                  engine::Euler(engine::Vec3(0.0f, 30.0f, 0.0f)));
    // One object starts active and one inactive, and the scripts below are mixed the same way.
    // That tells a flip from switching everything off.
    engine::GameObject* shown = s.CreateGameObject("shown");
    engine::GameObject* hidden = s.CreateGameObject("hidden");
    hidden->SetActive(false);
    auto* on = s.CreateGameObject("on")->AddComponent<CameraFollow>();
    auto* off = s.CreateGameObject("off")->AddComponent<CameraFollow>();
    off->SetEnabled(false);
    auto* changer = s.CreateGameObject("changer")->AddComponent<CameraModeChanger>();
    // All references are set before the first tick, so the component already has them when it
    // first runs.
    changer->m_Camera = &rig->GetTransform();
    changer->m_NormalPosition = &normal->GetTransform();
    changer->m_OverTheShoulderPosition = &mount->GetTransform();
    changer->m_ObjectsToToggle = {shown, hidden};
    changer->m_ScriptsToToggle = {on, off};
    app.Tick(1.0f / 60.0f);

    changer->ToggleVision();
    EXPECT_EQ(rig->GetTransform().Position(), engine::Vec3(3.0f, 2.0f, 1.0f));
    EXPECT_FALSE(follow->Enabled());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(on->Enabled());
    EXPECT_TRUE(off->Enabled());

    changer->ToggleVision();
    EXPECT_EQ(changer->Mode, CameraModeChanger::CameraMode::NORMAL);
    // The way back takes both position and rotation from the normal mount, hence the check of its
    // 30 degree yaw as well. Small tolerances absorb the rounding of the transforms.
    EXPECT_LT(glm::length(rig->GetTransform().Position() - engine::Vec3(-4.0f, 0.0f, 2.0f)), 1e-5f);
    EXPECT_NEAR(rig->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_TRUE(follow->Enabled());
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_TRUE(on->Enabled());
    EXPECT_FALSE(off->Enabled());
}
