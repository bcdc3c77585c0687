#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/character/FirefighterModel.h"
#include "game/character/FirefighterRig.h"
#include "game/core/GameController.h"
#include "game/strydle/StrydleMovement.h"
#include "support/GameTestFixture.h"

#include <cmath>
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
        holder->SetActive(false);
        controller = holder->AddComponent<GameController>();
        root = s.CreateGameObject("Player");
        root->SetActive(false);
        body = root->AddComponent<engine::Rigidbody>();
        movement = root->AddComponent<StrydleMovement>();
        movement->SetEnabled(false);
        firefighter = FirefighterModel::Build(s, *root, nullptr);
        aim = s.CreateGameObject("Aim", &root->GetTransform());
        aim->GetTransform().SetLocalPosition(Vec3(0.0f, 1.1f, 0.0f)); // above the model's centre
        animation = root->AddComponent<CharacterAnimationBehaviour>();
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

Vec3 Heading(float yawDegrees) {
    return Vec3(std::sin(yawDegrees * engine::kDegToRad), 0.0f, std::cos(yawDegrees * engine::kDegToRad));
}

} // namespace

TEST_F(CharacterAnimationTest, SpeedIsTheVelocityAndItsShareOfTheBaseTopSpeed) {
    EXPECT_FLOAT_EQ(Param(CharacterAnimationBehaviour::c_Speed), 0.0f) << "standing still";
    EXPECT_FLOAT_EQ(Param(CharacterAnimationBehaviour::c_SpeedMultiplier), 0.0f);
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
    for (const Case& c : {Case{0.0f, 90.0f, 90.0f}, Case{0.0f, -90.0f, -90.0f}, Case{90.0f, 0.0f, -90.0f},
                          Case{180.0f, 0.0f, 180.0f}, Case{30.0f, 30.0f, 0.0f}}) {
        root->GetTransform().SetRotation(engine::LookRotation(Heading(c.running)));
        aim->GetTransform().SetRotation(engine::LookRotation(Heading(c.aiming)));
        Frames(1);
        const float shown = Param(CharacterAnimationBehaviour::c_Angle);
        EXPECT_NEAR(std::fabs(engine::DeltaAngle(shown, c.angle)), 0.0f, 0.5f)
            << "running " << c.running << ", aiming " << c.aiming << ": " << shown;
        const Vec3 facing = firefighter.model->GetTransform().Forward();
        EXPECT_GT(glm::dot(facing, Heading(c.aiming)), 0.999f);
    }
}

TEST_F(CharacterAnimationTest, TheEndOfARunFiresItsTriggerOnceAndFreezesTheParameters) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        SetUp(); // a fresh character each time
        controller->OnGameEnded.Raise(won);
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
    Frames(60);
    EXPECT_NEAR(Pitch(firefighter.rig->m_LegLeft), 0.0f, 1.0f) << "standing, the legs come together";
}

TEST_F(CharacterAnimationTest, TriggersPoseTheBody) {
    Animator()->SetTrigger(CharacterAnimationBehaviour::c_Tsunami);
    Frames(1);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Tsunami);
    Frames(12); // a fifth of a second in: the arms go up over the head
    EXPECT_LT(Pitch(firefighter.rig->m_ArmLeft), -100.0f);
    Frames(60);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Run) << "and back to running";

    animation->Tsunami(); // the weapon asks through the behaviour
    controller->OnGameEnded.Raise(false);
    Frames(60);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Dead) << "the end wins over the swing";
    EXPECT_GT(Pitch(firefighter.rig->m_Pose), 80.0f) << "lies flat on the ground";
    Animator()->SetTrigger(CharacterAnimationBehaviour::c_Victory);
    Frames(10);
    EXPECT_EQ(firefighter.rig->CurrentState(), FirefighterRig::State::Dead) << "a fall is never left";
}
