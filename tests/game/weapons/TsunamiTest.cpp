/*
 * Runs the tsunami in the real scene and times it by stepping frames and watching the player's
 * CanMove flag, the wave's Sweeping state and its active flag. Taking a level of the upgrade
 * starts a cast; the wave breaks out after it, sweeps over the enemies and stays active until its
 * particles are gone. The fixture makes enemies inert and very hard to kill, so a hit shows as
 * lost life and the enemy is still there to be counted again.
 */
#include "game/weapons/Tsunami.h"
#include "engine/render/Animator.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/data/BoolVariable.h"
#include "game/data/EnemyName.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/strydle/StrydleMovement.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/weapons/WeaponTsunami.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

namespace {

// The real scene with nothing owned: only the tsunami, once taken, hits anything.
class TsunamiTest : public test::GameSceneTest {
protected:
    // The life values are changed before StartScene so that the scene starts with them. The weapon
    // and the wave are looked up with true because they may be inactive at this point, and a
    // search of active objects alone would miss them.
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        for (auto& [name, tuning] : content.enemies) {
            tuning.life = 1e6f;
        }
        StartScene();
        Frames(2); // the weapons hide until taken
        assets.gamePaused->SetValue(false);
        player = app->ActiveScene().FindObjectOfType<Player>();
        movement = player->GetComponent<StrydleMovement>();
        weapon = app->ActiveScene().FindObjectOfType<WeaponTsunami>(true);
        wave = app->ActiveScene().FindObjectOfType<Tsunami>(true);
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(wave, nullptr);
    }

    // Spawns one enemy and returns it, or null when the spawner's list did not grow. Comparing the
    // sizes keeps an older enemy at the back of the list from being taken for the new one.
    EnemyBase* Enemy(const engine::Vec3& at) {
        std::size_t before = spawner->EnemiesInGame().size();
        spawner->SpawnEnemy(app->Resources().LoadTemplate(EnemyNameText(EnemyName::Firespire)), at, true);
        return spawner->EnemiesInGame().size() > before ? spawner->EnemiesInGame().back() : nullptr;
    }

    Player* player = nullptr;
    StrydleMovement* movement = nullptr;
    WeaponTsunami* weapon = nullptr;
    Tsunami* wave = nullptr;
};

} // namespace

TEST_F(TsunamiTest, ALevelTakenLaunchesAWaveAfterTheCastHoldingThePlayerStillForAMoment) {
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock);
        weapon->m_LockMovement = lock;
        // The player stands off the origin so that a wave starting at the world's centre would
        // fail the position checks below.
        player->GetTransform().SetPosition(engine::Vec3(3.0f, 0.0f, -2.0f));
        ASSERT_TRUE(movement->CanMove);
        engine::FeedbackPlayer* shake =
            app->ActiveScene().FindObjectOfType<CameraFeedbacks>()->m_SuperHeroLandingShake;
        ASSERT_NE(shake, nullptr);
        EXPECT_FALSE(shake->IsPlaying());
        engine::Animator* animator = player->GetComponent<CharacterAnimationBehaviour>()->m_Animator;
        ASSERT_NE(animator, nullptr);
        const int casts = animator->TriggerCount(CharacterAnimationBehaviour::c_Tsunami);
        const float taken = app->Time().Time();
        content.upgrades.tsunami->Upgrade();
        // A negative time means not seen yet. Each of the three is written once, at the first
        // frame that shows its change, over 90 frames or 1.5 seconds.
        float rose = -1.0f, heldFrom = -1.0f, heldUntil = -1.0f;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            const float t = app->Time().Time() - taken;
            if (rose < 0.0f && wave->GetGameObject().ActiveSelf() && wave->Sweeping()) {
                rose = t;
                EXPECT_TRUE(shake->IsPlaying()) << "the camera shakes as the wave breaks out";
                engine::Vec3 at = wave->GetTransform().Position();
                EXPECT_NEAR(at.x, 3.0f, 1e-3f);
                EXPECT_NEAR(at.z, -2.0f, 1e-3f);
            }
            if (!movement->CanMove && heldFrom < 0.0f) {
                heldFrom = t;
            }
            // CanMove is also true before the hold begins, so a release counts only once heldFrom
            // has been set.
            if (movement->CanMove && heldFrom >= 0.0f && heldUntil < 0.0f) {
                heldUntil = t;
            }
        }
        EXPECT_EQ(animator->TriggerCount(CharacterAnimationBehaviour::c_Tsunami), casts + 1)
            << "the firefighter plays the cast once a wave";
        // One frame, half a second of cast, a tenth held before the wave and a tenth after.
        const float frame = 1.0f / 60.0f;
        // With a frame of about 0.017 s the wave is due at 0.617 s, the hold at 0.517 s and the
        // release at 0.717 s. The tolerance of 0.01 s is less than one frame, so being a whole
        // frame late fails.
        EXPECT_NEAR(rose, frame + 0.6f, 0.01f);
        if (lock) {
            EXPECT_NEAR(heldFrom, frame + 0.5f, 0.01f);
            EXPECT_NEAR(heldUntil, frame + 0.7f, 0.01f);
        } else {
            EXPECT_LT(heldFrom, 0.0f) << "never held";
        }
        // Both passes share one scene, so the first wave must be gone before the second pass looks
        // for a new one; otherwise its sweep could be taken for the next.
        Frames(300); // the wave dies out
    }
}

TEST_F(TsunamiTest, APauseAtTheEndOfTheCastLeavesThePlayerHeldUntilTheGameResumes) {
    content.upgrades.tsunami->Upgrade();
    Frames(40); // 0.67 s: held, the wave out
    ASSERT_FALSE(movement->CanMove);
    assets.gamePaused->SetValue(true);
    Frames(20);
    EXPECT_FALSE(movement->CanMove) << "a pause keeps the hold";
    assets.gamePaused->SetValue(false);
    // No frame runs between the resume and this check, so the player has to be released within the
    // SetValue call.
    EXPECT_TRUE(movement->CanMove);
}

TEST_F(TsunamiTest, EachEnemyTheWaveReachesIsHitOncePerWave) {
    // Measured from the origin the three stand 2.5, about 7.2 and 14 units away, so the last one
    // marks the outside of the wave's reach.
    EnemyBase* near = Enemy(engine::Vec3(2.5f, 0.0f, 0.0f));
    EnemyBase* far = Enemy(engine::Vec3(-6.5f, 0.0f, 3.0f));
    EnemyBase* beyond = Enemy(engine::Vec3(14.0f, 0.0f, 0.0f));
    ASSERT_NE(beyond, nullptr);
    std::map<EnemyBase*, int> hits;
    for (EnemyBase* e : {near, far, beyond}) {
        e->OnTakeDamage.Add(this, 0, [&hits](EnemyBase* hit) { ++hits[hit]; });
    }
    content.upgrades.tsunami->Upgrade();
    Frames(60 * 3);
    EXPECT_EQ(hits[near], 1);
    EXPECT_EQ(hits[far], 1);
    // Reading the map for an enemy with no entry creates one holding 0, which is how an enemy that
    // was not hit passes.
    EXPECT_EQ(hits[beyond], 0);
    // The damage has to be read before the next level is taken, because CurrentBonus follows the
    // current level.
    const float damage = content.upgrades.tsunami->CurrentBonus().m_Damage;
    EXPECT_FLOAT_EQ(near->Life(), near->MaxLife() - damage);

    content.upgrades.tsunami->Upgrade(); // every level taken casts again
    Frames(60 * 3);
    EXPECT_EQ(hits[near], 2);
    EXPECT_EQ(hits[far], 2);
}

TEST_F(TsunamiTest, TheWaveOutlivesItsSweepUntilItsSprayHasDiedOut) {
    content.upgrades.tsunami->Upgrade();
    while (!wave->Sweeping()) {
        Frames(1);
    }
    const float began = app->Time().Time();
    while (wave->Sweeping()) {
        Frames(1);
    }
    // Both ends of the sweep are noticed only between frames, so the tolerance is a little over
    // two frames of 0.017 s.
    EXPECT_NEAR(app->Time().Time() - began, wave->m_Duration, 0.04f);
    EXPECT_TRUE(wave->GetGameObject().ActiveSelf()) << "its spray is still falling";
    std::vector<engine::ParticleSystem*> emitters;
    wave->GetGameObject().GetComponentsInChildren(emitters, true);
    auto alive = [&] {
        int n = 0;
        for (engine::ParticleSystem* e : emitters) {
            n += e->ParticleCount();
        }
        return n;
    };
    float lastAlive = app->Time().Time();
    while (wave->GetGameObject().ActiveSelf() && app->Time().Time() - began < 10.0f) {
        // Particles are counted before the frame is stepped, so lastAlive is the latest moment at
        // which some were really seen. The loop gives up 10 seconds after the sweep began.
        if (alive() > 0) {
            lastAlive = app->Time().Time();
        }
        Frames(1);
    }
    EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
    EXPECT_LE(app->Time().Time() - lastAlive, 0.2f + 0.04f) << "looked at every 0.2 s";
}

TEST_F(TsunamiTest, TheRewardChestSwitchesItOffForGood) {
    content.upgrades.tsunami->Upgrade();
    ASSERT_TRUE(weapon->GetGameObject().ActiveSelf());
    // Raising the event by hand stands for the chest's arrival; the weapon must be off when Raise
    // returns, as no frame follows.
    spawner->OnChestSpawnBegin.Raise();
    EXPECT_FALSE(weapon->GetGameObject().ActiveSelf());
}
