#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/data/Wallet.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "support/GameTestFixture.h"

#include <climits>
#include <functional>
#include <limits>

using namespace drenchwick;

namespace {
class SavedValueBoundsTest : public test::GameTest {};
} // namespace

// A save edited or damaged to extreme values: each saved value is read within the range the
// game uses it in (out of range reads as a fresh one, with a warning) and the game's next step
// on it (one more stage, one more attempt, one more level) neither overflows nor wraps.
TEST_F(SavedValueBoundsTest, ExtremeSavedIntegersReadSafelyAndStepWithoutOverflow) {
    IntSaveVariable stage("Stage");
    stage.SetRange(0, 999'999);
    IntSaveVariable runs("Runs");
    UpgradeDataPermanentPassive life("PermanentLife");
    life.m_Levels.resize(4);
    struct Case {
        const char* key;
        int stored;
        int read;                   // what the game reads
        bool warned;                // a damaged value is said once
        std::function<int()> get;   // the read
        std::function<void()> step; // the game's next write on it
    };
    auto stageStep = [&] { stage.SetValue(stage.Value() + 1); };
    auto runStep = [&] { runs.SetValue(runs.Value() + 1); };
    auto attemptStep = [] { StageCollectionData::AddAttemptsForStage(5); };
    auto attempts = [] { return StageCollectionData::GetAttemptsForStage(5); };
    auto levelStep = [&] {
        if (!life.IsAtMaxLevel()) {
            life.SetLevel(life.Level() + 1);
        }
    };
    const Case cases[] = {
        {"Stage", INT_MAX, 0, true, [&] { return stage.Value(); }, stageStep},
        {"Stage", -1, 0, true, [&] { return stage.Value(); }, stageStep},
        {"Stage", 999'999, 999'999, false, [&] { return stage.Value(); }, stageStep},
        {"Runs", INT_MAX, 0, true, [&] { return runs.Value(); }, runStep},
        {"Runs", IntSaveVariable::kDefaultMax, IntSaveVariable::kDefaultMax, false,
         [&] { return runs.Value(); }, runStep},
        {"ATTEMPTS_KEY_LEVEL5", INT_MAX, 0, true, attempts, attemptStep},
        {"ATTEMPTS_KEY_LEVEL5", INT_MIN, 0, true, attempts, attemptStep},
        {"ATTEMPTS_KEY_LEVEL5", StageCollectionData::kMaxAttempts, StageCollectionData::kMaxAttempts, false,
         attempts, attemptStep},
        {"PermanentLife", INT_MAX, 0, true, [&] { return life.Level(); }, levelStep},
        {"PermanentLife", -5, 0, true, [&] { return life.Level(); }, levelStep},
        {"PermanentLife", 9, 3, false, [&] { return life.Level(); }, levelStep}, // a table made shorter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        prefs.DeleteAll();
        prefs.SetInt(c.key, c.stored);
        engine::LogCapture capture;
        EXPECT_EQ(c.get(), c.read);
        EXPECT_EQ(c.get(), c.read) << "the second read gives the same";
        int warnings = 0;
        for (const auto& line : capture.Lines()) {
            warnings += line.level == engine::LogLevel::Warning && line.text.find(c.key) != std::string::npos;
        }
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        c.step();
        int after = c.get();
        EXPECT_GE(after, c.read) << "a step never wraps below where it started";
        EXPECT_LE(after - c.read, 1);
    }
}

TEST_F(SavedValueBoundsTest, TheWalletStaysFiniteAndWithinItsBound) {
    engine::LogCapture capture;
    prefs.SetFloat("Wallet.COIN", 3e38f);
    EXPECT_EQ(Wallet::GetCurrency(Currency::COIN), 0.0f) << "a balance no player can earn is damage";
    EXPECT_TRUE(capture.ContainsPart("Wallet.COIN"));

    Wallet::AddCurrency(Currency::COIN, Wallet::kMaxBalance / 2.0f);
    Wallet::AddCurrency(Currency::COIN, 3e38f);
    Wallet::AddCurrency(Currency::COIN, 3e38f); // would reach infinity, which a save cannot hold
    EXPECT_EQ(Wallet::GetCurrency(Currency::COIN), Wallet::kMaxBalance);
    Wallet::AddCurrency(Currency::COIN, std::numeric_limits<float>::infinity());
    Wallet::RemoveCurrency(Currency::COIN, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Wallet::GetCurrency(Currency::COIN), Wallet::kMaxBalance);
    EXPECT_TRUE(capture.ContainsPart("[Wallet] Refused"));
    Wallet::RemoveCurrency(Currency::COIN, 64.0f); // a step a float that large can show
    EXPECT_EQ(Wallet::GetCurrency(Currency::COIN), Wallet::kMaxBalance - 64.0f);
}
