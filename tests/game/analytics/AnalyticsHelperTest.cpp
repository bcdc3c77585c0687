/*
 * Checks the exact texts the analytics helper sends and the log lines it adds in debug mode. The
 * first test runs a table of calls, emptying the fixture's recorder before each one. The second
 * looks at the progression event with the switch off, then at the log with it on.
 */
#include "game/analytics/AnalyticsHelper.h"
#include "engine/core/Log.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;
using com::qelm::drenchwick::analytics::AnalyticsHelper;

namespace {
class AnalyticsHelperTest : public test::GameTest {};
} // namespace

TEST_F(AnalyticsHelperTest, DesignEventTexts) {
    struct Case {
        // A plain function pointer takes only lambdas without captures, so each row writes its
        // arguments out in its body.
        void (*send)();
        std::vector<std::string> texts;
    };
    // Level numbers are padded to three digits and waves to two: level 12, wave 5 gives
    // Level012:WaveStarted05.
    const Case cases[] = {
        {[] { AnalyticsHelper::LevelFinished(128, 3); }, {"RunFinished128:Level003"}},
        {[] { AnalyticsHelper::LevelFinished(1000, 3); }, {"RunFinished1000:Level003"}},
        {[] { AnalyticsHelper::WaveStarted(12, 5); }, {"Level012:WaveStarted05"}},
        {[] { AnalyticsHelper::WaveInfinityStarted(12, 1); }, {"Level012:WaveInifinityStarted01"}},
        {[] { AnalyticsHelper::CharacterLevelUp(1, 4, "Hose", 2); },
         {"Level001:CharacterLevel04:PowerUp_Hose02"}},
        {[] { AnalyticsHelper::Rescued(2, "Speed", 0); }, {"Level002:Rescue:PowerUp_Speed00"}},
        {[] {
             // One event goes out per option, in the order given, and an empty list sends none.
             AnalyticsHelper::PowerUpOptions({{"A", 0}, {"B", 11}});
         },
         {"PowerUps:Showed:PowerUp_A00", "PowerUps:Showed:PowerUp_B11"}},
        {[] { AnalyticsHelper::PowerUpOptions({}); }, {}},
        {[] { AnalyticsHelper::PowerUpChosen("A", 1); }, {"PowerUps:Chosen:PowerUp_A01"}},
        {[] { AnalyticsHelper::PermanentUpgradePurchased("Life", 0, 4); },
         {"Upgrades:Purchased:Life00", "Upgrades:ByOrder:Option04:Life00"}},
    };
    for (const Case& c : cases) {
        analytics.Clear();
        c.send();
        EXPECT_EQ(analytics.DesignTexts(), c.texts);
    }
}

TEST_F(AnalyticsHelperTest, ProgressionSendsTheLevelAloneAndDebugLinesOnlyWhenSwitchedOn) {
    engine::LogCapture capture;
    AnalyticsHelper::LevelStarted(7, 3);
    EXPECT_TRUE(capture.Lines().empty()) << "no log with the switch off";
    ASSERT_EQ(analytics.Entries().size(), 1u);
    // The attempt number, 3, is not in the event; it appears only in the log line.
    EXPECT_EQ(analytics.Entries()[0].text, "007");
    EXPECT_EQ(analytics.Entries()[0].status, engine::ProgressionStatus::Start);

    AnalyticsHelper::s_Debug = true;
    AnalyticsHelper::LevelStarted(7, 3);
    AnalyticsHelper::LevelFailed(1, 12);
    AnalyticsHelper::PermanentUpgradePurchased("Life", 0, 4);
    EXPECT_TRUE(capture.Contains("[ANALYTICS] LevelStarted:Level007:Attempt03"));
    EXPECT_TRUE(capture.Contains("[ANALYTICS] LevelFailed:Level001:Attempt12"));
    ASSERT_GE(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[2].text, "[ANALYTICS] Upgrades:Purchased:Life00");
    EXPECT_EQ(capture.Lines()[3].text, "[ANALYTICS] Upgrades:ByOrder:Option04:Life00");
}
