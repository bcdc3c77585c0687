/*
 * Plays deaths in the full game scene and checks what follows: a free revive, a paused offer with
 * a countdown, or the end of the run. Begin prepares the content and the number of free revives
 * before the scene starts, Kill deals a fatal hit, and a list records the result of each reported
 * end. The offer's buttons are pressed through the UI, so the tests also show that they can be
 * reached. Parameterized suites run the refusal in two ways and the whole sequence with zero, one
 * and two free revives.
 */
#include "game/player/PlayerRevive.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/ui/EndScreen.h"
#include "game/ui/ReviveUi.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/ReviveTemplates.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <vector>

using namespace drenchwick;

namespace {

// The real run scene with still, harmless enemies and a hose that does no damage, so only
// the revive's blast hurts anything. Free revives are bought before the scene starts.
class PlayerReviveTest : public test::GameSceneTest {
protected:
    // The order matters: content is loaded, then changed, and only then does the scene start, so
    // its components begin with the changed values. Call this first in a test, since the helpers
    // below use the pointers it fills.
    void Begin(int freeRevives) {
        LoadContent();
        MakeEnemiesInert();
        for (auto& level : content.upgrades.waterHose->m_Levels) {
            level.m_Damage = 0.0f;
        }
        content.upgrades.revive->SetLevel(freeRevives);
        StartScene();
        Player* player = app->ActiveScene().FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        life = player->GetComponent<PlayerLife>();
        revive = player->GetComponent<PlayerRevive>();
        ASSERT_NE(revive, nullptr);
        ASSERT_NE(revive->m_RewardedVideoReviveContent, nullptr) << "the offer is wired";
        controller->OnGameEnded.Add(this, 0, [this](bool success) { ended.push_back(success); });
        PressPlay();
    }

    // Ten times the maximum is fatal from full life as well as from the half life that a revive
    // leaves.
    void Kill() { life->TakeDamage(life->MaxLife() * 10.0f); }
    bool Paused() const { return assets.gamePaused->Value(); }
    bool OfferShown() const { return revive->m_RewardedVideoReviveContent->ActiveInHierarchy(); }
    std::string Seconds() const { return std::string(revive->m_TimeCounterLabel->GetText()); }
    float Bar() const { return revive->m_TimeCounterBar->FillAmount(); }

    // The offset is relative to where the player stands now, so the player must already have been
    // found.
    EnemyBase* PlaceEnemy(const engine::Vec3& offset) {
        engine::GameObject* o =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate("Firespire_Brute"));
        o->GetTransform().SetPosition(life->GetTransform().Position() + offset);
        return o->GetComponent<EnemyBase>();
    }

    PlayerLife* life = nullptr;
    PlayerRevive* revive = nullptr;
    // A list and not a flag, so that a run reported as ended twice can be told from one ended
    // once.
    std::vector<bool> ended;
    engine::test::UiTestDriver driver{*app};
};

} // namespace

TEST_F(PlayerReviveTest, WithoutFreeRevivesTheFirstDeathPausesAndCountsDownFromFive) {
    Begin(0);
    Kill();
    EXPECT_TRUE(life->IsDead());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(Seconds(), "5");
    EXPECT_TRUE(ended.empty()) << "the offer stands between the death and the end";

    Frames(60); // the countdown runs on frame time while the game is paused
    EXPECT_EQ(Seconds(), "4");
    // The bar holds the share of time left: one of five seconds gone leaves 4/5, with a small
    // tolerance for frame steps.
    EXPECT_NEAR(Bar(), 4.0f / 5.0f, 0.01f);
    Frames(180); // the fifth second
    // 60 + 180 frames make 4 s, so the last second has just begun and the offer must still stand.
    EXPECT_EQ(Seconds(), "1");
    EXPECT_TRUE(OfferShown());
    EXPECT_TRUE(ended.empty());
}

// Letting the countdown run out and declining at once end the run alike.
struct Refusal {
    // Used as the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    bool pressGiveUp;
};

class PlayerReviveRefusalTest : public PlayerReviveTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PlayerReviveRefusalTest, EndsTheRunAsLostBeforeTheEndScreenShows) {
    Begin(0);
    Kill();
    // Half a second of countdown passes first, so both refusals meet an offer that is already
    // running.
    Frames(30);
    if (GetParam().pressGiveUp) {
        ASSERT_TRUE(driver.Click("GiveUpButton"));
    } else {
        // With the 30 frames before, this makes 5.5 s, past the end of the five second countdown.
        Frames(300);
        EXPECT_EQ(Seconds(), "0") << "the last step reads 0";
    }
    // The result is reported as soon as the offer is refused; the end screen comes only after the
    // further delay waited out below.
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(revive->IsOfferShowing());

    EndScreen* end = app->ActiveScene().FindObjectOfType<EndScreen>();
    ASSERT_NE(end, nullptr);
    Frames(95); // past the delayed end
    EXPECT_EQ(end->Shown(), end->m_GameOverScreen);
    // Checked again after the delay, so that a second report arriving late would be noticed.
    EXPECT_EQ(ended.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PlayerReviveRefusalTest,
                         ::testing::Values(Refusal{"RunsOut", false}, Refusal{"GiveUp", true}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PlayerReviveTest, PressingReviveRestoresHalfLifeResumesAndBlastsTheEnemiesAround) {
    Begin(0);
    EnemyBase* near = PlaceEnemy(engine::Vec3(1.5f, 0.0f, 0.0f));
    // Six units beyond the radius leave room for the enemy's own size, so the blast cannot touch
    // it.
    EnemyBase* far = PlaceEnemy(engine::Vec3(ReviveTemplates::kBlastRadius + 6.0f, 0.0f, 0.0f));
    Frames(10);
    // Both baselines are read after ten frames, once the enemies have started, so later
    // differences come from what happens after this point.
    const float nearLife = near->Life();
    const float farLife = far->Life();
    Kill();
    Frames(30);
    EXPECT_FLOAT_EQ(near->Life(), nearLife) << "nothing hurts it before the revive";

    engine::Button* button = engine::UiSystem::FindButton(app->ActiveScene(), "ReviveButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(engine::UiSystem::CanClick(*button)) << "the offer is on top and takes the press";
    driver.Click(*button);
    // No frame has passed since the click: the press itself revives the player, resumes the game
    // and hides the offer.
    EXPECT_FALSE(life->IsDead());
    EXPECT_FLOAT_EQ(life->Life(), life->MaxLife() * 0.5f);
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(ended.empty());

    Frames(40); // the blast admits what it touches, then ends after 0.3 s
    EXPECT_LT(near->Life(), nearLife);
    EXPECT_FLOAT_EQ(far->Life(), farLife);
    // 40 frames are about 0.67 s, well past the 0.3 s of the blast, so by now it must have been
    // returned.
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount(ReviveTemplates::kReviveBlast), 1) << "back in the pool";
    EXPECT_TRUE(ended.empty());
}

// With R free revives: deaths 1 to R revive at once, death R + 1 shows the offer, and the
// death after the offer was taken ends the run.
class PlayerReviveSequenceTest : public PlayerReviveTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayerReviveSequenceTest, FreeRevivesFirstThenTheOfferOnceThenTheEnd) {
    const int freeRevives = GetParam();
    Begin(freeRevives);
    ASSERT_FLOAT_EQ(revive->Revives(), static_cast<float>(freeRevives)) << "the shipped levels count revives";
    for (int i = 0; i < freeRevives; ++i) {
        // A free revive acts inside the fatal hit: straight after it the player lives at half
        // life, with no pause and no offer.
        Kill();
        EXPECT_FALSE(life->IsDead()) << "free revive " << i + 1;
        EXPECT_FLOAT_EQ(life->Life(), life->MaxLife() * 0.5f);
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(OfferShown());
        // Half a second, longer than the 0.3 s blast, separates one death from the next.
        Frames(30);
    }
    EXPECT_TRUE(ended.empty());

    Kill();
    EXPECT_TRUE(Paused());
    ASSERT_TRUE(OfferShown());
    Frames(20);
    ASSERT_TRUE(driver.Click("ReviveButton"));
    EXPECT_FALSE(life->IsDead());
    // The counter includes the revive taken from the offer: with two free ones it reads 3 here.
    EXPECT_EQ(revive->m_ReviveCounter, freeRevives + 1);
    Frames(30);

    // This is death number freeRevives + 2. With two free revives, deaths 1 and 2 are free, death
    // 3 gets the offer and death 4 ends the run.
    Kill();
    EXPECT_FALSE(OfferShown()) << "the offer is shown once a run";
    EXPECT_EQ(ended, std::vector<bool>{false});
}

INSTANTIATE_TEST_SUITE_P(FreeRevives, PlayerReviveSequenceTest, ::testing::Values(0, 1, 2));
