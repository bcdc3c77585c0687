#include "app/headless/HeadlessRunner.h"

#include "app/common/GameSession.h"
#include "app/common/LabRun.h"
#include "app/common/RunReport.h"
#include "app/headless/Autopilot.h"
#include "app/replay/InputRecorder.h"
#include "app/replay/InputReplay.h"
#include "engine/app/Application.h"
#include "engine/resources/Template.h"
#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameScene.h"
#include "game/core/SpawnController.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBase.h"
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
#include <glm/geometric.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace drenchwick::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kMenuPatience = 120.0;  // seconds the menu and the end screen may take
constexpr int kListenerKey = 0x68656164; // "head"

double Rounded(double seconds) {
    return std::round(seconds * 100.0) / 100.0;
}

// The kind (template name) of the enemy in play nearest the firefighter, or "nothing".
std::string NearestEnemyKind(engine::Application& app) {
    engine::Scene& scene = app.ActiveScene();
    SpawnController* spawner = scene.FindObjectOfType<SpawnController>();
    std::optional<engine::Vec3> player = RunReport::PlayerPosition(app);
    if (!spawner || !player) {
        return "nothing";
    }
    const engine::TemplateEntry* nearest = nullptr;
    float best = 0.0f;
    for (EnemyBase* enemy : spawner->EnemiesInGame()) {
        const engine::TemplateEntry* kind = enemy->GetGameObject().Template();
        float d = glm::length(enemy->GetTransform().Position() - *player);
        if (kind && (!nearest || d < best)) {
            nearest = kind;
            best = d;
        }
    }
    if (!nearest) {
        return "nothing";
    }
    std::size_t slash = nearest->path.find_last_of('/');
    return slash == std::string::npos ? nearest->path : nearest->path.substr(slash + 1);
}

} // namespace

int HeadlessRunner::Run() {
    if (!m_Session->SaveProblem().empty()) {
        // A run whose progress is lost is worth nothing to a script: say so before playing.
        std::fprintf(stderr, "drenchwick: %s; nothing was played\n", m_Session->SaveProblem().c_str());
        return 1;
    }
    engine::Application& app = m_Session->App();
    if (m_Options.scene == "lab") {
        return RunLab(app);
    }
    Autopilot::Mode mode = Autopilot::Mode::Drag;
    Autopilot::Parse(m_Options.autopilot, mode);
    Autopilot pilot(mode);

    if (m_Replay) {
        app.SetScreenSize({m_Replay->Header().width, m_Replay->Header().height});
    }
    app.LoadScene(m_Session->StartSceneIndex());
    Step(app, nullptr); // the scene's first frame: the menu shows
    for (int run = 1; run <= m_Options.runs; ++run) {
        nlohmann::ordered_json summary;
        if (!PlayOne(app, pilot, summary)) {
            return 1;
        }
        if (m_Sink) {
            m_Sink(summary);
        } else {
            std::printf("%s\n", summary.dump().c_str());
            std::fflush(stdout);
        }
        if (run < m_Options.runs && !WaitForReload(app, pilot, app.SceneLoadCount())) {
            return 1;
        }
    }
    if (!m_Session->FinishSaving() || !m_Session->ProgressSaved()) {
        // Said in the log when it happened; the exit code must not call the runs a success.
        std::fprintf(stderr,
                     "drenchwick: progress could not be saved to %s; what these runs earned is lost\n",
                     m_Session->PreferencesPath().c_str());
        return 1;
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
        bool timedOut = false;
        std::string diedNear; // the enemy kind nearest the firefighter when the life ran out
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
    controller->OnGameEnded.Add(&st, kListenerKey, [&st, &app, controller](bool success) {
        if (!st.ended) {
            st.ended = true;
            st.won = success;
            st.endTime = controller->RealGameTime();
            if (!success && !st.timedOut) {
                st.diedNear = NearestEnemyKind(app);
            }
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
        Step(app, &pilot);
    }
    if (!st.started) {
        forget();
        std::fprintf(stderr, "error: the menu never started a run\n");
        return false;
    }
    const int stageNumber = assets.currentStageNumber->Value();

    // A run always ends: the time limit ends it as a timeout, and the delayed end follows.
    const long long maxFrames = static_cast<long long>(std::ceil((m_Options.maxSeconds + 10.0) / kStep));
    for (long long frame = 0; frame < maxFrames && !st.delayedEnd; ++frame) {
        Step(app, &pilot);
        if (!st.ended && controller->RealGameTime() >= m_Options.maxSeconds) {
            st.timedOut = true;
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
    summary["result"] = st.won ? "win" : (st.timedOut ? "timeout" : "loss");
    summary["stage"] = stageNumber + 1;
    summary["level"] = experience ? experience->LastLevel : 1;
    summary["kills"] = spawner ? spawner->KillCount() : 0;
    summary["fire_kills"] = spawner ? spawner->FireKillCount() : 0;
    summary["rescued"] = end ? end->RescuedCivilians() : 0;
    summary["coins"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN) - st.initialCoins);
    summary["waves"] = spawner ? spawner->Wave() : 0;
    summary["seconds"] = Rounded(st.endTime);
    if (!st.won && !st.timedOut) {
        summary["died_at"] = Rounded(st.endTime); // the game time of the death
        summary["died_near"] = st.diedNear;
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

int HeadlessRunner::RunLab(engine::Application& app) {
    ClickScript script;
    std::string error;
    if (!LabRun::LoadClicks(m_Options, script, error)) {
        std::fprintf(stderr, "drenchwick: %s\n", error.c_str());
        return 2;
    }
    // The clicks are pixels of the --size screen.
    app.SetScreenSize(
        engine::Vec2(static_cast<float>(m_Options.width), static_cast<float>(m_Options.height)));
    app.LoadScene(m_Session->StartSceneIndex());
    const int frames = LabRun::FrameCount(m_Options, script);
    for (int frame = 1; frame <= frames; ++frame) {
        script.BeforeFrame(app.Input(), frame);
        app.Tick(kStep);
    }
    std::printf("%s\n", LabRun::Summary(app, frames, script).dump().c_str());
    return 0;
}

void HeadlessRunner::Step(engine::Application& app, Autopilot* pilot) {
    if (m_Replay) {
        m_Replay->Apply(app.Input());
    } else if (pilot) {
        pilot->BeforeFrame(app);
    }
    if (m_Recorder) {
        m_Recorder->Capture(app.Input());
    }
    app.Tick(kStep);
    ++m_Steps;
    if (m_Observer) {
        m_Observer(m_Steps);
    }
}

bool HeadlessRunner::WaitForReload(engine::Application& app, Autopilot& pilot, int loadsBefore) {
    pilot.SetLeaveEndScreen(true);
    const long long frames = static_cast<long long>(std::ceil(kMenuPatience / kStep));
    for (long long frame = 0; frame < frames && app.SceneLoadCount() == loadsBefore; ++frame) {
        Step(app, &pilot);
    }
    if (app.SceneLoadCount() == loadsBefore) {
        std::fprintf(stderr, "error: the end screen never led to the next run\n");
        return false;
    }
    return true;
}

} // namespace drenchwick::app
