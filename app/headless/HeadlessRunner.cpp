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
#include "game/enemies/EnemyBuilding.h"
#include "game/player/PlayerExperience.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace drenchwick::app {
namespace {
constexpr float kStep = 1.0f / 60.0f;
}

int HeadlessRunner::Run() {
    engine::Application& app = m_Session->App();
    app.LoadScene(m_Session->GameSceneIndex());
    app.Tick(kStep); // the scene's first frame: the menu would show now

    GameController* controller = GameScene::FindController(app.ActiveScene());
    if (!controller) {
        std::fprintf(stderr, "error: the game scene has no run controller\n");
        return 1;
    }
    GameAssets assets = GameAssets::From(app.Resources());
    float initialCoins = Wallet::GetCurrency(Currency::COIN);

    bool ended = false;
    bool delayedEnd = false;
    bool won = false;
    bool timedOut = false;
    double endTime = 0.0;
    struct Listener {
        bool* ended;
        bool* delayed;
        bool* won;
    } ears{&ended, &delayedEnd, &won};
    int key = 0;
    controller->OnGameEnded.Add(&ears, key, [&ears, &endTime, controller](bool success) {
        if (!*ears.ended) {
            *ears.ended = true;
            *ears.won = success;
            endTime = controller->RealGameTime();
        }
    });
    controller->OnGamedEndedDelayed.Add(&ears, key, [&ears](bool) { *ears.delayed = true; });

    Autopilot::Mode mode = Autopilot::Mode::Drag;
    Autopilot::Parse(m_Options.autopilot, mode);
    Autopilot pilot(mode);

    controller->StartGame(); // as the menu's play button does
    const int stageNumber = assets.currentStageNumber->Value();

    // A run always ends: the time limit ends it as a timeout, and the delayed end follows.
    const long long maxFrames = static_cast<long long>(std::ceil((m_Options.maxSeconds + 10.0) / kStep));
    for (long long frame = 0; frame < maxFrames && !delayedEnd; ++frame) {
        pilot.BeforeFrame(app);
        app.Tick(kStep);
        if (!ended && controller->RealGameTime() >= m_Options.maxSeconds) {
            timedOut = true;
            controller->EndGame(false);
        }
    }
    if (!delayedEnd) {
        std::fprintf(stderr, "error: the run did not reach its delayed end\n");
        return 1;
    }

    SpawnController* spawner = app.ActiveScene().FindObjectOfType<SpawnController>();
    nlohmann::ordered_json summary; // keys in the documented order
    summary["result"] = won ? "win" : (timedOut ? "timeout" : "loss");
    summary["stage"] = stageNumber + 1;
    PlayerExperience* experience = app.ActiveScene().FindObjectOfType<PlayerExperience>();
    summary["level"] = experience ? experience->LastLevel : 1;
    summary["kills"] = spawner ? spawner->KillCount() : 0;
    summary["fire_kills"] = spawner ? spawner->FireKillCount() : 0;
    int rescued = 0;
    std::vector<EnemyBuilding*> buildings;
    app.ActiveScene().FindObjectsOfType(buildings, true);
    for (EnemyBuilding* b : buildings) {
        rescued += b->GivenReward() ? b->CivilianAmount() : 0;
    }
    summary["rescued"] = rescued;
    summary["coins"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN) - initialCoins);
    summary["waves"] = spawner ? spawner->Wave() : 0;
    summary["seconds"] = std::round(endTime * 100.0) / 100.0;
    if (!won && !timedOut) {
        summary["died_at"] = std::round(endTime * 100.0) / 100.0; // the game time of the death
    }
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace drenchwick::app
