/*
 * Checks how movement, aim and the end of a run become animator parameters, and how the rig turns
 * those into poses. Velocity and aim go through CharacterAnimationBehaviour to the Animator, and
 * from there to the limb transforms of FirefighterRig, which the tests read back. The fixture
 * wires the parts while they are inactive and then wakes them; after that Frames moves time on.
 * The last test switches the behaviour off, feeds the parameters by hand and holds the rig against
 * ReferenceRig, stepped with the same inputs.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/character/FirefighterModel.h"
#include "game/character/FirefighterRig.h"
#include "game/core/GameController.h"
#include "game/strydle/StrydleMovement.h"
#include "support/GameTestFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

using namespace drenchwick;
using engine::Vec3;

namespace {

// A character as the player template builds it, with the movement held still so a test
// sets the velocity itself.
class CharacterAnimationTest : public test::GameTest {
protected:
    void SetUp() override {
        engine::Scene& s = app->ActiveScene();
        // Only its end-of-run event is heard here: it never wakes.
        engine::GameObject* holder = s.CreateGameObject("Controller");
        // Switched off before the controller is added, so there is no moment at which it could
        // wake.
        holder->SetActive(false);
        controller = holder->AddComponent<GameController>();
        root = s.CreateGameObject("Player");
        // The root stays inactive until the references below are filled in, so the behaviour does
        // not wake with null pointers.
        root->SetActive(false);
        body = root->AddComponent<engine::Rigidbody>();
        movement = root->AddComponent<StrydleMovement>();
        movement->SetEnabled(false);
        firefighter = FirefighterModel::Build(s, *root, nullptr);
        aim = s.CreateGameObject("Aim", &root->GetTransform());
        aim->GetTransform().SetLocalPosition(Vec3(0.0f, 1.1f, 0.0f)); // above the model's centre
        animation = root->AddComponent<CharacterAnimationBehaviour>();
        // Animator() reads the firefighter's model, so this has to come after Build.
        animation->m_Animator = Animator();
        animation->m_ForwardReference = &root->GetTransform();
        animation->m_Model = &firefighter.model->GetTransform();
        animation->m_AimTarget = &aim->GetTransform();
        animation->m_GameController = controller;
        root->SetActive(true);
        movement->MaxSpeed = 4.0f; // the base top speed, once the movement has woken
        Frames(1);
    }
    engine::Animator* Animator() { return firefighter.model->GetComponent<engine::Animator>(); }
    float Param(const char* name) { return Animator()->GetFloat(name); }
    // The lean of a part against its parent, from where its up axis ends in the y-z plane: 0 is
    // upright, 90 points along +z, and an arm raised backwards over the head is near -170. The
    // range is -180 to 180.
    static float Pitch(const engine::Transform* t) {
        Vec3 up = t->LocalRotation() * Vec3(0, 1, 0);
        return std::atan2(up.z, up.y) * engine::kRadToDeg;
    }

    GameController* controller = nullptr;
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    StrydleMovement* movement = nullptr;
    FirefighterModel firefighter;
    engine::GameObject* aim = nullptr;
    CharacterAnimationBehaviour* animation = nullptr;
};

// A level unit vector: yaw 0 gives +z and yaw 90 gives +x.
Vec3 Heading(float yawDegrees) {
    return Vec3(std::sin(yawDegrees * engine::kDegToRad), 0.0f, std::cos(yawDegrees * engine::kDegToRad));
}

} // namespace

TEST_F(CharacterAnimationTest, SpeedIsTheVelocityAndItsShareOfTheBaseTopSpeed) {
    EXPECT_FLOAT_EQ(Param(CharacterAnimationBehaviour::c_Speed), 0.0f) << "standing still";
    EXPECT_FLOAT_EQ(Param(CharacterAnimationBehaviour::c_SpeedMultiplier), 0.0f);
    // A 3-4-5 triangle: the speed is 5, and 5 over the base top speed of 4 is 1.25.
    body->SetVelocity(Vec3(3.0f, 0.0f, 4.0f));
    Frames(1);
    EXPECT_NEAR(Param(CharacterAnimationBehaviour::c_Speed), 5.0f, 1e-4f);
    EXPECT_NEAR(Param(CharacterAnimationBehaviour::c_SpeedMultiplier), 1.25f, 1e-4f)
        << "past 1 once upgrades carry it beyond the base top speed";
}

TEST_F(CharacterAnimationTest, TheModelFacesTheAimAndTheAngleIsRunningAgainstAiming) {
    struct Case {
        float running; // yaw of the body, 0 north, 90 east
        float aiming;
        float angle;
    };
    // The expected angle is aiming minus running: running at 90 and aiming at 0 gives -90.
    for (const Case& c : {Case{0.0f, 90.0f, 90.0f}, Case{0.0f, -90.0f, -90.0f}, Case{90.0f, 0.0f, -90.0f},
                          Case{180.0f, 0.0f, 180.0f}, Case{30.0f, 30.0f, 0.0f}}) {
        root->GetTransform().SetRotation(engine::LookRotation(Heading(c.running)));
        aim->GetTransform().SetRotation(engine::LookRotation(Heading(c.aiming)));
        Frames(1);
        const float shown = Param(CharacterAnimationBehaviour::c_Angle);
        // Compared round the circle, so -180 passes where 180 is expected.
        EXPECT_NEAR(std::fabs(engine::DeltaAngle(shown, c.angle)), 0.0f, 0.5f)
            << "running " << c.running << ", aiming " << c.aiming << ": " << shown;
        const Vec3 facing = firefighter.model->GetTransform().Forward();
        // A dot product above 0.999 means within about 2.6 degrees.
        EXPECT_GT(glm::dot(facing, Heading(c.aiming)), 0.999f);
    }
}

TEST_F(CharacterAnimationTest, TheEndOfARunFiresItsTriggerOnceAndFreezesTheParameters) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // This builds another character in the same scene and points the fixture's fields at it.
        // Each has its own controller, so the event raised below does not reach the earlier ones.
        SetUp(); // a fresh character each time
        controller->OnGameEnded.Raise(won);
        // Both inputs change after the end, so a behaviour that still updated would show a speed
        // of 2 and a model turned to 90.
        body->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
        aim->GetTransform().SetRotation(engine::LookRotation(Heading(90.0f)));
        Frames(5);
        EXPECT_EQ(Animator()->TriggerCount(CharacterAnimationBehaviour::c_Victory), won ? 1 : 0);
        EXPECT_EQ(Animator()->TriggerCount(CharacterAnimationBehaviour::c_Dead), won ? 0 : 1);
        EXPECT_FLOAT_EQ(Param(CharacterAnimationBehaviour::c_Speed), 0.0f) << "no updates after the end";
        EXPECT_GT(glm::dot(firefighter.model->GetTransform().Forward(), Heading(0.0f)), 0.99f)
            << "the model keeps its last facing";
    }
}

TEST_F(CharacterAnimationTest, LegsStrideWithTheGroundCoveredAndStillWhenStanding) {
    // Counts how often the left leg passes upright, which it does twice a stride. Four strides
    // would give eight crossings, and the limit of 6 below leaves room for the start and the
    // blending.
    auto strides = [&](float speed) {
        body->SetVelocity(Vec3(0.0f, 0.0f, speed));
        int crossings = 0;
        float last = Pitch(firefighter.rig->m_LegLeft);
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            body->SetVelocity(Vec3(0.0f, 0.0f, speed)); // whatever the physics did with it
            float now = Pitch(firefighter.rig->m_LegLeft);
            crossings += (last < 0.0f) != (now < 0.0f) ? 1 : 0;
            last = now;
        }
        return crossings;
    };
    const int slow = strides(2.0f);
    const int fast = strides(4.0f);
    EXPECT_GE(slow, 6) << "three seconds at 2 m/s is four strides";
    EXPECT_NEAR(fast, 2 * slow, 2) << "twice as fast, twice the strides";
    body->SetVelocity(Vec3(0.0f));
    // The legs are blended towards rest, not set to it, so they get a second to arrive.
    Frames(60);
    EXPECT_NEAR(Pitch(firefighter.rig->m_LegLeft), 0.0f, 1.0f) << "standing, the legs come together";
}

TEST_F(CharacterAnimationTest, TriggersPoseTheBody) {
    Animator()->SetTrigger(CharacterAnimationBehaviour::c_Tsunami);
    Frames(1);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Tsunami);
    Frames(12); // a fifth of a second in: the arms go up over the head
    // Running arms are held near -80, so anything below -100 is a raised arm.
    EXPECT_LT(Pitch(firefighter.rig->m_ArmLeft), -100.0f);
    Frames(60);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Run) << "and back to running";

    animation->Tsunami(); // the weapon asks through the behaviour
    // No frame runs between the swing and this event, so the rig finds both triggers waiting and
    // has to choose.
    controller->OnGameEnded.Raise(false);
    Frames(60);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Dead) << "the end wins over the swing";
    EXPECT_GT(Pitch(firefighter.rig->m_Pose), 80.0f) << "lies flat on the ground";
    Animator()->SetTrigger(CharacterAnimationBehaviour::c_Victory);
    Frames(10);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Dead) << "a fall is never left";
}

namespace {

// The rig's step as first written, every turn worked out in full each frame: what is drawn
// must stay exactly this, however the rig comes by it.
struct ReferenceRig {
    using Quat = engine::Quat;
    FirefighterRig::State state = FirefighterRig::State::Run;
    float stateTime = 0.0f;
    float phase = 0.0f;
    Quat legLeft, legRight, armLeft, armRight, pose;
    Vec3 posePosition;

    // Eases from 0 to 1 with no speed at either end; 0.25 gives about 0.16 and 0.5 gives 0.5. The
    // clamp lets callers pass a time outside the range and get the end value.
    static float Smooth(float t) {
        t = engine::Clamp01(t);
        return t * t * (3.0f - 2.0f * t);
    }
    void Step(float dt, float speed, float multiplier, float angle, bool dead, bool victory, bool tsunami) {
        using S = FirefighterRig::State;
        // The order of these three checks is the priority: when several triggers come in one step,
        // Dead wins over Victory and Victory over Tsunami. Nothing leaves Dead, and only Dead
        // leaves Victory.
        if (state != S::Dead && dead) {
            state = S::Dead;
            stateTime = 0.0f;
        }
        if (state != S::Dead && state != S::Victory && victory) {
            state = S::Victory;
            stateTime = 0.0f;
        }
        // A swing may interrupt a swing, which starts its time again from 0.
        if ((state == S::Run || state == S::Tsunami) && tsunami) {
            state = S::Tsunami;
            stateTime = 0.0f;
        }
        // Time is added after the triggers, so a state's first frame is drawn at dt, not at 0.
        stateTime += dt;
        if (state == S::Tsunami && stateTime >= FirefighterRig::c_TsunamiTime) {
            // The time is not reset here: Run does not read it, and each trigger zeroes it.
            state = S::Run;
        }
        // The share of the remaining way covered in dt. Being exponential, two steps of half the
        // length cover as much as one whole step towards the same target.
        const float blend = 1.0f - std::exp(-FirefighterRig::c_BlendRate * dt);
        if (state == S::Run || state == S::Tsunami) {
            // One stride length of ground is one full turn of the phase, wrapped so that it stays
            // small. It stands still in Victory and Dead.
            phase = engine::Repeat(phase + speed * dt * (2.0f * engine::kPi / FirefighterRig::c_StrideLength),
                                   2.0f * engine::kPi);
        }
        // Faster running swings the legs wider only up to a multiplier of 1.3; beyond that they
        // just step faster.
        const float swing = FirefighterRig::c_LegSwing * std::min(multiplier, 1.3f) * std::sin(phase);
        const float run = -angle * engine::kDegToRad;
        // The swing axis lies level and across the running direction. Angle 0 gives the x axis, so
        // the legs swing forwards and back; angle 90 gives the z axis, so they swing sideways
        // under a model that faces its aim.
        const Vec3 axis(std::cos(run), 0.0f, -std::sin(run));
        // Twice the phase, so the arms bob twice a stride, once for each leg.
        const float bob = 6.0f * std::min(multiplier, 1.0f) * std::sin(phase * 2.0f);
        Quat ll = engine::AngleAxis(swing, axis);
        Quat lr = engine::AngleAxis(-swing, axis);
        Quat al = engine::Euler(Vec3(-80.0f + bob, -8.0f, 0.0f));
        Quat ar = engine::Euler(Vec3(-80.0f + bob, 8.0f, 0.0f));
        Quat p = engine::Euler(Vec3(0.0f));
        float lift = 0.0f;
        switch (state) {
        case S::Run:
            break;
        case S::Tsunami: {
            const float t = stateTime / FirefighterRig::c_TsunamiTime;
            // The raise peaks at t = 0.35 and is gone by 0.5, where the clamp in Smooth holds it
            // at 0. The slam jumps to 1 at 0.35, holds until 0.75 and eases out. The arm's target
            // is thus -170 just before 0.35, -125 at it, -35 at 0.5 and back to -80 at the end.
            const float up = t < 0.35f ? Smooth(t / 0.35f) : 1.0f - Smooth((t - 0.35f) / 0.15f);
            const float slam = t < 0.35f ? 0.0f : (t < 0.75f ? 1.0f : 1.0f - Smooth((t - 0.75f) / 0.25f));
            al = ar = engine::Euler(Vec3(-80.0f - 90.0f * up + 45.0f * slam, 0.0f, 0.0f));
            lift = -0.12f * slam;
            break;
        }
        case S::Victory:
            al = engine::Euler(Vec3(-165.0f, 0.0f, -25.0f));
            ar = engine::Euler(Vec3(-165.0f, 0.0f, 25.0f));
            ll = lr = engine::Euler(Vec3(0.0f));
            // The absolute value turns the sine into hops that never go below the ground, up to
            // 0.22 high and about 0.57 seconds apart.
            lift = 0.22f * std::fabs(std::sin(stateTime * 5.5f));
            break;
        case S::Dead: {
            const float fall = FirefighterRig::c_FallTime;
            const float t = engine::Clamp01(stateTime / fall);
            // The rebound starts from 0, so there is no jump as the fall ends, and its swing of up
            // to 4 degrees dies away.
            const float bounce = stateTime > fall ? 4.0f * std::exp(-(stateTime - fall) * 9.0f) *
                                                        std::sin((stateTime - fall) * 25.0f)
                                                  : 0.0f;
            // Squaring the time makes the fall speed up: half way through it the body has tipped
            // only 22 of its 88 degrees.
            p = engine::Euler(Vec3(88.0f * t * t - bounce, 0.0f, 0.0f));
            al = engine::Euler(Vec3(-170.0f, 0.0f, -15.0f));
            ar = engine::Euler(Vec3(-170.0f, 0.0f, 15.0f));
            ll = lr = engine::Euler(Vec3(0.0f));
            break;
        }
        }
        // A transform keeps the rotation it is given normalised once more.
        legLeft = glm::normalize(engine::Nlerp(legLeft, ll, blend));
        legRight = glm::normalize(engine::Nlerp(legRight, lr, blend));
        armLeft = glm::normalize(engine::Nlerp(armLeft, al, blend));
        armRight = glm::normalize(engine::Nlerp(armRight, ar, blend));
        // The fall is already a curve over time, so it is taken as it stands; blending would make
        // it lag.
        pose = glm::normalize(state == S::Dead ? p : engine::Nlerp(pose, p, blend));
        // Cheering takes the hop height at once for the same reason, while other states ease
        // towards theirs.
        posePosition.y += (lift - posePosition.y) * (state == S::Victory ? 1.0f : blend);
    }
};

// Compared without tolerance, so even a last-bit difference fails, and so does a quaternion with
// all signs flipped although it is the same turn.
void ExpectSameTurn(const engine::Quat& shown, const engine::Quat& reference, const char* part, int frame) {
    EXPECT_TRUE(shown.w == reference.w && shown.x == reference.x && shown.y == reference.y &&
                shown.z == reference.z)
        << part << " at frame " << frame << ": (" << shown.w << ", " << shown.x << ", " << shown.y << ", "
        << shown.z << ") against (" << reference.w << ", " << reference.x << ", " << reference.y << ", "
        << reference.z << ")";
}

} // namespace

// Running at changing speeds and headings, swinging twice (the second cutting the first short),
// cheering, falling, and a swing asked for after the end: each frame's pose is the very one the
// full per-frame working gives.
TEST_F(CharacterAnimationTest, EveryFramesPoseIsExactlyTheFullWorking) {
    animation->SetEnabled(false); // the test feeds the parameters itself
    ReferenceRig reference;
    const FirefighterRig& rig = *firefighter.rig;
    // The fixture has already run a frame, so the reference starts from the rig's present pose and
    // phase, not from its own defaults. Its state time may stay 0 because Run does not read it.
    reference.legLeft = rig.m_LegLeft->LocalRotation();
    reference.legRight = rig.m_LegRight->LocalRotation();
    reference.armLeft = rig.m_ArmLeft->LocalRotation();
    reference.armRight = rig.m_ArmRight->LocalRotation();
    reference.pose = rig.m_Pose->LocalRotation();
    reference.posePosition = rig.m_Pose->LocalPosition();
    reference.state = rig.CurrentState();
    reference.phase = rig.StridePhase();

    engine::Animator& animator = *Animator();
    for (int frame = 0; frame < 420; ++frame) {
        // One frame in seven is twice as long, so the blend share is not the same throughout.
        const float dt = frame % 7 == 3 ? 1.0f / 30.0f : 1.0f / 60.0f;
        // The speed sweeps between 1 and 7, taking the multiplier from 0.25 to 1.75 and so across
        // both caps, at 1 and at 1.3.
        const float speed = frame < 200 ? 4.0f + 3.0f * std::sin(frame * 0.05f) : 0.5f;
        const float multiplier = speed / 4.0f;
        // Runs from -180 up towards 180 and wraps about every 49 frames.
        const float angle = std::fmod(frame * 7.3f, 360.0f) - 180.0f;
        animator.SetFloat(CharacterAnimationBehaviour::c_Speed, speed);
        animator.SetFloat(CharacterAnimationBehaviour::c_SpeedMultiplier, multiplier);
        animator.SetFloat(CharacterAnimationBehaviour::c_Angle, angle);
        const bool tsunami = frame == 100 || frame == 130 || frame == 330;
        const bool victory = frame == 250;
        const bool dead = frame == 300;
        if (tsunami) {
            animator.SetTrigger(CharacterAnimationBehaviour::c_Tsunami);
        }
        if (victory) {
            animator.SetTrigger(CharacterAnimationBehaviour::c_Victory);
        }
        if (dead) {
            animator.SetTrigger(CharacterAnimationBehaviour::c_Dead);
        }
        Frames(1, dt);
        // Stepped once for each rig frame with the same dt and triggers; one step more or less
        // would part the two for good.
        reference.Step(dt, speed, multiplier, angle, dead, victory, tsunami);
        ASSERT_EQ(rig.CurrentState(), reference.state) << "frame " << frame;
        ExpectSameTurn(rig.m_LegLeft->LocalRotation(), reference.legLeft, "left leg", frame);
        ExpectSameTurn(rig.m_LegRight->LocalRotation(), reference.legRight, "right leg", frame);
        ExpectSameTurn(rig.m_ArmLeft->LocalRotation(), reference.armLeft, "left arm", frame);
        ExpectSameTurn(rig.m_ArmRight->LocalRotation(), reference.armRight, "right arm", frame);
        ExpectSameTurn(rig.m_Pose->LocalRotation(), reference.pose, "body", frame);
        ASSERT_EQ(rig.m_Pose->LocalPosition().y, reference.posePosition.y) << "frame " << frame;
    }
    EXPECT_EQ(rig.CurrentState(), FirefighterRig::State::Dead) << "the script reached its end";
}
