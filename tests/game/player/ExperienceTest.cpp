/*
 * Checks the path from experience gained to upgrades offered: the table turns an amount into a
 * level, a change of the player's experience raises level-ups, and each level-up asks for an offer
 * on the upgrade panel. The table is tested alone with small thresholds, the rest in a started
 * run. There the tests add experience through the shared variable or an enemy's giver and pick
 * upgrades from the panel. Offers show one at a time and pause the game, so one must be chosen
 * before the next can appear.
 */
#include "game/data/BoolVariable.h"
#include "game/data/ExperienceTable.h"
#include "game/data/FloatVariable.h"
#include "game/data/StageData.h"
#include "game/player/ExperienceGiver.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

// The level is the number of thresholds at or below the experience, so 9.9 is level 1, exactly 10
// is level 2, and 1000 stays at 4, the size of the table. For 17 the thresholds around it are 10
// and 25, and the relative experience is 17 - 10 = 7, an amount and not a fraction.
TEST(ExperienceTableTest, LevelsAreTheThresholdsReached) {
    ExperienceTable t("T");
    t.m_Level = {0, 10, 25, 45};
    struct Case {
        float experience;
        int level;
    };
    for (Case c : {Case{0, 1}, Case{9.9f, 1}, Case{10, 2}, Case{44, 3}, Case{45, 4}, Case{1000, 4}}) {
        EXPECT_EQ(t.GetCurrentLevel(c.experience), c.level) << c.experience;
    }
    EXPECT_EQ(t.GetNextLevelExperience(17), 25);
    EXPECT_EQ(t.GetCurrentLevelExperience(17), 10);
    EXPECT_FLOAT_EQ(t.GetRelativeExperience(17), 7.0f);
    EXPECT_FALSE(t.IsAtMaxLevel(44));
    EXPECT_TRUE(t.IsAtMaxLevel(45));
}

namespace {

class PlayerExperienceTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        experience = app->ActiveScene().FindObjectOfType<PlayerExperience>();
        upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
        panel = app->ActiveScene().FindObjectOfType<UpgradeUI>(true);
        ASSERT_NE(experience, nullptr);
        // Subscribed before the run starts, so no level-up of the run is missed.
        experience->OnLevelUp.Add(this, 0, [this] { ++levelUps; });
        controller->StartGame();
        Frames(1);
    }

    // Level-ups follow within this call: the tests read their count right after it, without
    // stepping a frame.
    void Gain(float amount) { assets.playerExperience->SetValue(assets.playerExperience->Value() + amount); }
    void Choose() {
        ASSERT_TRUE(panel->IsShowing());
        panel->ActiveUpgrades.front()->Select();
    }

    PlayerExperience* experience = nullptr;
    UpgradeController* upgrades = nullptr;
    UpgradeUI* panel = nullptr;
    int levelUps = 0;
};

} // namespace

TEST_F(PlayerExperienceTest, AGainAcrossThreeThresholdsQueuesThreeOffers) {
    EXPECT_EQ(experience->LastLevel, 1);
    const auto& levels = app->Resources().FindAsset<ExperienceTable>("ExperienceTable")->m_Level;
    // Level n begins at index n - 1, so index 3 is the start of level 4. Going there from level 1
    // crosses three thresholds: one offer is shown and two wait in the queue.
    Gain(static_cast<float>(levels[3])); // straight to level 4
    EXPECT_EQ(levelUps, 3);
    EXPECT_EQ(experience->LastLevel, 4);
    EXPECT_TRUE(assets.gamePaused->Value()) << "the first offer shows at once and pauses";
    EXPECT_EQ(upgrades->QueuedOffers(), 2);

    Choose();
    EXPECT_FALSE(assets.gamePaused->Value());
    Frames(59);
    EXPECT_FALSE(panel->IsShowing()) << "the game runs for a second between offers";
    Frames(2);
    EXPECT_TRUE(panel->IsShowing());
    bool levelUpReported = false;
    for (const std::string& t : analytics.DesignTexts()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The level reported must be 02 although the player has already reached 4.
        levelUpReported |= t.rfind("Level001:CharacterLevel02:PowerUp_", 0) == 0;
    }
    EXPECT_TRUE(levelUpReported) << "the first choice reports the level it belongs to";
}

TEST_F(PlayerExperienceTest, ExactlyOnAThresholdCountsAndChecksCanStop) {
    const auto& levels = app->Resources().FindAsset<ExperienceTable>("ExperienceTable")->m_Level;
    Gain(static_cast<float>(levels[1]) - 0.01f);
    EXPECT_EQ(levelUps, 0);
    Gain(0.01f);
    EXPECT_EQ(levelUps, 1);
    // Takes the open offer off the screen first; otherwise the last check would see the old panel
    // and not the lack of a new one.
    Choose();
    experience->StopChecks();
    Gain(1000.0f);
    EXPECT_EQ(levelUps, 1) << "no offers once the boss end stopped the checks";
    EXPECT_FALSE(panel->IsShowing());
}

TEST_F(PlayerExperienceTest, ExperienceOfAKillFollowsUpgradesAndTheStageRate) {
    // 10 × (1.1 + 1.2 − 1) × rate, through an enemy's giver.
    UpgradeDataPassive* run = content.upgrades.experience.run;
    run->m_Levels[1].m_Value = 1.1f;
    run->SetLevel(1);
    // Read from the stage, so the expected gain follows whatever rate the stage has.
    float rate = controller->CurrentStage()->ExperienceRate();
    engine::GameObject* fire = app->Instantiate(app->Resources().LoadTemplate("Firespire"));
    auto* giver = fire->GetComponent<ExperienceGiver>();
    ASSERT_NE(giver, nullptr);
    float before = assets.playerExperience->Value();
    giver->GiveExperience(10.0f);
    EXPECT_NEAR(assets.playerExperience->Value() - before, 10.0f * 1.1f * rate, 1e-4f);
}
