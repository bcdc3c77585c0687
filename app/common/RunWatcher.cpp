/*
 * Each step the watcher first checks whether the scene was loaded again, and if so drops its old
 * listeners and hooks the three events of the new controller. The handlers store what happened in
 * m_Run; AfterStep reads those flags, ends a run that is over the limit, and on the delayed end
 * unhooks and builds the summary. The summary mixes what the handlers stored at the time with
 * values read from the scene, the wallet and the upgrade catalogue, so it must be built while the
 * run's scene is still the active one.
 */
#include "app/common/RunWatcher.h"

#include "app/common/GameSession.h"
#include "app/common/RunReport.h"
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
#include <glm/geometric.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace drenchwick::app {
namespace {

// Goes with `this` to identify the listeners: Add and Remove must use the same pair, or Forget
// would leave handlers behind.
constexpr int kListenerKey = 0x68656164; // "head"

// Two decimals: 12.3456 becomes 1234.56, rounds to 1235 and comes back as 12.35.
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
        // `best` means nothing until `nearest` is set, so the first enemy with a template is taken
        // at whatever distance. Enemies without one have no name to report and are passed over.
        if (kind && (!nearest || d < best)) {
            nearest = kind;
            best = d;
        }
    }
    if (!nearest) {
        return "nothing";
    }
    // Keeps what follows the last slash: "a/b/Crab" gives "Crab", and a path without a slash is
    // used whole.
    std::size_t slash = nearest->path.find_last_of('/');
    return slash == std::string::npos ? nearest->path : nearest->path.substr(slash + 1);
}

} // namespace

// The handlers hold a reference to m_Run, so they must be off the controller before this object
// goes.
RunWatcher::~RunWatcher() {
    Forget();
}

bool RunWatcher::AfterStep(engine::Application& app) {
    // m_SceneLoads starts at -1, which no real count equals, so the first call follows the current
    // scene.
    if (app.SceneLoadCount() != m_SceneLoads) {
        Follow(app);
    }
    GameController* controller = m_Controller.Get();
    // Forget clears m_Listening once a run is described, so later steps stop here until another
    // scene is loaded.
    if (!controller || !m_Listening) {
        return false;
    }
    if (m_Run.started && !m_StageRead) {
        m_Run.stageNumber = GameAssets::From(app.Resources()).currentStageNumber->Value();
        m_StageRead = true;
    }
    // A run always ends: the time limit ends it as a timeout, and the delayed end follows.
    if (m_Run.started && !m_Run.ended && controller->RealGameTime() >= m_MaxSeconds) {
        // Set before EndGame, because the end handler reads it: otherwise the timeout would be
        // taken for a death and an enemy named for it.
        m_Run.timedOut = true;
        controller->EndGame(false);
    }
    if (!m_Run.delayedEnd) {
        return false;
    }
    Forget();
    Describe(app);
    return true;
}

// Forget comes first, while m_Controller still points to the old controller; after the Reset the
// old listeners could no longer be removed.
void RunWatcher::Follow(engine::Application& app) {
    Forget();
    // Stored even if no controller is found, so a scene without one is searched once and not on
    // every step.
    m_SceneLoads = app.SceneLoadCount();
    m_Run = Run{};
    m_StageRead = false;
    GameController* controller = GameScene::FindController(app.ActiveScene());
    m_Controller.Reset(controller);
    if (!controller) {
        return;
    }
    // The handlers refer to the member itself. Resetting it by assignment, as above, keeps its
    // address, so the reference holds for the watcher's life.
    Run& run = m_Run;
    controller->OnGameStarted.Add(this, kListenerKey, [&run] {
        run.started = true;
        run.initialCoins = Wallet::GetCurrency(Currency::COIN); // after the menu's shopping
    });
    controller->OnGameEnded.Add(this, kListenerKey, [&run, &app, controller](bool success) {
        // The first end counts; a later one changes neither the result nor the time.
        if (!run.ended) {
            run.ended = true;
            run.won = success;
            run.endTime = controller->RealGameTime();
            if (!success && !run.timedOut) {
                // Looked up at the moment of the loss, since by the delayed end the enemies may
                // have moved or gone.
                run.diedNear = NearestEnemyKind(app);
            }
        }
    });
    controller->OnGamedEndedDelayed.Add(this, kListenerKey, [&run](bool) { run.delayedEnd = true; });
    m_Listening = true;
}

// May be called twice: without listeners it removes nothing. m_Controller is kept, so Following()
// still answers for the scene after its run was described.
void RunWatcher::Forget() {
    if (GameController* controller = m_Controller.Get(); controller && m_Listening) {
        controller->OnGameStarted.Remove(this, kListenerKey);
        controller->OnGameEnded.Remove(this, kListenerKey);
        controller->OnGamedEndedDelayed.Remove(this, kListenerKey);
    }
    m_Listening = false;
}

// An object the scene lacks gives a default (level 1, otherwise 0) and not a failure.
void RunWatcher::Describe(engine::Application& app) {
    const Run& run = m_Run;
    engine::Scene& scene = app.ActiveScene();
    SpawnController* spawner = scene.FindObjectOfType<SpawnController>();
    EndScreen* end = scene.FindObjectOfType<EndScreen>();
    PlayerExperience* experience = scene.FindObjectOfType<PlayerExperience>();
    nlohmann::ordered_json summary; // keys in the documented order
    summary["result"] = run.won ? "win" : (run.timedOut ? "timeout" : "loss");
    summary["stage"] = run.stageNumber + 1;
    summary["level"] = experience ? experience->LastLevel : 1;
    summary["kills"] = spawner ? spawner->KillCount() : 0;
    summary["fire_kills"] = spawner ? spawner->FireKillCount() : 0;
    summary["rescued"] = end ? end->RescuedCivilians() : 0;
    // The gain of the run: 120 coins at the start and 175 now give 55. The cast drops any
    // fraction.
    summary["coins"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN) - run.initialCoins);
    summary["waves"] = spawner ? spawner->Wave() : 0;
    summary["seconds"] = Rounded(run.endTime);
    // These two keys exist for a loss alone, so a reader of the summary must expect them to be
    // missing.
    if (!run.won && !run.timedOut) {
        summary["died_at"] = Rounded(run.endTime); // the game time of the death
        summary["died_near"] = run.diedNear;
    }
    summary["wallet"] = static_cast<int>(Wallet::GetCurrency(Currency::COIN));
    // The weapons the run ended with, by their content names, with their levels.
    nlohmann::ordered_json weapons = nlohmann::ordered_json::object();
    const UpgradeCatalog& u = m_Session->Content().upgrades;
    for (const UpgradeDataBase* w : std::initializer_list<const UpgradeDataBase*>{
             u.waterHose, u.laserEye, u.nitrogenBomb, u.fairies, u.sprinkler, u.tsunami, u.bubble}) {
        // An empty catalogue slot or a weapon still at level 0 is left out; with none taken,
        // "weapons" is an empty object.
        if (w && w->Level() > 0) {
            weapons[w->Name()] = w->Level();
        }
    }
    summary["weapons"] = std::move(weapons);
    m_Summary = std::move(summary);
}

} // namespace drenchwick::app
