/*
 * Tests the bubble that stands between the player and incoming damage, through its cycle of
 * standing, bursting, recharging and standing again. Damage is always dealt through the player's
 * life component, and the tests then compare the player's life with the bubble's to see who took
 * it. While the bubble is down, its life doubles as recharge progress, climbing from 0 to full
 * over the cooldown and driving the bar. Death and the reward chest break the cycle, after which
 * the bubble must not return.
 */
#include "game/weapons/PlayerShield.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/weapons/WeaponAOEBubble.h"
#include "support/WeaponSceneFixture.h"

using namespace drenchwick;

namespace {

class PlayerShieldTest : public test::WeaponSceneTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since it provides the scene that the two lookups below
        // search.
        WeaponSceneTest::SetUp();
        life = PlayerObject().GetComponent<PlayerLife>();
        // The bubble's object is still inactive here, so this lookup has to reach hidden objects
        // too.
        shield = Find<PlayerShield>();
        ASSERT_NE(life, nullptr);
        ASSERT_NE(shield, nullptr);
    }

    UpgradeDataWeaponBubble& Bubble() { return *content.upgrades.bubble; }
    void TakeBubble() {
        Bubble().Upgrade();
        Frames(1);
    }
    int BurstsInPlay() {
        std::vector<WeaponAOEBubble*> bursts;
        app->ActiveScene().FindObjectsOfType(bursts);
        return static_cast<int>(bursts.size());
    }
    // Frames until the bubble stands again, at most `limit` seconds' worth.
    float SecondsUntilStanding(float limit) {
        // Gives 0 if the bubble already stands and about `limit` if it never does, so callers
        // check IsStanding afterwards instead of trusting the time alone.
        float t = 0.0f;
        while (!shield->IsStanding() && t < limit) {
            Frames(1);
            t += 1.0f / 60.0f;
        }
        return t;
    }

    // Bursts the bubble, lets it recharge a while, puts it away, and checks it stays away.
    template <class F> void ExpectPutAwayForGood(F putAway) {
        TakeBubble();
        const float cooldown = Bubble().CurrentBonus().m_Cooldown;
        // Damage equal to the bubble's remaining life is enough to burst it.
        life->TakeDamage(shield->Life());
        // Half a second of recharge makes sure there is one under way for `putAway` to cancel.
        Frames(30);
        putAway();
        // The recharge stands still while the game is paused, so a pause left by `putAway` would
        // keep the bubble down for the wrong reason.
        assets.gamePaused->SetValue(false);
        // The time is ignored because running into the limit is the expected result, two seconds
        // after a normal recharge would have finished.
        SecondsUntilStanding(cooldown + 2.0f);
        EXPECT_FALSE(shield->IsStanding());
        EXPECT_FALSE(shield->m_Model->ActiveSelf());
        // Read only now, since `putAway` may itself have changed the player's life.
        const float before = life->Life();
        life->TakeDamage(5.0f);
        EXPECT_FLOAT_EQ(life->Life(), before - 5.0f) << "hits reach the player";
    }

    PlayerLife* life = nullptr;
    PlayerShield* shield = nullptr;
};

} // namespace

TEST_F(PlayerShieldTest, TakingTheFirstLevelRaisesTheBubbleAtFullStrengthAndItTakesTheHits) {
    EXPECT_FALSE(shield->GetGameObject().ActiveInHierarchy()) << "hidden until the card is taken";
    TakeBubble();
    const float hp = Bubble().CurrentBonus().m_HP;
    // The hit below is 10, so a weaker bubble would burst instead of just losing life.
    ASSERT_GT(hp, 10.0f);
    EXPECT_TRUE(shield->IsStanding());
    EXPECT_FLOAT_EQ(shield->Life(), hp);
    EXPECT_TRUE(shield->m_Model->ActiveSelf());
    EXPECT_TRUE(shield->m_ShieldBar && shield->m_ShieldBar->ActiveSelf());
    ASSERT_NE(shield->m_ActivateShieldFeedbacks, nullptr);
    EXPECT_TRUE(shield->m_ActivateShieldFeedbacks->IsPlaying()) << "it pops up";

    const float before = life->Life();
    life->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(life->Life(), before);
    EXPECT_FLOAT_EQ(shield->Life(), hp - 10.0f);
    Frames(3);
    EXPECT_GT(shield->Material->GetFloat(PlayerShield::c_DamageOpacity), 0.0f) << "the hit tints the bubble";
    EXPECT_FLOAT_EQ(shield->Material->GetFloat(PlayerShield::c_HitShake), 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(shield->Material->GetFloat(PlayerShield::c_DamageOpacity), 0.0f);
    // With 50 life the bar shows (50 - 10) / 50, or 0.8.
    EXPECT_NEAR(shield->m_ShieldFill->FillAmount(), (hp - 10.0f) / hp, 1e-4f);
}

TEST_F(PlayerShieldTest, AHitBeyondTheBubbleBurstsItWithoutReachingThePlayerThenTheNextHitDoes) {
    TakeBubble();
    EnemyBase* near = Enemy(AroundPlayer(1.5f, 90.0f), "Firespire_Brute");
    EnemyBase* far = Enemy(AroundPlayer(12.0f, 90.0f), "Firespire_Brute");
    Frames(2);
    int hits = 0;
    constexpr int kKey = 0x68697473;
    // The listener writes to a local variable by reference, so it has to be removed before the
    // test returns. The same owner and key identify it for removal.
    life->OnTakeDamage.Add(this, kKey, [&hits] { ++hits; });
    const float before = life->Life();

    // With 50 life left this is a hit of 70: the bubble takes 50 and the other 20 must not pass to
    // the player.
    life->TakeDamage(shield->Life() + 20.0f);
    EXPECT_FLOAT_EQ(life->Life(), before) << "what is beyond the bubble's life is lost with it";
    EXPECT_EQ(hits, 1) << "the player still hears the hit";
    EXPECT_FALSE(shield->IsStanding());
    EXPECT_FALSE(shield->m_Model->ActiveSelf());
    EXPECT_TRUE(shield->m_ShieldBar->ActiveSelf()) << "the bar stays to show the recharge";
    EXPECT_EQ(shield->m_ShieldFill->Color(), shield->m_CooldownColor);
    Frames(1);
    auto* feedbacks = app->ActiveScene().FindObjectOfType<CameraFeedbacks>();
    ASSERT_NE(feedbacks, nullptr);
    EXPECT_TRUE(feedbacks->m_ShieldBreakShake->IsPlaying());
    Frames(30);
    EXPECT_LT(near->Life(), near->MaxLife()) << "the burst hurts what is around";
    EXPECT_EQ(far->Life(), far->MaxLife());

    life->TakeDamage(5.0f);
    EXPECT_FLOAT_EQ(life->Life(), before - 5.0f);
    life->OnTakeDamage.Remove(this, kKey);
}

TEST_F(PlayerShieldTest, TheRechargeCountsOnlyUnpausedTimeAndAPausedBurstIsNoSecondBurst) {
    TakeBubble();
    const float cooldown = Bubble().CurrentBonus().m_Cooldown;
    // Burst while paused: the recharge's first step writes a life of 0.
    assets.gamePaused->SetValue(true);
    life->TakeDamage(shield->Life());
    Frames(2);
    // The recharge writes a life of 0 while paused, and a life of 0 is also what bursts the
    // bubble. Counting after two frames catches a second burst caused by that write.
    EXPECT_EQ(BurstsInPlay(), 1);
    // Together with the two frames above this makes 180, three seconds of pause in which the
    // recharge must not advance.
    Frames(3 * 60 - 2);
    EXPECT_FLOAT_EQ(shield->Life(), 0.0f);
    EXPECT_FALSE(shield->IsStanding());
    assets.gamePaused->SetValue(false);

    float t = SecondsUntilStanding(cooldown + 2.0f);
    EXPECT_TRUE(shield->IsStanding());
    // Time is counted from the end of the pause, so any progress made during those three seconds
    // would make it too short.
    EXPECT_NEAR(t, cooldown, 2.0f / 60.0f);
    EXPECT_NEAR(shield->Life(), Bubble().CurrentBonus().m_HP, 1e-3f);
    EXPECT_TRUE(shield->m_Model->ActiveSelf());
    EXPECT_EQ(shield->m_ShieldFill->Color(), shield->m_ActiveColor);
}

TEST_F(PlayerShieldTest, TheBarRefillsOverTheCooldown) {
    TakeBubble();
    const float cooldown = Bubble().CurrentBonus().m_Cooldown;
    life->TakeDamage(shield->Life());
    Frames(static_cast<int>(cooldown * 60.0f * 0.5f));
    EXPECT_NEAR(shield->Life() / Bubble().CurrentBonus().m_HP, 0.5f, 0.02f);
    EXPECT_NEAR(shield->m_ShieldFill->FillAmount(), 0.5f, 0.02f);
    life->TakeDamage(5.0f);
    EXPECT_LT(life->Life(), life->MaxLife()) << "a recharging bubble takes no hits";
}

TEST_F(PlayerShieldTest, AStrongerLevelAddsTheDifferenceAndWidensTheBar) {
    TakeBubble();
    const float first = Bubble().CurrentBonus().m_HP;
    life->TakeDamage(5.0f);
    Bubble().Upgrade();
    const float second = Bubble().CurrentBonus().m_HP;
    ASSERT_GT(second, first);
    // The damage taken is kept, not healed: going from 50 to 80 after a hit of 5 gives 50 - 5 +
    // 30, or 75.
    EXPECT_FLOAT_EQ(shield->Life(), first - 5.0f + (second - first));
    EXPECT_FLOAT_EQ(shield->MaxLife, second);
    EXPECT_FLOAT_EQ(shield->OriginalMaxLife, first);
    // The bar grows by 0.4 of the relative gain over the first level's life: 50 to 80 is a gain of
    // 0.6, so the scale is 1.24.
    EXPECT_FLOAT_EQ(shield->m_ShieldBar->GetTransform().LocalScale().x,
                    1.0f + 0.4f * (second / first - 1.0f));
}

TEST_F(PlayerShieldTest, DeathDuringTheRechargeEndsItForGood) {
    ExpectPutAwayForGood([this] {
        // Reviving the player afterwards shows that coming back to life does not bring the bubble
        // back, and leaves life for the final hit to take.
        life->Die();
        life->RestoreLifePercentage(0.5f); // brought back
    });
}

TEST_F(PlayerShieldTest, TheRewardChestEndsThePendingRechargeForGood) {
    ExpectPutAwayForGood([this] { spawner->OnChestSpawnBegin.Raise(); });
}
