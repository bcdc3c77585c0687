/*
 * Checks how a player's life falls with damage, ends in death, is restored and grows with
 * upgrades, and how a hit tints the material. The fixture builds one player by hand, fills its
 * fields and counts deaths through an event handler. Tests then call the component directly and
 * read life straight after the call; the flash test also steps frames, because the tint moves over
 * time. The last test leaves that setup out, since it needs an upgrade bought before the component
 * first runs.
 */
#include "game/player/PlayerLife.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "support/GameTestFixture.h"

#include <memory>

using namespace drenchwick;

namespace {

class PlayerLifeTest : public test::GameTest {
protected:
    void SetUp() override {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Player");
        // Inactive while the fields below are filled, so that activation finds them all set.
        o->SetActive(false);
        renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>("body"));
        life = o->AddComponent<PlayerLife>();
        life->m_MaxLife = 100.0f;
        life->m_RenderersDamage = {renderer};
        health = app->Resources().Asset<UpgradeDataPassive>("RunLife"); // outlives the scene, as assets do
        life->m_HealthUpgrade = health;
        container = app->ActiveScene().CreateGameObject("Bar");
        life->m_HealthContainer = container;
        health->m_Levels = {{}, {}};
        // Level 0 keeps its default and level 1 holds a factor: 100 life times 1.2 gives the 120
        // expected after one upgrade.
        health->m_Levels[1].m_Value = 1.2f;
        o->SetActive(true);
        Frames(1);
        life->OnDied.Add(this, 0, [this] { ++died; });
    }

    float Tint() const { return life->DamageMaterials().front()->GetFloat(PlayerLife::c_DamageOpacity); }

    UpgradeDataPassive* health = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::GameObject* container = nullptr;
    PlayerLife* life = nullptr;
    int died = 0;
};

} // namespace

TEST_F(PlayerLifeTest, DamageClampsAtZeroAndDiesOnce) {
    life->SetLife(10.0f);
    engine::LogCapture capture;
    int hits = 0;
    life->OnTakeDamage.Add(this, 1, [&] { ++hits; });
    // 25 damage against 10 life would leave -15; the stored life stops at 0.
    life->TakeDamage(25.0f);
    EXPECT_FLOAT_EQ(life->Life(), 0.0f);
    EXPECT_TRUE(life->IsDead());
    EXPECT_TRUE(capture.Contains("Player Died"));
    life->TakeDamage(5.0f);
    EXPECT_EQ(died, 1) << "writes while dead are ignored";
    EXPECT_EQ(hits, 2) << "every call raises the hit event";
}

TEST_F(PlayerLifeTest, HitsInOneFrameAllCount) {
    // No frame passes between the two hits: 100 - 10 - 15 = 75.
    life->TakeDamage(10.0f);
    life->TakeDamage(15.0f);
    EXPECT_FLOAT_EQ(life->Life(), 75.0f);
}

TEST_F(PlayerLifeTest, ADeathHandlerAbsorbsExactlyOneDeath) {
    int handled = 0;
    // The handler takes the place of the normal death, so OnDied stays silent. It has to restore
    // life itself: half of 100 is the 50 read below.
    life->ChangeDiedDelegate([&] {
        ++handled;
        life->RestoreLifePercentage(0.5f);
    });
    life->TakeDamage(1000.0f);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(died, 0);
    EXPECT_FLOAT_EQ(life->Life(), 50.0f);
    EXPECT_FALSE(life->IsDead());
    life->TakeDamage(1000.0f);
    EXPECT_EQ(handled, 1) << "the handler was used up";
    EXPECT_EQ(died, 1);
}

TEST_F(PlayerLifeTest, AReplacedDamageHandlerSparesLifeButStillSignalsTheHit) {
    float absorbed = 0.0f;
    int hits = 0;
    life->OnTakeDamage.Add(this, 1, [&] { ++hits; });
    // The replacement receives the amount and the usual subtraction does not happen until the
    // original is restored, so only the second 30 brings 100 down to 70.
    life->ChangeTakeDamageDelegate([&](float d) { absorbed += d; });
    life->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(life->Life(), 100.0f);
    EXPECT_FLOAT_EQ(absorbed, 30.0f);
    EXPECT_EQ(hits, 1);
    life->RestoreOriginalTakeDamageDelegate();
    life->TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(life->Life(), 70.0f);
}

TEST_F(PlayerLifeTest, UpgradeRaisesMaximumLifeAndWidensTheBar) {
    // Starting below the maximum separates the two effects: life is 60 here, and the upgrade adds
    // 20 to both values, giving 120 and 80.
    life->TakeDamage(40.0f);
    engine::LogCapture capture;
    health->Upgrade();
    EXPECT_FLOAT_EQ(life->MaxLife(), 120.0f);
    EXPECT_FLOAT_EQ(life->Life(), 80.0f) << "the same amount is added to current life";
    EXPECT_TRUE(capture.ContainsPart("Life was increased by 20")); // 20, give or take float rounding
    // The bar widens by half the relative gain: 1.2 times the life, 1.1 times the width.
    EXPECT_FLOAT_EQ(container->GetTransform().LocalScale().x, 1.1f);

    capture.Clear();
    // The share is taken of the maximum: 0.3 * 120 = 36 on top of 80 gives 116.
    life->RestoreLifePercentage(0.3f);
    EXPECT_TRUE(capture.Contains("Life was increased by 0"));
    EXPECT_FLOAT_EQ(life->Life(), 116.0f);
    life->RestoreLifePercentage(2.0f);
    EXPECT_FLOAT_EQ(life->Life(), 120.0f) << "capped at one full maximum";
}

TEST_F(PlayerLifeTest, HitFlashRestartsFromItsCurrentTint) {
    life->TakeDamage(1.0f);
    Frames(7); // part of the way up its 0.2 s rise
    float partway = Tint();
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    life->TakeDamage(1.0f);
    Frames(1); // the new flash waits a frame, then continues from where the old one stood
    Frames(1);
    EXPECT_GT(Tint(), partway);
    Frames(120);
    EXPECT_FLOAT_EQ(Tint(), 0.0f);
}

using PlayerLifeStartTest = test::GameTest;

TEST_F(PlayerLifeStartTest, LevelsBoughtBeforeTheRunCountFromItsFirstFrame) {
    auto* bought = app->Resources().Asset<UpgradeDataPermanentPassive>("BoughtLife");
    bought->m_Levels = {{}, {}};
    bought->m_Levels[1].m_Value = 1.5f;
    bought->SetLevel(1);
    engine::GameObject* o = app->ActiveScene().CreateGameObject("Player");
    auto* life = o->AddComponent<PlayerLife>();
    // Set before the first frame runs, so the component starts with both fields: 100 * 1.5 = 150.
    life->m_MaxLife = 100.0f;
    life->m_HealthUpgradePermanent = bought;
    Frames(1);
    EXPECT_FLOAT_EQ(life->MaxLife(), 150.0f);
    EXPECT_FLOAT_EQ(life->Life(), 150.0f) << "the run starts at full upgraded life";
}
