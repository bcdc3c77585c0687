/*
 * Runs the bars and counters of the in-game display against a loaded scene with inert enemies.
 * Tests change the data behind a display, such as a boss's life, the experience value, the wallet
 * or the stage clock, and then read the fill amounts, labels and active flags. Some displays
 * answer within the call that changes the data and others on the next frame, which is why only
 * some checks step time first. Content and assets have to be edited before StartScene, and the
 * scene started before a run or a display lookup.
 */
#include "engine/render/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/SpawnData.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/data/Wallet.h"
#include "game/ui/UIBossLife.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UIStageProgression.h"
#include "support/HudFixture.h"

#include <string>
#include <vector>

using namespace drenchwick;

namespace {

class HudBarsTest : public test::HudTest {
protected:
    // Stops short of StartScene so that a test can still change enemy lives, the stored stage or
    // the spawn data that the scene starts from.
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
    }
};

// [SECTION] The bosses' life

TEST_F(HudBarsTest, BossBarStaysHiddenWithoutABossAndShowsFullAtTheFirst) {
    StartScene();
    StartPausedRun();
    UIBossLife* bar = Hud<UIBossLife>();
    ASSERT_NE(bar, nullptr);
    // Two ordinary enemies make a wave with no boss in it, which must leave the bar hidden.
    for (float x : {-25.0f, 25.0f}) {
        ASSERT_NE(Spawn(EnemyName::Firespire, engine::Vec3(x, 0.0f, 0.0f)), nullptr);
    }
    Frames(2);
    EXPECT_FALSE(bar->GetGameObject().ActiveSelf()) << "a wave without a boss";

    EnemyBase* boss = Spawn(EnemyName::Firespire_Boss, engine::Vec3(0.0f, 0.0f, 25.0f));
    ASSERT_NE(boss, nullptr);
    Frames(1);
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->m_Fill->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar->m_Backfill->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar->TotalBossLife(), boss->MaxLife());
}

// With lives of 1000 and 500 the shared total is 1500. A hit of 300 leaves 1200, so the front
// layer reads 1200 / 1500 = 0.8 at once while the back layer stays full until its delay is over.
TEST_F(HudBarsTest, TwoBossesShareOneBarWhoseBackLayerFollowsAfterADelay) {
    content.enemies[EnemyNameText(EnemyName::Firespire_Boss)].life = 1000.0f;
    content.enemies[EnemyNameText(EnemyName::Firespire_Boss_Weak)].life = 500.0f;
    StartScene();
    StartPausedRun();
    UIBossLife* bar = Hud<UIBossLife>();
    EnemyBase* big = Spawn(EnemyName::Firespire_Boss, engine::Vec3(25.0f, 0.0f, 0.0f));
    EnemyBase* small = Spawn(EnemyName::Firespire_Boss_Weak, engine::Vec3(-25.0f, 0.0f, 0.0f));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // Confirms that the life written into the content reached the spawned boss; the fractions
    // below depend on it.
    ASSERT_FLOAT_EQ(big->MaxLife(), 1000.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->TotalBossLife(), 1500.0f);

    big->TakeDamage(300.0f);
    EXPECT_NEAR(bar->m_Fill->FillAmount(), 0.8f, 1e-5f) << "the front layer jumps";
    EXPECT_FLOAT_EQ(bar->m_Backfill->FillAmount(), 1.0f);
    // The three waits sample the back layer at about 0.15, 0.30 and 0.45 seconds: inside the
    // delay, midway through the ease, and after its end at 0.4.
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(bar->m_Backfill->FillAmount(), 1.0f) << "the back layer waits 0.2 s";
    Seconds(0.15f);
    EXPECT_LT(bar->m_Backfill->FillAmount(), 1.0f) << "then eases";
    EXPECT_GT(bar->m_Backfill->FillAmount(), 0.8f);
    Seconds(0.15f);
    EXPECT_NEAR(bar->m_Backfill->FillAmount(), 0.8f, 1e-5f) << "and arrives 0.2 s later";

    small->TakeDamage(100.0f);
    EXPECT_NEAR(bar->m_Fill->FillAmount(), 1100.0f / 1500.0f, 1e-5f) << "a hit on any boss moves it";
    // Far more damage than the life left. The big boss must count as zero and not as a negative
    // amount, so the 400 left to the small one gives 400 / 1500.
    big->TakeDamage(1e9f);
    EXPECT_NEAR(bar->m_Fill->FillAmount(), 400.0f / 1500.0f, 1e-5f)
        << "a dead boss still counts in the total";
    EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
}

// [SECTION] Experience and level

class ExperienceBarTest : public HudBarsTest {
protected:
    // Starts the scene and the run for each test, then keeps the bar and its table, so the tests
    // only need to set the experience.
    void SetUp() override {
        HudBarsTest::SetUp();
        StartScene();
        StartPausedRun(); // the display shows with the run
        bar = Hud<UIPlayerExperience>();
        ASSERT_NE(bar, nullptr);
        table = bar->m_ExperienceTable;
        ASSERT_NE(table, nullptr);
        // At(2, ...) reads the entries at index 1 and 2, so the table needs three.
        ASSERT_GE(table->m_Level.size(), 3u);
    }

    // Experience at `fraction` of the way through level `level` (1-based).
    float At(int level, float fraction) const {
        // A level runs from the entry at level - 1 to the one at level: At(1, 0.5f) is halfway
        // between the first two entries. The level must be at least 1 and below the table's size,
        // as neither index is checked.
        float from = static_cast<float>(table->m_Level[static_cast<std::size_t>(level - 1)]);
        float to = static_cast<float>(table->m_Level[static_cast<std::size_t>(level)]);
        return from + (to - from) * fraction;
    }

    // The bar reacts within this call; the tests read the back layer and the label straight
    // afterwards, with no frame between.
    void SetExperience(float value) { assets.playerExperience->SetValue(value); }
    float Front() const { return bar->m_Fill->FillAmount(); }
    float Back() const { return bar->m_BackFill->FillAmount(); }
    std::string Label() const { return bar->m_LevelLabel->GetText(); }

    UIPlayerExperience* bar = nullptr;
    ExperienceTable* table = nullptr;
};

// The layers act the other way round from the boss bar: here the back one jumps to the new value
// and the front one follows. The front is sampled midway at 0.2 seconds and again at 0.45, past
// the end of its 0.4 second slide.
TEST_F(ExperienceBarTest, BackLayerJumpsAndFrontLayerEasesOverPointFourSeconds) {
    EXPECT_EQ(Label(), "LEVEL 1");
    EXPECT_FLOAT_EQ(Front(), 0.0f);
    EXPECT_FLOAT_EQ(Back(), 0.0f);

    SetExperience(At(1, 0.5f));
    EXPECT_NEAR(Back(), 0.5f, 1e-5f);
    EXPECT_LT(Front(), 0.05f);
    Seconds(0.2f);
    EXPECT_GT(Front(), 0.05f);
    EXPECT_LT(Front(), 0.45f);
    Seconds(0.25f);
    EXPECT_NEAR(Front(), 0.5f, 1e-5f);
    EXPECT_EQ(Label(), "LEVEL 1");
}

TEST_F(ExperienceBarTest, ALevelUpDropsTheBackLayerAndSlidesTheFrontDownToIt) {
    SetExperience(At(1, 0.9f));
    // Lets the first slide finish, so that the level-up starts from a front layer at 0.9 exactly
    // and not from somewhere on the way.
    Seconds(0.5f);
    ASSERT_NEAR(Front(), 0.9f, 1e-5f);

    // One tenth into level 2 is lower on the bar than 0.9 of level 1, so the front layer has to
    // slide down from 0.9 to 0.1 and not fill up first.
    SetExperience(At(2, 0.1f));
    EXPECT_EQ(Label(), "LEVEL 2");
    EXPECT_NEAR(Back(), 0.1f, 1e-5f);
    EXPECT_GT(Front(), 0.85f);
    EXPECT_TRUE(bar->m_LevelUpFeedback->IsPlaying());
    Seconds(0.2f);
    EXPECT_GT(Front(), 0.15f);
    EXPECT_LT(Front(), 0.85f);
    Seconds(0.25f);
    EXPECT_NEAR(Front(), 0.1f, 1e-5f);
}

TEST_F(ExperienceBarTest, TheTopLevelShowsMaxWithBothLayersFullAndStaysSo) {
    SetExperience(At(1, 0.5f)); // a slide toward one half is under way
    SetExperience(static_cast<float>(table->m_Level.back()));
    EXPECT_EQ(Label(), "LEVEL MAX");
    EXPECT_FLOAT_EQ(Front(), 1.0f);
    EXPECT_FLOAT_EQ(Back(), 1.0f);
    // Longer than the 0.4 second slide. If the slide toward one half were still running, it would
    // pull the front layer away from full in this time.
    Seconds(0.6f);
    EXPECT_EQ(Label(), "LEVEL MAX");
    EXPECT_FLOAT_EQ(Front(), 1.0f);
    EXPECT_FLOAT_EQ(Back(), 1.0f);
}

// [SECTION] Coins

TEST_F(HudBarsTest, CoinCounterShowsWholeCoinsInAtLeastFourDigits) {
    StartScene();
    UICoin* coins = Hud<UICoin>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->m_Label->GetText(), "0000");
    struct Case {
        float balance;
        const char* shown;
    };
    for (const Case& c :
         std::vector<Case>{{7.0f, "0007"}, {7.9f, "0007"}, {120.0f, "0120"}, {12345.0f, "12345"}}) {
        // Takes away the exact balance first, so each case starts from zero. The fraction is cut
        // and not rounded (7.9 shows 0007), and a fifth digit widens the text.
        Wallet::RemoveCurrency(Currency::COIN, Wallet::GetCurrency(Currency::COIN));
        Wallet::AddCurrency(Currency::COIN, c.balance);
        EXPECT_EQ(coins->m_Label->GetText(), c.shown) << c.balance;
    }
    // Leaves 7 of the 12345, so that AddCoins(5) must bring the wallet itself to 12 and not just
    // the label.
    Wallet::RemoveCurrency(Currency::COIN, Wallet::GetCurrency(Currency::COIN) - 7.0f);
    coins->AddCoins(5);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 12.0f);
    EXPECT_EQ(coins->m_Label->GetText(), "0012");
}

// [SECTION] Stage progress

struct StageCase {
    int storedStage; // as saved: counts from 0
    const char* label;
};

// Uses WithParamInterface because the fixture already derives from a gtest Test; TestWithParam
// would bring in a second one.
class StageProgressTest : public HudBarsTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageProgressTest, NamesTheStageAndFollowsItsClockUntilTimeRunsOut) {
    // Set before the scene starts. The label counts from 1, so a stored 2 shows as STAGE 3.
    assets.currentStageNumber->SetValue(GetParam().storedStage);
    StartScene();
    StartPausedRun();
    UIStageProgression* progress = Hud<UIStageProgression>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->m_StageLabel->GetText(), GetParam().label);
    float total = spawner->TotalStageTime();
    ASSERT_GT(total, 0.0f);
    EXPECT_FLOAT_EQ(progress->TotalGameTime(), total);
    EXPECT_TRUE(progress->GetGameObject().ActiveSelf());

    spawner->SetGameTime(total * 0.25f);
    Frames(1);
    EXPECT_NEAR(progress->m_Fill->FillAmount(), 0.25f, 1e-5f);
    spawner->SetGameTime(total);
    Frames(1);
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf());
    // Winding the clock back to zero must not bring the bar back: hiding lasts, and is not worked
    // out again from the time each frame.
    spawner->SetGameTime(0.0f);
    Frames(1);
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf()) << "hidden for the rest of the run";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageProgressTest,
                         ::testing::Values(StageCase{0, "STAGE 1"}, StageCase{2, "STAGE 3"}));

TEST_F(HudBarsTest, AStageWithNoTimeHidesItsProgressOnTheFirstFrame) {
    // With no spawn entries the stage's total time is zero, so there is no span to show progress
    // over.
    assets.stageCollection->GetStage(0)->GetSpawnData()->m_SpawnInfos.clear();
    StartScene();
    StartPausedRun();
    UIStageProgression* progress = Hud<UIStageProgression>();
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->TotalGameTime(), 0.0f);
    EXPECT_FALSE(progress->GetGameObject().ActiveSelf());
}

} // namespace
