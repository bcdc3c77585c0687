#include "app/headless/HeadlessRunner.h"

#include "app/common/GameSession.h"
#include "app/headless/Autopilot.h"
#include "engine/app/Application.h"
#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/EndScreen.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace drenchwick::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kMenuPatience = 120.0;  // seconds the menu and the end screen may take
constexpr int kListenerKey = 0x68656164; // "head"

double Rounded(double seconds) {
    return std::round(seconds * 100.0) / 100.0;
}

} // namespace

int HeadlessRunner::Run() {
    engine::Application& app = m_Session->App();
    Autopilot::Mode mode = Autopilot::Mode::Drag;
    Autopilot::Parse(m_Options.autopilot, mode);
    Autopilot pilot(mode);

    app.LoadScene(m_Session->GameSceneIndex());
    app.Tick(kStep); // the scene's first frame: the menu shows
    for (int run = 1; run <= m_Options.runs; ++run) {
        nlohmann::ordered_json summary;
        if (!PlayOne(app, pilot, summary)) {
            return 1;
        }
        std::printf("%s\n", summary.dump().c_str());
        std::fflush(stdout);
        if (run < m_Options.runs && !WaitForReload(app, pilot, app.SceneLoadCount())) {
            return 1;
        }
    }
    return 0;
}

bool HeadlessRunner::PlayOne(engine::Application& app, Autopilot& pilot, nlohmann::ordered_json& summary) {
    GameController* controller = GameScene::FindController(app.ActiveScene());
    if (!controller) {
        std::fprintf(stderr, "error: the game scene has no run controller\n");
        return false;
    }
    GameAssets assets = GameAssets::From(app.Resources());

    struct State {
        bool started = false;
        bool ended = false;
        bool delayedEnd = false;
        bool won = false;
        double endTime = 0.0;
        float initialCoins = 0.0f;
    } st;
    controller->OnGameStarted.Add(&st, kListenerKey, [&st] {
        st.started = true;
        st.initialCoins = Wallet::GetCurrency(Currency::COIN); // after the menu's shopping
    });
    controller->OnGameEnded.Add(&st, kListenerKey, [&st, controller](bool success) {
        if (!st.ended) {
            st.ended = true;
            st.won = success;
            st.endTime = controller->RealGameTime();
        }
    });
    controller->OnGamedEndedDelayed.Add(&st, kListenerKey, [&st](bool) { st.delayedEnd = true; });
    auto forget = [&] {
        controller->OnGameStarted.Remove(&st, kListenerKey);
        controller->OnGameEnded.Remove(&st, kListenerKey);
        controller->OnGamedEndedDelayed.Remove(&st, kListenerKey);
    };

    pilot.SetLeaveEndScreen(false);
    const long long menuFrames = static_cast<long long>(std::ceil(kMenuPatience / kStep));
    for (long long frame = 0; frame < menuFrames && !st.started; ++frame) {
        pilot.BeforeFrame(app);
        app.Tick(kStep);
    }
    if (!st.started) {
        forget();
        std::fprintf(stderr, "error: the menu never started a run\n");
        return false;
    }
    const int stageNumber = assets.currentStageNumber->Value();

    // A run always ends: the time limit ends it as a timeout, and the delayed end follows.
    bool timedOut = false;
    const long long maxFrames = static_cast<long long>(std::ceil((m_Options.maxSeconds + 10.0) / kStep));
    for (long long frame = 0; frame < maxFrames && !st.delayedEnd; ++frame) {
        pilot.BeforeFrame(app);
        app.Tick(kStep);
        if (!st.ended && controller->RealGameTime() >= m_Options.maxSeconds) {
            timedOut = true;
            controller->EndGame(false);
        }
    }
    forget();
    if (!st.delayedEnd) {
        std::fprintf(stderr, "error: the run did not reach its delayed end\n");
        return false;
    }

    engine::Scene& scene = app.ActiveScene();
    SpawnController* spawner = scene.FindObjectOfType<SpawnController>();
    EndScreen* end = scene.FindObjectOfType<EndScreen>();
    PlayerExperience* experience = scene.FindObjectOfType<PlayerExperience>();
    // Keys in the documented order.
    summary["result"] = st.won ? "win" : (timedOut ? "timeout" : "loss");
    summary["stage"] = stageNumber + 1;
    summary["level"] = experience ? experience->LastLevel : 1;
    summary["kills"] = spawner ? spawner->KillCount() : 0;
    summary["fire_kills"] = spawner ? spawner->FireKillCount() : 0;
    summary["rescued"] = end ? end->RescuedCivilians() : 0;
    summary["coins"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN) - st.initialCoins);
    summary["waves"] = spawner ? spawner->Wave() : 0;
    summary["seconds"] = Rounded(st.endTime);
    if (!st.won && !timedOut) {
        summary["died_at"] = Rounded(st.endTime); // the game time of the death
    }
    summary["wallet"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN));
    // The weapons the run ended with, by their content names, with their levels.
    nlohmann::ordered_json weapons = nlohmann::ordered_json::object();
    const UpgradeCatalog& u = m_Session->Content().upgrades;
    for (const UpgradeDataBase* w : std::initializer_list<const UpgradeDataBase*>{
             u.waterHose, u.laserEye, u.nitrogenBomb, u.fairies, u.sprinkler, u.tsunami, u.bubble}) {
        if (w && w->Level() > 0) {
            weapons[w->Name()] = w->Level();
        }
    }
    summary["weapons"] = std::move(weapons);
    return true;
}

bool HeadlessRunner::WaitForReload(engine::Application& app, Autopilot& pilot, int loadsBefore) {
    pilot.SetLeaveEndScreen(true);
    const long long frames = static_cast<long long>(std::ceil(kMenuPatience / kStep));
    for (long long frame = 0; frame < frames && app.SceneLoadCount() == loadsBefore; ++frame) {
        pilot.BeforeFrame(app);
        app.Tick(kStep);
    }
    if (app.SceneLoadCount() == loadsBefore) {
        std::fprintf(stderr, "error: the end screen never led to the next run\n");
        return false;
    }
    return true;
}

} // namespace drenchwick::app
