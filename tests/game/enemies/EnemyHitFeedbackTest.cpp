// The feel of a hit on an enemy: its floating number, its punch and its death effects.

#include "engine/di/DiContainer.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/TextMesh.h"
#include "game/data/GameSettings.h"
#include "game/enemies/EnemyEffectTemplates.h"
#include "game/enemies/EnemyFeedbacks.h"
#include "game/enemies/EnemyFire.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/FloatingText.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/utils/TemplateNames.h"
#include "support/GameSceneFixture.h"

#include <glm/geometric.hpp>

using namespace drenchwick;

namespace {

class EnemyHitFeedbackTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        // Changed before the scene starts. A life of 100 lets the tests read damage directly as a
        // percentage of it.
        content.enemies["Firespire"].life = 100.0f;
        StartScene();
    }
    // Takes a parked enemy if the pool has one and otherwise builds it through the scene's
    // container, which injects its dependencies. The position is set after either path, so a
    // reused enemy stands at the requested place just like a new one.
    EnemyFire* Spawn(const engine::Vec3& at = engine::Vec3(30, 0, 30)) {
        EnemyBase* enemy = EnemyBase::GetFromPool(
            app->Resources().LoadTemplate("Firespire"), [this]() -> engine::GameObject* {
                return app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate("Firespire"));
            });
        enemy->GetTransform().SetPosition(at);
        return dynamic_cast<EnemyFire*>(enemy);
    }
    // Looks through the pooled particle objects in play and keeps those whose object carries the
    // given name. Tests use the size of the result to tell whether a hit or a death added an
    // effect.
    std::vector<engine::GameObject*> ActiveEffects(const char* name) {
        std::vector<ParticlePoolObject*> effects;
        app->ActiveScene().FindObjectsOfType(effects);
        std::vector<engine::GameObject*> out;
        for (ParticlePoolObject* e : effects) {
            if (e->GetGameObject().Name() == name) {
                out.push_back(&e->GetGameObject());
            }
        }
        return out;
    }
    // A missing number or label gives a visible placeholder, so a comparison fails with a readable
    // text instead of following a null pointer.
    static std::string Shown(const FloatingText* number) {
        return number && number->m_Label ? number->m_Label->Text() : std::string("(none)");
    }
};

} // namespace

TEST_F(EnemyHitFeedbackTest, HitsWithinOneSecondAddUpOnOneNumberThatShiftsColour) {
    EnemyFire* fire = Spawn();
    Frames(40);
    fire->TakeDamage(30.0f);
    FloatingText* number = fire->CurrentFloatingText();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(Shown(number), "30");
    // A third of a second, so the first number is still rising when the second hit comes.
    Frames(20);
    fire->TakeDamage(30.0f);
    EXPECT_EQ(fire->CurrentFloatingText(), number) << "one number per enemy while it rises";
    EXPECT_EQ(Shown(number), "60");
    // The two hits took 60 of 100 life, so the colour should lie 0.6 of the way from the start
    // colour to the final one.
    glm::vec4 expected = number->m_StartColor + (number->m_FinalColor - number->m_StartColor) * 0.6f;
    glm::vec4 color = number->m_Label->Color();
    EXPECT_NEAR(color.x, expected.x, 1e-4f);
    EXPECT_NEAR(color.y, expected.y, 1e-4f);
    EXPECT_NEAR(color.z, expected.z, 1e-4f);
    EXPECT_GT(number->GetTransform().Position().y, fire->GetTransform().Position().y + 1.0f)
        << "it rises from a unit above the enemy";
}

TEST_F(EnemyHitFeedbackTest, ANumberRisesPopsAndGoesBackToThePoolAfterItsSecond) {
    EnemyFire* fire = Spawn();
    Frames(40);
    fire->TakeDamage(0.4f);
    FloatingText* number = fire->CurrentFloatingText();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(Shown(number), "1") << "a hit below 1 still shows";
    const engine::Vec3 start = number->GetTransform().Position();
    // Within the random offset of a unit above the enemy; the rise has taken its first step
    // already, so the height may be a little more.
    const engine::Vec3 offset = start - (fire->GetTransform().Position() + engine::Vec3(0, 1, 0));
    // Sideways the offset is measured as a length in the ground plane. Height is checked apart
    // because only it is changed by the rise, which is why its upper bound alone has the extra
    // 0.1.
    EXPECT_LE(glm::length(engine::Vec3(offset.x, 0.0f, offset.z)), 0.5f + 1e-4f);
    EXPECT_GE(offset.y, -0.5f - 1e-4f);
    EXPECT_LE(offset.y, 0.5f + 0.1f);
    // Counted from the hit, the looks that follow come after 3, 13, 53 and 63 frames: during the
    // pop, after it, near the top of the rise and past the full second.
    Frames(3);
    EXPECT_GT(number->GetTransform().LocalScale().x, 1.0f) << "it pops at the hit";
    Frames(10);
    EXPECT_NEAR(number->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "and settles back";
    Frames(40);
    EXPECT_TRUE(number->GetGameObject().ActiveSelf());
    EXPECT_NEAR(number->GetTransform().Position().y, start.y + 1.0f, 0.1f) << "near the top of its rise";
    Frames(10);
    EXPECT_FALSE(number->GetGameObject().ActiveSelf()) << "back in the pool after a second";
    EXPECT_FALSE(number->IsRunning);
    EXPECT_GE(ObjectPoolingSystem::ParkedCount(TemplateNames::kFloatingText), 1);

    fire->TakeDamage(2.0f);
    FloatingText* next = fire->CurrentFloatingText();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(next), "2") << "a hit after the number faded starts a new one from zero";
}

namespace {
// Hits its targets once, in the frame step after it is armed: before that frame's routines.
class Hitter : public engine::Component {
public:
    // The enemies are held as plain pointers and hit in list order; the test fills the list before
    // it arms the hitter.
    std::vector<EnemyBase*> targets;
    bool armed = false;
    void Update() override {
        if (!armed) {
            return;
        }
        // Disarmed before the hits, so one arming gives one round of hits although Update keeps
        // running each frame.
        armed = false;
        for (EnemyBase* t : targets) {
            t->TakeDamage(1.0f);
        }
    }
};
} // namespace

// A hit while a number still pops starts the pop over: from that hit on, its scale follows
// frame by frame the scale of a number hit for the first time at the same moment, whether
// the hit lands between frames or inside one, before the frame's routines have run.
TEST_F(EnemyHitFeedbackTest, AHitDuringAPopStartsItOverLikeAFirstHit) {
    for (bool insideAFrame : {false, true}) {
        SCOPED_TRACE(insideAFrame ? "inside a frame" : "between frames");
        // This enemy gets an early hit and then a second one, while the other is hit only at that
        // second moment and so serves as the reference for a pop from the start.
        EnemyFire* popping = Spawn(engine::Vec3(30, 0, 30));
        EnemyFire* fresh = Spawn(engine::Vec3(-30, 0, 30));
        auto* hitter = app->ActiveScene().CreateGameObject("Hitter")->AddComponent<Hitter>();
        Frames(40);
        popping->TakeDamage(1.0f);
        Frames(2);
        ASSERT_NE(popping->CurrentFloatingText(), nullptr);
        FloatingText* number = popping->CurrentFloatingText();
        // The qualified call reaches the base class's IsRunning function, since FloatingText has a
        // member of the same name that would hide it. The check makes sure the first pop has not
        // ended, or the second hit would not interrupt anything.
        ASSERT_TRUE(number->engine::Component::IsRunning(number->ScaleFeedback)) << "still popping";
        if (insideAFrame) {
            // The hits come from the hitter's Update in the next frame, so both numbers get theirs
            // inside the same frame step.
            hitter->targets = {popping, fresh};
            hitter->armed = true;
            Frames(1);
        } else {
            popping->TakeDamage(1.0f);
            fresh->TakeDamage(1.0f);
        }
        FloatingText* a = popping->CurrentFloatingText();
        FloatingText* b = fresh->CurrentFloatingText();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // The first comparison comes before another frame has run, so the scales must agree right
        // from the hit. Exact equality is expected because both pops should take the same steps
        // from the same moment.
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_EQ(a->GetTransform().LocalScale(), b->GetTransform().LocalScale()) << "frame " << frame;
            Frames(1);
        }
        // Both enemies are killed and the hitter destroyed, so the second pass does not start with
        // anything still alive from the first.
        popping->TakeDamage(1e6f);
        fresh->TakeDamage(1e6f);
        app->Destroy(&hitter->GetGameObject());
        Frames(70); // both numbers back in the pool
    }
}

TEST_F(EnemyHitFeedbackTest, EachPooledLifeAndEachEnemyHasANumberOfItsOwn) {
    EnemyFire* fire = Spawn();
    Frames(40);
    fire->TakeDamage(5.0f);
    FloatingText* first = fire->CurrentFloatingText();
    ASSERT_NE(first, nullptr);
    fire->TakeDamage(1000.0f); // back to the pool while its number still rises
    ASSERT_FALSE(fire->GetGameObject().ActiveSelf());
    EnemyFire* again = Spawn();
    ASSERT_EQ(again, fire) << "the pool hands back the same enemy";
    // The first number has risen for only a few frames, so it is still in use and the new life has
    // to get a different one.
    Frames(5);
    again->TakeDamage(3.0f);
    EXPECT_NE(again->CurrentFloatingText(), first);
    EXPECT_EQ(Shown(again->CurrentFloatingText()), "3") << "a new life counts from zero";
    // The lethal hit is added in full, 5 + 1000, and not cut down to the 95 life that was left.
    EXPECT_EQ(Shown(first), "1005") << "the old life's number finishes on its own total";

    // Once a number is back in the pool another enemy may take it; the first one's next
    // hit must not add to it.
    Frames(70);
    // Seventy frames outlast a number's second, so both earlier numbers are parked and this enemy
    // may be given one that the first enemy used before.
    EnemyFire* other = Spawn(engine::Vec3(-30, 0, 30));
    Frames(40);
    other->TakeDamage(7.0f);
    FloatingText* taken = other->CurrentFloatingText();
    ASSERT_NE(taken, nullptr);
    // The first enemy has to notice that its old number is no longer its own: adding to it would
    // turn the other enemy's 7 into 9.
    again->TakeDamage(2.0f);
    EXPECT_EQ(Shown(taken), "7");
    EXPECT_NE(again->CurrentFloatingText(), taken);
    EXPECT_EQ(Shown(again->CurrentFloatingText()), "2");
}

TEST_F(EnemyHitFeedbackTest, OverTheShoulderOrWithNumbersOffHitsHurtButShowNoNumber) {
    auto* mode = app->ActiveScene().FindObjectOfType<CameraModeChanger>();
    ASSERT_NE(mode, nullptr);
    for (bool overTheShoulder : {true, false}) {
        SCOPED_TRACE(overTheShoulder ? "over the shoulder" : "numbers turned off");
        mode->Mode = overTheShoulder ? CameraModeChanger::CameraMode::OVER_THE_SHOULDER
                                     : CameraModeChanger::CameraMode::NORMAL;
        GameSettings::Values values = GameSettings::Current();
        // The passes are mirror images: first the camera is over the shoulder with numbers on,
        // then it is normal with numbers off. Each condition is thus shown to hide the number
        // without help from the other.
        values.damageNumbers = overTheShoulder;
        GameSettings::Set(values);
        // The enemy of the first pass survives its hit with 90 life, so the second one is placed
        // well away from it.
        EnemyFire* fire = Spawn(engine::Vec3(overTheShoulder ? 30.0f : -30.0f, 0.0f, 30.0f));
        Frames(40);
        fire->TakeDamage(10.0f);
        EXPECT_FLOAT_EQ(fire->Life(), 90.0f);
        EXPECT_EQ(fire->CurrentFloatingText(), nullptr);
    }
}

TEST_F(EnemyHitFeedbackTest, AHitPunchesTheBodyAndARespawnComesBackAtItsOwnSize) {
    EnemyFire* fire = Spawn();
    Frames(40);
    auto* feedbacks = fire->GetComponent<EnemyFeedbacks>();
    ASSERT_NE(feedbacks, nullptr);
    ASSERT_NE(feedbacks->m_BodyToResetScale, nullptr);
    // Noted before any hit, as the punch changes this scale and the respawn has to bring back
    // exactly this value.
    const engine::Vec3 own = feedbacks->m_BodyToResetScale->LocalScale();
    fire->TakeDamage(1.0f);
    Frames(3);
    EXPECT_TRUE(feedbacks->m_DamageFeedback->IsPlaying());
    EXPECT_GT(feedbacks->m_BodyToResetScale->LocalScale().x, own.x);
    feedbacks->m_BodyToResetScale->SetLocalScale(own * 3.0f); // as if a punch were cut short
    fire->TakeDamage(1000.0f);
    EnemyFire* again = Spawn();
    // The scale check below means something only if the pool returned the very enemy whose body
    // was left three times too large.
    ASSERT_EQ(again, fire);
    EXPECT_EQ(feedbacks->m_BodyToResetScale->LocalScale(), own);
}

TEST_F(EnemyHitFeedbackTest, AHitSteamsAndADeathLeavesABurstWhereTheEnemyStood) {
    EnemyFire* fire = Spawn(engine::Vec3(12, 0, -7));
    Frames(40);
    auto* feedbacks = fire->GetComponent<EnemyFeedbacks>();
    auto* camera = app->ActiveScene().FindObjectOfType<CameraFeedbacks>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(feedbacks->m_ShakeCameraOnDeath) << "a plain fire goes out quietly";
    fire->TakeDamage(1.0f);
    std::vector<engine::GameObject*> steam = ActiveEffects(EnemyEffectTemplates::kHitFX);
    ASSERT_EQ(steam.size(), 1u);
    EXPECT_EQ(steam[0]->GetTransform().Position(), engine::Vec3(12, 0, -7));
    EXPECT_TRUE(ActiveEffects(EnemyEffectTemplates::kDeathParticle).empty());

    // Switched on by hand, so that one death can show both the shake and the burst.
    feedbacks->m_ShakeCameraOnDeath = true;
    fire->TakeDamage(1000.0f);
    EXPECT_TRUE(camera->m_EnemyDeathShake->IsPlaying());
    // The one found is the steam of the earlier hit, still in play; steam from the lethal hit
    // would make it two.
    EXPECT_EQ(ActiveEffects(EnemyEffectTemplates::kHitFX).size(), 1u) << "a lethal hit gives no steam";
    std::vector<engine::GameObject*> bursts = ActiveEffects(EnemyEffectTemplates::kDeathParticle);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetTransform().Position(), engine::Vec3(12, 0, -7));
    Frames(120);
    EXPECT_TRUE(ActiveEffects(EnemyEffectTemplates::kDeathParticle).empty())
        << "the burst goes back to the pool when its particles die";
}

// Checks only the setup of the built templates: the flag is on and the camera feedbacks are
// connected. Nobody is killed here; the shake itself is covered by the test above.
TEST_F(EnemyHitFeedbackTest, BossesAndBrutesShakeTheCameraWhenTheyGoOut) {
    for (const char* name : {"Firespire_Boss", "Firespire_Brute"}) {
        engine::GameObject* o =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate(name));
        auto* feedbacks = o->GetComponent<EnemyFeedbacks>();
        ASSERT_NE(feedbacks, nullptr) << name;
        EXPECT_TRUE(feedbacks->m_ShakeCameraOnDeath) << name;
        EXPECT_NE(feedbacks->m_CameraFeedbacks, nullptr) << name;
    }
}
