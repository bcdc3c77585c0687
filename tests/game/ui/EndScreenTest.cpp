/*
 * Plays runs in the real game scene to their end and checks the screen that follows: the panel for
 * a win or a loss, the totals of coins, kills and civilians, the offer to double the coins, and
 * the strip of chosen upgrades. A run begins with PressPlay and is ended through the controller,
 * after which some frames must pass before a panel shows. Coins count from the start of play, so
 * tests change the wallet on both sides of that call.
 */
#include "game/ui/EndScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/EndScreenUpgradeItem.h"
#include "game/ui/EndScreenUpgradesChosen.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

namespace {

class EndScreenTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        end = app->ActiveScene().FindObjectOfType<EndScreen>();
        ASSERT_NE(end, nullptr);
    }
    void EndRun(bool success) {
        controller->EndGame(success);
        // A win takes longer to reach its panel than a loss: 125 frames are about 2.1 s, 95 about
        // 1.6 s.
        Frames(success ? 125 : 95); // past the delayed end
    }
    // A button that does not exist gives false too, so a false result alone does not prove that
    // the button is there but blocked.
    bool Clickable(const char* name) {
        engine::Button* b = engine::UiSystem::FindButton(app->ActiveScene(), name);
        return b && engine::UiSystem::CanClick(*b);
    }

    // Belongs to the scene built in SetUp. After a button that loads the scene again it refers to
    // the old screen, so look the screen up anew before using it.
    EndScreen* end = nullptr;
    engine::test::UiTestDriver driver{*app};
};

} // namespace

TEST_F(EndScreenTest, ALossShowsTheGameOverPanelAndRetryReloadsTheSameStage) {
    PressPlay();
    EndRun(false);
    ASSERT_NE(end->Shown(), nullptr);
    EXPECT_EQ(end->Shown(), end->m_GameOverScreen);
    EXPECT_FALSE(end->m_VictoryScreen->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Clickable("RetryButton"));
    // Read before the click, because the click itself triggers the load.
    int loads = app->SceneLoadCount();
    ASSERT_TRUE(driver.Click("RetryButton"));
    EXPECT_EQ(app->SceneLoadCount(), loads + 1);
    EXPECT_EQ(assets.currentStageNumber->Value(), 0);
}

TEST_F(EndScreenTest, AWinCountsTheRunsWholeCoinsAndNextStageMovesOn) {
    Wallet::AddCurrency(Currency::COIN, 50.0f);
    PressPlay();
    // Of the 87.6 coins now held only these belong to the run, and they show as 37: the fraction
    // is cut, where rounding would give 38.
    Wallet::AddCurrency(Currency::COIN, 37.6f); // coin values can be fractional
    EndRun(true);
    ASSERT_EQ(end->Shown(), end->m_VictoryScreen);
    EXPECT_EQ(end->CollectedCoins(), 37);
    EXPECT_EQ(std::string(end->m_VictoryScreen->m_CollectedCoinsNumber->GetText()), "37");
    EXPECT_EQ(std::string(end->m_VictoryScreen->m_TotalEnemiesKilledNumber->GetText()),
              std::to_string(spawner->KillCount()));

    ASSERT_TRUE(driver.Click("NextLevelButton"));
    EXPECT_EQ(assets.currentStageNumber->Value(), 1);
    EXPECT_NE(app->ActiveScene().FindObjectOfType<EndScreen>(), end) << "the scene was built again";
}

TEST_F(EndScreenTest, ShopSpendingBeforePlayIsNotTheRuns) {
    Wallet::AddCurrency(Currency::COIN, 500.0f);
    // The frame lets the scene run with 500 coins before they are spent. Counting must start from
    // the 200 left at play; starting from 500 would give 212 - 500 = -288 and not 12.
    Frames(1);
    Wallet::RemoveCurrency(Currency::COIN, 300.0f); // bought in the shop
    PressPlay();
    Wallet::AddCurrency(Currency::COIN, 12.0f);
    EndRun(false);
    EXPECT_EQ(end->CollectedCoins(), 12);
}

TEST_F(EndScreenTest, CoinsDoubleOnceAndTheOfferGoes) {
    PressPlay();
    Wallet::AddCurrency(Currency::COIN, 37.6f);
    EndRun(true);
    EndScreenInfo* panel = end->Shown();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Clickable("DoubleCoinsButton"));
    ASSERT_TRUE(driver.Click("DoubleCoinsButton"));
    // The bonus pays whole coins: 37 on top of 37.6 makes 74.6 in the wallet, while the label
    // shows 2 * 37 = 74.
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 37.6f + 37.0f);
    EXPECT_EQ(std::string(panel->m_CollectedCoinsNumber->GetText()), "74");
    EXPECT_FALSE(panel->m_RewardedVideoContent->ActiveSelf());
    EXPECT_FALSE(panel->m_CurrencyButton->Interactable());
    // Called directly, because the button no longer accepts a click by now.
    end->TryToDoubleCoins(); // a second call pays nothing
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), 37.6f + 37.0f);
}

TEST_F(EndScreenTest, ARunThatEarnedNothingOffersNoDoubling) {
    PressPlay();
    EndRun(false);
    ASSERT_NE(end->Shown(), nullptr);
    EXPECT_EQ(end->CollectedCoins(), 0);
    EXPECT_FALSE(Clickable("DoubleCoinsButton"));
    EXPECT_FALSE(end->Shown()->m_RewardedVideoContent->ActiveSelf());
    EXPECT_TRUE(Clickable("RetryButton")) << "the way on stays";
}

TEST_F(EndScreenTest, RescuedCiviliansAddUpOverTheBuildingsCleared) {
    PressPlay();
    std::vector<EnemyBuilding*> buildings;
    app->ActiveScene().FindObjectsOfType(buildings);
    ASSERT_GE(buildings.size(), 2u) << "the first stage has burning buildings";
    int expected = 0;
    for (int i = 0; i < 2; ++i) {
        // The event is raised by hand in place of clearing the building, so the total must be the
        // sum of these two civilian amounts.
        buildings[static_cast<std::size_t>(i)]->OnRescued.Raise(buildings[static_cast<std::size_t>(i)]);
        expected += buildings[static_cast<std::size_t>(i)]->CivilianAmount();
    }
    EndRun(true);
    EXPECT_EQ(end->RescuedCivilians(), expected);
    EXPECT_EQ(std::string(end->Shown()->m_TotalRescuedCiviliansNumber->GetText()), std::to_string(expected));
}

TEST_F(EndScreenTest, TheStripShowsTheChosenCardsThenStopsScrolling) {
    for (int chosen : {0, 3}) {
        if (chosen > 0) {
            // The scene made by the framework serves the first pass. The second needs a new one
            // without a finished run, so the fixture is taken down and set up again by hand.
            TearDown();
            SetUp();
        }
        PressPlay();
        auto* upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
        for (int i = 0; i < chosen; ++i) {
            // Asks for one card at a time, so the front entry of the panel is the one to press.
            upgrades->ShowUpgrades(content.upgrades.normalOffers, 1);
            Frames(1);
            auto* panel = app->ActiveScene().FindObjectOfType<UpgradeUI>();
            ASSERT_NE(panel, nullptr);
            driver.Click(*panel->ActiveUpgrades.front()->GetComponent<engine::Button>());
            Frames(70); // the panel goes and the game resumes
        }
        ASSERT_EQ(static_cast<int>(upgrades->UpgradesChosen().size()), chosen);
        controller->EndGame(true);
        // Steps singly and stops as soon as the panel shows, because the timing of the strip is
        // measured from there. The fixed wait of EndRun could run past that moment and use up part
        // of it.
        for (int i = 0; i < 200 && !end->Shown(); ++i) {
            Frames(1);
        }
        ASSERT_NE(end->Shown(), nullptr);
        auto* strip = end->Shown()->GetGameObject().GetComponentInChildren<EndScreenUpgradesChosen>();
        ASSERT_NE(strip, nullptr);
        // 0.8 s before the first card, one every 0.2 s, and a second more of scrolling.
        float ends = 0.8f + 0.2f * static_cast<float>(chosen) + 1.0f;
        // Stops about three frames before the expected end, and the six frames below go about
        // three past it. With three cards the end is at 0.8 + 0.6 + 1.0 = 2.4 s, or 144 frames;
        // with none it is at 1.8 s, or 108.
        Frames(static_cast<int>(ends * 60.0f) - 3);
        EXPECT_FALSE(strip->Done()) << chosen;
        Frames(6);
        EXPECT_TRUE(strip->Done()) << chosen;
        std::vector<EndScreenUpgradeItem*> cards;
        end->Shown()->GetGameObject().GetComponentsInChildren(cards);
        EXPECT_EQ(static_cast<int>(cards.size()), chosen);
    }
}
