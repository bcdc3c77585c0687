/*
 * Checks which upgrade card the autopilot takes from an offer. SetUp opens a game session on a
 * folder of its own and lets the pilot get through the menu until the controller reports a started
 * run. Choose then shows a set of cards, ticks frames until the panel closes and finds the answer
 * by the level that changed. The offers share one session, so a card taken in one case keeps its
 * new level in those after it.
 */
#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/Autopilot.h"
#include "engine/app/Application.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace drenchwick;
using namespace drenchwick::app;

namespace {

// The real game scene, a run started, and the autopilot facing one offer at a time.
class AutopilotCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Its own folder, also when other builds run the same test at once.
        dir = std::filesystem::temp_directory_path() /
              ("drenchwick-autopilot-cards-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier process could otherwise bring its
        // saved progress into this run.
        std::filesystem::remove_all(dir);
        ParseResult parsed = ParseOptions({"--data-dir", dir.string()});
        ASSERT_TRUE(parsed.error.empty());
        session = std::make_unique<GameSession>(parsed.options);
        ASSERT_TRUE(session->Ok());
        app().SetScreenSize(engine::Vec2(540.0f, 960.0f));
        app().LoadScene(session->GameSceneIndex());
        app().Tick(1.0f / 60.0f);
        // It presses play in the menu as it does before every run.
        GameController* controller = GameScene::FindController(app().ActiveScene());
        bool started = false;
        // The handler writes to a local of SetUp, so it has to be removed before SetUp returns.
        controller->OnGameStarted.Add(this, 0, [&started] { started = true; });
        // At 60 ticks a second, 600 frames give the pilot ten seconds of game time to start the
        // run.
        for (int i = 0; i < 600 && !started; ++i) {
            pilot.BeforeFrame(app());
            app().Tick(1.0f / 60.0f);
        }
        controller->OnGameStarted.Remove(this, 0);
        ASSERT_TRUE(started);
        upgrades = app().ActiveScene().FindObjectOfType<UpgradeController>();
        panel = app().ActiveScene().FindObjectOfType<UpgradeUI>(true);
        ASSERT_NE(upgrades, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The session is destroyed while its data folder still exists; only then is the folder
        // deleted.
        session.reset();
        std::filesystem::remove_all(dir);
    }
    engine::Application& app() { return session->App(); }

    // Shows every one of `cards` and lets the autopilot answer; returns what it took.
    UpgradeDataBase* Choose(const std::vector<UpgradeDataBase*>& cards) {
        // Levels are noted before the offer, since the choice shows only as a change from them.
        std::vector<int> before;
        for (UpgradeDataBase* u : cards) {
            before.push_back(u->Level());
        }
        upgrades->ShowUpgrades(cards, static_cast<int>(cards.size()));
        for (int i = 0; i < 300 && panel->IsShowing(); ++i) {
            pilot.BeforeFrame(app());
            app().Tick(1.0f / 60.0f);
        }
        // Returns the first card whose level moved, or null when the 300 frames (five seconds)
        // pass with no level changed.
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i]->Level() != before[i]) {
                return cards[i];
            }
        }
        return nullptr;
    }

    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
    Autopilot pilot{Autopilot::Mode::None};
    // Both pointers lead into the scene the session loaded, so they are of use only until TearDown
    // resets it.
    UpgradeController* upgrades = nullptr;
    UpgradeUI* panel = nullptr;
};

} // namespace

TEST_F(AutopilotCardTest, AWeaponItLacksThenAWeaponItHasThenTheRarest) {
    const UpgradeCatalog& c = session->Content().upgrades;
    UpgradeDataBase* hose = c.waterHose; // owned from the start of the run
    UpgradeDataBase* laser = c.laserEye;
    UpgradeDataBase* bomb = c.nitrogenBomb;
    UpgradeDataBase* common = c.movement.run;
    auto* rare = static_cast<UpgradeDataPassive*>(c.damage.run);
    // The rarity is forced here, so the cases hold whatever rarity the content gives this card.
    rare->m_Rarity = UpgradeDataBase::RarityLevel::RARE;
    // The expected picks rest on these levels: one weapon already owned and two still lacking.
    ASSERT_GE(hose->Level(), 1);
    ASSERT_EQ(laser->Level(), 0);
    ASSERT_EQ(bomb->Level(), 0);

    struct Case {
        std::vector<UpgradeDataBase*> cards;
        UpgradeDataBase* expected;
    };
    // The order matters: each pick raises a level, and the bomb must still be at 0 in the second
    // case. No expected card stands first in its list, so a pilot that took the first card would
    // fail all four.
    const Case cases[] = {
        {{common, rare, laser}, laser},
        {{hose, bomb, rare}, bomb},
        {{rare, hose}, hose}, // a weapon level beats a rare stat
        {{common, rare}, rare},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected->Name());
        EXPECT_EQ(Choose(k.cards), k.expected);
    }
}
