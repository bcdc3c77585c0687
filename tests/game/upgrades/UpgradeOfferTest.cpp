/*
 * Runs upgrade offers through the real game scene, from the weighted draw of candidates to the
 * card that gets picked. The fixture starts a run and makes three passive upgrades; the tests pass
 * them to the controller either through Draw, which returns the picked candidates, or through
 * ShowUpgrades, which opens the panel and holds the game paused until a card is selected. Results
 * are read back from the panel's active cards, the pause variable, the controller's record of
 * choices and the analytics.
 */
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/BoolVariable.h"
#include "game/data/StageData.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "support/GameSceneFixture.h"

#include <map>

using namespace drenchwick;

namespace {

class UpgradeOfferTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        controller->StartGame();
        upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
        panel = app->ActiveScene().FindObjectOfType<UpgradeUI>(true);
        for (const char* name : {"A", "B", "C"}) {
            auto* u = app->Resources().Asset<UpgradeDataPassive>(std::string("Test") + name);
            u->m_Title = name;
            // Three levels make 2 the top level. Later tests set that value to take an upgrade out
            // of the draw.
            u->m_Levels.resize(3);
            mine.push_back(u);
        }
    }

    // The order matters to the tests: index 0 is A, 1 is B and 2 is C. These are plain pointers
    // that nothing here deletes.
    std::vector<UpgradeDataBase*> mine;
    UpgradeController* upgrades = nullptr;
    UpgradeUI* panel = nullptr;
};

} // namespace

TEST_F(UpgradeOfferTest, WeightedDrawsNeverRepeatACandidate) {
    static_cast<UpgradeDataPassive*>(mine[2])->m_ChanceToSort = 2;
    std::map<std::string, int> firsts;
    // The spread of a share near one half over 4000 draws is about 0.008, so the tolerance of 0.03
    // leaves room for chance but not for a wrong weight.
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        std::vector<UpgradeDataBase*> cards = upgrades->Draw(mine, 2);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_NE(cards[0], cards[1]);
        ++firsts[cards[0]->m_Title];
    }
    EXPECT_NEAR(firsts["C"] / static_cast<double>(trials), 0.5, 0.03)
        << "weights 1, 1, 2: the third comes first half the time";
    EXPECT_NEAR(firsts["A"] / static_cast<double>(trials), 0.25, 0.03);
}

TEST_F(UpgradeOfferTest, StageModifiersMaxedAndLockedUpgrades) {
    StageData* stage = controller->CurrentStage();
    // Modifiers add to an upgrade's own chance of 1: A gets 1 - 1 = 0, B gets 1 + 4 = 5, and C has
    // no entry and stays at 1. Of 3000 draws about 2500 go to B and 500 to C. Had the second entry
    // for B counted, the ratio would be above 100.
    stage->m_UpgradeChance = {{mine[0], -1}, {mine[1], 4}, {mine[1], 100}};
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[upgrades->Draw(mine, 1).front()->m_Title];
    }
    // Indexing the map adds a zero for a title that was never drawn, so the comparison also works
    // when A has no entry.
    EXPECT_EQ(seen["A"], 0) << "a modifier of -1 on chance 1 keeps it away";
    EXPECT_NEAR(seen["B"] / static_cast<double>(seen["C"]), 5.0, 0.8)
        << "+4 makes it five times as likely; the later entry is ignored";

    // With the modifiers gone A is back at chance 1, so only the level and the lock can keep a
    // candidate out.
    stage->m_UpgradeChance.clear();
    mine[1]->SetLevel(2); // at its maximum
    mine[2]->m_UnlockedByDefault = false;
    for (int i = 0; i < 200; ++i) {
        // Three cards are asked for but one candidate is left: the draw returns a shorter list
        // instead of repeating A.
        std::vector<UpgradeDataBase*> cards = upgrades->Draw(mine, 3);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards.front(), mine[0]);
    }
}

TEST_F(UpgradeOfferTest, ChoiceRaisesTheLevelRecordsItAndResumes) {
    UpgradeDataBase* chosen = nullptr;
    upgrades->ShowUpgrades({mine[0]}, 2, [&](UpgradeDataBase* u) { chosen = u; });
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_TRUE(assets.gamePaused->Value());
    UpgradeItemUI* card = panel->ActiveUpgrades.front();
    EXPECT_EQ(card->m_Level->GetText(), "LVL 0");
    EXPECT_TRUE(card->m_NewTag->ActiveSelf());
    EXPECT_EQ(card->m_Title->GetText(), "A");
    // Select does everything at once: the callback, the level, the closing of the panel and the
    // end of the pause are all checked with no frame in between.
    card->Select();
    EXPECT_EQ(chosen, mine[0]);
    EXPECT_EQ(mine[0]->Level(), 1);
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(assets.gamePaused->Value());
    ASSERT_EQ(upgrades->UpgradesChosen().size(), 1u);
    // The record keeps the level from before the choice, so it reads 0 although the upgrade is
    // already at 1. The second choice below is recorded as 1 in the same way.
    EXPECT_EQ(upgrades->UpgradesChosen()[0].Level(), 0);
    EXPECT_TRUE(analytics.HasDesign("PowerUps:Showed:PowerUp_A00"));
    EXPECT_TRUE(analytics.HasDesign("PowerUps:Chosen:PowerUp_A00"));

    upgrades->ShowUpgrades({mine[0]});
    EXPECT_EQ(panel->ActiveUpgrades.front()->m_Level->GetText(), "LVL 1");
    EXPECT_FALSE(panel->ActiveUpgrades.front()->m_NewTag->ActiveSelf());
    panel->ActiveUpgrades.front()->Select();
    EXPECT_EQ(upgrades->UpgradesChosen()[1].Level(), 1);
}

TEST_F(UpgradeOfferTest, CardsAreReusedPerRarity) {
    auto* rare = app->Resources().Asset<UpgradeDataPassive>("TestRare");
    rare->m_Rarity = UpgradeDataBase::RarityLevel::RARE;
    rare->m_Levels.resize(3);
    auto* rare2 = app->Resources().Asset<UpgradeDataPassive>("TestRare2");
    rare2->m_Rarity = UpgradeDataBase::RarityLevel::RARE;
    rare2->m_Levels.resize(3);
    // The scene makes the cards of the largest offer of each rarity ahead: offers take those.
    auto& made = panel->UpgradeUIs;
    // The sizes are read through a reference to the panel's own map, so the same checks at the end
    // reveal any card built during the three offers.
    const std::size_t ahead = static_cast<std::size_t>(UpgradeUI::kMostCardsShown);
    EXPECT_EQ(made[UpgradeDataBase::RarityLevel::RARE].size(), ahead);
    EXPECT_EQ(made[UpgradeDataBase::RarityLevel::COMMON].size(), ahead);
    upgrades->ShowUpgrades({mine[0], mine[1]});
    panel->ActiveUpgrades.front()->Select();
    upgrades->ShowUpgrades({rare, rare2});
    ASSERT_EQ(panel->ActiveUpgrades.size(), 2u);
    EXPECT_NE(panel->ActiveUpgrades[0], panel->ActiveUpgrades[1]) << "each card shows one upgrade";
    panel->ActiveUpgrades.front()->Select();
    Frames(1);
    // A mixed offer needs one card of each rarity, and both come from the cards already made.
    upgrades->ShowUpgrades({rare, mine[2]});
    EXPECT_EQ(made[UpgradeDataBase::RarityLevel::RARE].size(), ahead) << "a free card is reused";
    EXPECT_EQ(made[UpgradeDataBase::RarityLevel::COMMON].size(), ahead);
}

TEST_F(UpgradeOfferTest, AnOfferWithNothingToDrawIsSkipped) {
    for (UpgradeDataBase* u : mine) {
        u->SetLevel(2);
    }
    // The capture has to exist before the offer is made, or the line about skipping it would be
    // missed.
    engine::LogCapture capture;
    bool called = false;
    upgrades->ShowUpgrades(mine, 2, [&](UpgradeDataBase*) { called = true; });
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_FALSE(assets.gamePaused->Value()) << "no panel that nothing could close";
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.ContainsPart("skipped"));
}
