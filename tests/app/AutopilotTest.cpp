/*
 * Lets the autopilot work the main menu and checks that it deals with the shop and then starts a
 * run. Each test gets its own copy of the game content, which Start can edit as JSON before it
 * opens a session on it. Pilot then ticks frames until the handler that Start registered sets the
 * shared `started` flag. Start has to come first, since app() needs the session it creates.
 */
#include "app/headless/Autopilot.h"
#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/data/Wallet.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace drenchwick;
using namespace drenchwick::app;
namespace fs = std::filesystem;

namespace {

// The menu of the real game, on a phone-sized screen, with the autopilot at the controls.
class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name keeps the tests of one process apart, and the process id keeps processes
        // apart.
        dir = fs::temp_directory_path() /
              ("drenchwick-pilot-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(DRENCHWICK_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }

    // Without `change` the copied content is used as it is. An edit has to be written before the
    // session is made, because the session is given this folder to load from.
    void Start(const std::function<void(nlohmann::json& upgrades)>& change = nullptr) {
        if (change) {
            nlohmann::json doc;
            std::ifstream(dir / "content/upgrades.json") >> doc;
            change(doc);
            // The unnamed stream is destroyed at the end of the statement, so the file is flushed
            // and closed before the session opens.
            std::ofstream(dir / "content/upgrades.json") << doc.dump(2);
        }
        ParseResult parsed = ParseOptions(
            {"--data-dir", (dir / "data").string(), "--content-dir", (dir / "content").string()});
        ASSERT_TRUE(parsed.error.empty());
        session = std::make_unique<GameSession>(parsed.options);
        // The message is evaluated only when the check fails, so front() is not called after a
        // good start.
        ASSERT_TRUE(session->Ok()) << session->Errors().front();
        app().SetScreenSize(engine::Vec2(540.0f, 960.0f));
        app().LoadScene(session->GameSceneIndex());
        app().Tick(1.0f / 60.0f);
        // The handler keeps a pointer to the fixture, which outlives the session that TearDown
        // resets.
        GameScene::FindController(app().ActiveScene())->OnGameStarted.Add(this, 0, [this] {
            started = true;
        });
    }

    // Plays until the run starts, or the frames run out.
    void Pilot(int frames, const std::function<void()>& eachFrame = nullptr) {
        // The hook runs after the tick, so it sees the state that the pilot's input led to in that
        // frame.
        for (int i = 0; i < frames && !started; ++i) {
            pilot.BeforeFrame(app());
            app().Tick(1.0f / 60.0f);
            if (eachFrame) {
                eachFrame();
            }
        }
    }

    engine::Application& app() { return session->App(); }

    fs::path dir;
    std::unique_ptr<GameSession> session;
    Autopilot pilot{Autopilot::Mode::Drag};
    bool started = false;
};

} // namespace

TEST_F(AutopilotTest, ScrollsTheShopToTheRowItWantsThenPlays) {
    Start();
    // Everything is bought but the last row, which the list shows only when scrolled down.
    const std::vector<UpgradeDataPermanentPassive*>& onSale = session->Content().upgrades.shop;
    // The list must be long enough to reach below the screen; `outOfView` confirms later that it
    // did.
    ASSERT_GE(onSale.size(), 8u);
    for (UpgradeDataPermanentPassive* u : onSale) {
        engine::PlayerPrefs::SetInt(u->Name(), u->TopLevel());
    }
    UpgradeDataPermanentPassive* last = onSale.back();
    // Only this row is left with something to buy, so the pilot has to scroll to spend its coins.
    engine::PlayerPrefs::SetInt(last->Name(), 0);
    Wallet::AddCurrency(Currency::COIN, 100000.0f);

    bool outOfView = false;
    // Up to 3600 frames, one minute of game time. The hook looks for one moment when the last row
    // is still unbought and its button cannot be clicked; once seen, the flag stays set. The check
    // for an empty list comes before back(), which needs at least one item.
    Pilot(60 * 60, [&] {
        auto* shop = app().ActiveScene().FindObjectOfType<UIPermanentUpgradesMenu>();
        if (shop && !shop->Items().empty() && !outOfView && last->Level() == 0) {
            engine::Button* buy =
                shop->Items().back()->GetGameObject().GetComponentInChildren<engine::Button>();
            outOfView = buy && !engine::UiSystem::CanClick(*buy);
        }
    });
    EXPECT_TRUE(outOfView) << "the row was in view from the start: this shows nothing";
    EXPECT_EQ(last->Level(), last->TopLevel()) << "it bought every level of the scrolled-to row";
    EXPECT_TRUE(started) << "and then played";
}

TEST_F(AutopilotTest, LeavesAnEmptyShopAndPlays) {
    Start([](nlohmann::json& upgrades) { upgrades["shop"] = nlohmann::json::array(); });
    // With coins in hand, a lack of money cannot be why the pilot leaves the shop.
    Wallet::AddCurrency(Currency::COIN, 1000.0f);
    Pilot(30 * 60);
    EXPECT_TRUE(started) << "the menu never started a run";
}
