/*
 * Checks how drags and keys become the velocity of a body, and how a camera rig follows its
 * target. The fixture puts movement and drag input on one object; tests set the pointer, step
 * frames and read the speed back. A drag needs a press, a frame in which that point becomes the
 * anchor, and then a move, whose offset from the anchor gives the direction. Pausing, locking,
 * releasing and upgrades then change what the same drag produces.
 */
#include "game/strydle/StrydleMovement.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/BoolVariable.h"
#include "game/strydle/CameraFollow.h"
#include "game/strydle/KeyboardInput.h"
#include "game/strydle/StrydleInput.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "support/GameTestFixture.h"

#include <cmath>

using namespace drenchwick;

namespace {

// A body with the movement and both kinds of input, on an empty scene.
class StrydleMovementTest : public test::GameTest {
protected:
    void SetUp() override {
        paused = app->Resources().Asset<BoolVariable>("Paused");
        paused->SetValue(false);
        engine::GameObject* body = app->ActiveScene().CreateGameObject("Runner");
        // Inactive until the model and the pause variable are set, so that the components find
        // both on activation.
        body->SetActive(false);
        rigidbody = body->AddComponent<engine::Rigidbody>();
        movement = body->AddComponent<StrydleMovement>();
        movement->m_Model = &body->GetTransform();
        movement->m_GamePaused = paused;
        input = body->AddComponent<StrydleInput>();
        body->SetActive(true);
        Frames(1);
    }

    // The position is set before the press, so the anchor lands on this point and not where the
    // pointer was before.
    void Press(engine::Vec2 at) {
        app->Input().SetPointerPosition(at);
        app->Input().SetPointerPressed(true);
    }
    void MoveTo(engine::Vec2 at) { app->Input().SetPointerPosition(at); }
    void Release() { app->Input().SetPointerPressed(false); }
    // Takes only the horizontal part; vertical velocity is left out.
    float Speed() const {
        engine::Vec3 v = rigidbody->Velocity();
        return std::hypot(v.x, v.z);
    }

    BoolVariable* paused = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    StrydleMovement* movement = nullptr;
    StrydleInput* input = nullptr;
};

} // namespace

TEST_F(StrydleMovementTest, AnchorOffsetsBelowATinyThresholdDoNothing) {
    Press({500, 500});
    Frames(1);
    MoveTo({500.0f + 1e-6f, 500.0f});
    Frames(5);
    EXPECT_EQ(engine::SqrLength(movement->MoveDirection), 0.0f)
        << "a finger resting on its anchor does not steer";
    // The offset gives a direction and not a strength: one pixel yields the same top speed as the
    // drags of 100 pixels in the other tests.
    MoveTo({501, 500});
    Frames(5);
    EXPECT_NEAR(Speed(), movement->MaxSpeed, 1e-3f) << "one pixel away asks for full speed";
}

TEST_F(StrydleMovementTest, ADirectionBehindTurnsAtTheRotationRate) {
    // Facing +z; drag toward -z.
    Press({500, 500});
    Frames(1);
    MoveTo({500, 400});
    // At 180 degrees per second two frames turn it by about 6 degrees, so it is still heading
    // forward.
    Frames(2);
    EXPECT_GT(rigidbody->Velocity().z, 0.0f) << "it first runs along its facing";
    Frames(60); // 180 degrees per second: a second later it has turned round
    // The factor 0.9 leaves room for a small angle that may remain after the turn.
    EXPECT_LT(rigidbody->Velocity().z, -movement->MaxSpeed * 0.9f);
}

TEST_F(StrydleMovementTest, ReleaseStopsLinearlyAndATouchCancelsTheStop) {
    Press({500, 500});
    Frames(1);
    MoveTo({500, 600});
    Frames(30);
    float full = Speed();
    ASSERT_NEAR(full, movement->MaxSpeed, 1e-3f);
    Release();
    Frames(24); // 0.4 s of the 0.8 s stop
    // Half of a linear stop leaves half the speed. One frame is worth about 2 percent of it, so
    // the tolerance covers nearly three frames.
    EXPECT_NEAR(Speed(), full * 0.5f, full * 0.06f);
    // 24 + 30 frames make 0.9 s, past the end of the 0.8 s stop.
    Frames(30);
    EXPECT_NEAR(Speed(), 0.0f, 1e-4f);

    Press({500, 500});
    Frames(1);
    MoveTo({500, 600});
    Frames(20);
    Release();
    // Only 10 of the stop's 48 frames have passed when the next touch comes. If the stop went on,
    // the speed would still be falling at the final check 21 frames later.
    Frames(10);
    Press({500, 500});
    Frames(1);
    MoveTo({500, 600});
    Frames(20);
    EXPECT_NEAR(Speed(), movement->MaxSpeed, 1e-3f) << "touching again cancels the remembered stop";
}

TEST_F(StrydleMovementTest, PauseStopsAtOnceAndRefusesInputUntilItClears) {
    Press({500, 500});
    Frames(1);
    MoveTo({600, 500});
    Frames(20);
    paused->SetValue(true);
    // Read without a frame in between: the change of the variable itself has to stop the body.
    EXPECT_NEAR(Speed(), 0.0f, 1e-6f);
    Frames(10);
    EXPECT_NEAR(Speed(), 0.0f, 1e-6f) << "the held drag is ignored while paused";
    // The pointer was never released, so the same drag takes effect again without a new press.
    paused->SetValue(false);
    Frames(10);
    EXPECT_NEAR(Speed(), movement->MaxSpeed, 1e-3f);
}

TEST_F(StrydleMovementTest, LockWithoutStopKeepsTheLastDrive) {
    Press({500, 500});
    Frames(1);
    MoveTo({600, 500});
    // Turning from +z to +x takes half a second, so after a full second the velocity has settled
    // and can be compared.
    Frames(60);
    engine::Vec3 before = rigidbody->Velocity();
    // False leaves the velocity as it is, while true, used further down, clears it at once. The
    // move and the release that follow both happen under the lock and must not show.
    movement->LockMovement(false);
    MoveTo({400, 500});
    Release();
    Frames(30);
    EXPECT_NEAR(glm::distance(rigidbody->Velocity(), before), 0.0f, 1e-3f)
        << "no turn and no stop while locked";
    movement->UnlockMovement();
    movement->LockMovement(true);
    EXPECT_NEAR(Speed(), 0.0f, 1e-6f);
}

TEST_F(StrydleMovementTest, TopSpeedCombinesRunAndPermanentUpgrades) {
    auto* run = app->Resources().Asset<UpgradeDataPassive>("RunSpeed");
    run->m_Levels = {{}, {}};
    run->m_Levels[1].m_Value = 1.2f;
    run->SetLevel(1);
    auto* permanent = app->Resources().Asset<UpgradeDataPermanentPassive>("PermanentSpeedTest");
    permanent->m_Levels = {{}, {}};
    permanent->m_Levels[1].m_Value = 1.1f;
    permanent->SetLevel(1);
    movement->m_MovementUpgrade = run;
    movement->m_MovementUpgradePermanent = permanent;
    // The two bonuses are added and not multiplied: 1 + 0.2 + 0.1 = 1.3, where 1.2 * 1.1 would
    // give 1.32.
    EXPECT_NEAR(movement->m_MovementBonus(), 1.3f, 1e-5f);
    Press({500, 500});
    Frames(1);
    MoveTo({500, 600});
    Frames(10);
    EXPECT_NEAR(Speed(), 1.3f * movement->MaxSpeed, 1e-3f);
}

TEST_F(StrydleMovementTest, DiagonalKeysDriveDiagonally) {
    movement->GetGameObject().AddComponent<KeyboardInput>();
    // With the drag input switched off, the keys are the only source of direction.
    input->SetEnabled(false);
    Frames(1);
    app->Input().SetKey(engine::Key::W, true);
    app->Input().SetKey(engine::Key::D, true);
    Frames(60);
    engine::Vec3 v = rigidbody->Velocity();
    EXPECT_NEAR(v.x, v.z, 0.05f);
    EXPECT_GT(v.x, 0.0f);
    // Two keys together must not be faster than one; adding their directions without normalizing
    // would give about 1.41 times the speed.
    EXPECT_NEAR(Speed(), movement->MaxSpeed, 1e-3f);
}

TEST(CameraFollowTest, EasesTowardItsTargetAndStaysWithoutOne) {
    // No fixture is needed here: a plain application with two objects is ticked by hand in steps
    // of 1/60 s.
    engine::Application app;
    engine::GameObject* target = app.ActiveScene().CreateGameObject("target");
    engine::GameObject* rig = app.ActiveScene().CreateGameObject("rig");
    auto* follow = rig->AddComponent<CameraFollow>();
    follow->m_Target = &target->GetTransform();
    follow->m_Offset = engine::Vec3(0, 10, 0);
    app.Tick(1.0f / 60.0f);
    EXPECT_EQ(rig->GetTransform().Position(), engine::Vec3(0, 10, 0))
        << "it jumps to its target at the start";
    target->GetTransform().SetPosition(engine::Vec3(12, 0, 0));
    app.Tick(1.0f / 60.0f);
    float x = rig->GetTransform().Position().x;
    // One step covers the share 5 * dt of the gap: 12 * 5 / 60 = 1 unit.
    EXPECT_NEAR(x, 12.0f * (5.0f / 60.0f), 1e-3f);
    // With a null target the rig has to stay where the last step left it.
    follow->SwitchTarget(nullptr);
    app.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(rig->GetTransform().Position().x, x);
}
