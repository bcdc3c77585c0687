/*
 * Drives the real game objects until the wanted screen is up. Stage loads the scene, gives it two
 * ticks and branches on the name: menu, settings and shop need no run, and the others go through
 * StartRun first. A branch finds the object that owns its screen, opens it, and ticks long enough
 * for the screen to settle. The helpers that can fail return false with a line in `error`, which
 * Stage hands on to its caller.
 */
#include "app/common/ScreenStager.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/collectable/UIRewardChest.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/Currency.h"
#include "game/data/EnemyInfo.h"
#include "game/data/GameSettings.h"
#include "game/data/SpawnData.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerRevive.h"
#include "game/ui/MenuController.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <algorithm>

namespace drenchwick::app {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kSampleCoins = 1250.0f;
constexpr float kSampleRunCoins = 137.0f;
constexpr int kSampleKills = 148;
constexpr int kSampleChoices = 6;

// Turns seconds into whole ticks, rounded to the nearest: 0.3 s is 18 ticks. Without the added
// 0.5, a quotient of 17.999 would be cut to 17.
void Step(engine::Application& app, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
        app.Tick(kStep);
    }
}

// Play pressed, and the camera's glide down to the firefighter over.
bool StartRun(engine::Application& app, std::string& error) {
    engine::Scene& scene = app.ActiveScene();
    auto* menu = scene.FindObjectOfType<MenuController>();
    auto* controller = scene.FindObjectOfType<GameController>();
    if (!menu || !controller) {
        error = "the run scene has no menu or no run controller";
        return false;
    }
    bool started = false;
    // Hooked before StartGame, so a start announced during that very call is seen too. The local's
    // own address serves as the listener's owner.
    controller->OnGameStarted.Add(&started, 0, [&started] { started = true; });
    menu->StartGame();
    // Waits at most 240 ticks, four seconds of game time, so a run that never starts gives an
    // error and not a hang.
    for (int i = 0; i < 240 && !started; ++i) {
        app.Tick(kStep);
    }
    // Removed whether the run started or not: the handler writes to a local that is gone after the
    // return.
    controller->OnGameStarted.Remove(&started, 0);
    if (!started) {
        error = "the run did not start after play";
    }
    return started;
}

// The three upgrades with the longest titles: the hardest cards to lay out.
std::vector<UpgradeDataBase*> LongestTitles(const UpgradeController& upgrades, std::size_t count) {
    // A list of its own, so the filtering and sorting below leave the controller's lists as they
    // are.
    std::vector<UpgradeDataBase*> all = upgrades.NormalUpgrades();
    all.insert(all.end(), upgrades.WeaponUpgrades().begin(), upgrades.WeaponUpgrades().end());
    // Only what a real offer could draw: a locked prize or a finished upgrade would be left
    // out of the panel, and the sample would show fewer cards than a run does.
    std::erase_if(all, [](const UpgradeDataBase* u) { return !u || u->IsAtMaxLevel() || !u->IsUnlocked(); });
    // Stable, so titles of equal length keep their order and the same state gives the same cards
    // each time.
    std::stable_sort(all.begin(), all.end(), [](const UpgradeDataBase* a, const UpgradeDataBase* b) {
        return a->m_Title.size() > b->m_Title.size();
    });
    // The smaller of the two counts: with two candidates for three places the list stays at two,
    // where a plain resize would add a null card.
    all.resize(std::min(all.size(), count));
    return all;
}

// Offers up to three cards and passes the real number along. It also succeeds with no candidate
// left, so a caller that needs cards must look at the panel, as ChooseSome does.
bool ShowCards(engine::Application& app, std::string& error) {
    auto* upgrades = app.ActiveScene().FindObjectOfType<UpgradeController>();
    if (!upgrades) {
        error = "the run scene has no upgrade offering";
        return false;
    }
    std::vector<UpgradeDataBase*> three = LongestTitles(*upgrades, 3);
    upgrades->ShowUpgrades(three, static_cast<int>(three.size()));
    return true;
}

// A few cards taken, as a run would have, so the end screen's strip has something to show.
bool ChooseSome(engine::Application& app, std::string& error) {
    for (int i = 0; i < kSampleChoices; ++i) {
        if (!ShowCards(app, error)) {
            return false;
        }
        app.Tick(kStep);
        auto* panel = app.ActiveScene().FindObjectOfType<UpgradeUI>();
        if (!panel || panel->ActiveUpgrades.empty()) {
            error = "the card panel did not show";
            return false;
        }
        // Moves along the cards: with three shown, the six picks take 0, 1, 2, 0, 1, 2. The
        // remainder keeps the index in range when fewer are shown.
        panel->ActiveUpgrades[static_cast<std::size_t>(i) % panel->ActiveUpgrades.size()]->Select();
        Step(app, 1.5f); // past the wait before a queued offer
    }
    // Offers the run itself made meanwhile (level-ups) are taken too, so none is left open.
    auto* panel = app.ActiveScene().FindObjectOfType<UpgradeUI>();
    // Taking a card and ticking on may bring another offer, so the loop is bounded: after 20 it
    // gives up, and staging goes on.
    for (int i = 0; i < 20 && panel && panel->IsShowing() && !panel->ActiveUpgrades.empty(); ++i) {
        panel->ActiveUpgrades.front()->Select();
        Step(app, 1.5f);
    }
    return true;
}

void SampleSave(engine::Application& app) {
    // Adds the difference, so the balance ends at the sample amount whatever the save held: from
    // 300 coins, 950 are added.
    Wallet::AddCurrency(Currency::COIN, kSampleCoins - Wallet::GetCurrency(Currency::COIN));
    auto* shop = app.ActiveScene().FindObjectOfType<UIPermanentUpgradesMenu>(true);
    if (!shop) {
        return;
    }
    for (std::size_t i = 0; i < shop->m_PermanentUpgrades.size() && i < 2; ++i) {
        UpgradeDataPermanentPassive* u = shop->m_PermanentUpgrades[i];
        // Only a level 0 upgrade is bought, so staging twice on the same save does not raise it
        // further.
        if (u && u->Level() == 0 && !u->IsAtMaxLevel()) {
            u->Upgrade();
        }
    }
}

bool FillToTheCap(engine::Application& app, std::string& error) {
    auto* spawner = app.ActiveScene().FindObjectOfType<SpawnController>();
    // A missing spawner becomes missing data, so the one check below covers both.
    SpawnData* data = spawner ? spawner->LevelData() : nullptr;
    if (!data || data->SpawnInfos().empty() || data->SpawnInfos().front().EnemiesToSpawn().empty()) {
        error = "the stage has no enemies to fill the field with";
        return false;
    }
    engine::Template source = data->SpawnInfos().front().EnemiesToSpawn().front().Template(app.Resources());
    // A spawn may add nobody, so the tries are limited to twice the cap. Running out of them is no
    // error: the field is then just less full.
    for (int i = 0; i < SpawnController::c_MaxEnemies * 2 &&
                    static_cast<int>(spawner->EnemiesInGame().size()) < SpawnController::c_MaxEnemies;
         ++i) {
        spawner->SpawnEnemy(source, true);
    }
    return true;
}

// The stage's boss, come with its final wave, a few steps ahead of the firefighter: the
// endless wave at the cap is what a boss fight looks like.
void AddTheBoss(engine::Application& app) {
    auto* spawner = app.ActiveScene().FindObjectOfType<SpawnController>();
    SpawnData* data = spawner ? spawner->LevelData() : nullptr;
    if (!data || data->SpawnInfos().empty()) {
        return;
    }
    // An offset from the firefighter; without one it is used as a position in the world.
    engine::Vec3 ahead(2.0f, 0.0f, 4.0f);
    if (spawner->m_Player) {
        ahead += spawner->m_Player->GetTransform().Position();
    }
    // The last wave's entries are spawned in turn until one proves to be a boss. Those tried
    // before it stay in the field, and a wave without a boss is spawned whole.
    for (const EnemyInfo& info : data->SpawnInfos().back().EnemiesToSpawn()) {
        spawner->SpawnEnemy(info.Template(app.Resources()), ahead, true);
        // Relies on a new enemy being put at the end of the list.
        if (!spawner->EnemiesInGame().empty() && spawner->EnemiesInGame().back()->IsBoss()) {
            return;
        }
    }
}

} // namespace

// The one list of valid names. Stage has no branch for "hud" but treats what is left over as it,
// so a name added here without its own branch would show the hud.
const std::vector<std::string>& ScreenStager::Names() {
    static const std::vector<std::string> names = {"menu",    "shop",     "cards", "revive", "chest",
                                                   "victory", "gameover", "hud",   "pause",  "settings"};
    return names;
}

bool ScreenStager::Known(const std::string& name) {
    const std::vector<std::string>& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool ScreenStager::Stage(engine::Application& app, int sceneIndex, const std::string& name, bool sampleSave,
                         std::string& error) {
    if (!Known(name)) {
        error = "no screen named \"" + name + "\"";
        return false;
    }
    if (name == "settings") {
        // Set before the scene loads, so whatever is built during the load already finds it.
        GameSettings::SetWindowOptions(true); // the longest panel: with the window's own rows
    }
    app.LoadScene(sceneIndex);
    Step(app, 2.0f * kStep);
    // Before any screen is opened, so the shop and the run start from the sample balance and
    // levels.
    if (sampleSave) {
        SampleSave(app);
    }
    engine::Scene& scene = app.ActiveScene();
    if (name == "menu") {
        Step(app, 0.5f);
        return true;
    }
    if (name == "settings") {
        auto* settings = scene.FindObjectOfType<SettingsPanel>(true);
        if (!settings) {
            error = "the run scene has no settings panel";
            return false;
        }
        settings->Open();
        Step(app, 0.3f);
        return true;
    }
    if (name == "shop") {
        auto* menu = scene.FindObjectOfType<MenuController>();
        if (!menu) {
            error = "the run scene has no menu";
            return false;
        }
        menu->OpenUpgradeMenu();
        Step(app, 0.8f);
        return true;
    }
    // From here on the screens belong to a run, so the menu must be left first.
    if (!StartRun(app, error)) {
        return false;
    }
    if (name == "cards") {
        bool ok = ShowCards(app, error);
        // Ticks even if the offer failed; the result was kept above and is returned after.
        Step(app, 0.6f);
        return ok;
    }
    if (name == "pause") {
        auto* pause = scene.FindObjectOfType<PauseMenu>();
        if (!pause) {
            error = "the run scene has no pause menu";
            return false;
        }
        pause->Open();
        Step(app, 0.3f);
        return true;
    }
    if (name == "revive") {
        auto* revive = scene.FindObjectOfType<PlayerRevive>();
        if (!revive) {
            error = "the firefighter has no revive";
            return false;
        }
        revive->ShowRewardedVideoReviveDialog();
        Step(app, 0.5f);
        return true;
    }
    if (name == "chest") {
        auto* chest = scene.FindObjectOfType<UIRewardChest>();
        auto* upgrades = scene.FindObjectOfType<UpgradeController>();
        if (!chest || !upgrades) {
            error = "the run scene has no reward pop-up";
            return false;
        }
        UpgradeDataBase* prize =
            upgrades->WeaponUpgrades().empty() ? nullptr : upgrades->WeaponUpgrades().front();
        // With a weapon to give, the second argument is 0; a run without weapon upgrades shows the
        // pop-up with no prize and 250.
        chest->Show(prize, prize ? 0.0f : 250.0f);
        Step(app, 0.6f);
        return true;
    }
    if (name == "victory" || name == "gameover") {
        auto* controller = scene.FindObjectOfType<GameController>();
        auto* spawner = scene.FindObjectOfType<SpawnController>();
        if (!controller || !spawner || !ChooseSome(app, error)) {
            // ChooseSome writes its own message, so an empty one means that one of the two lookups
            // failed.
            if (error.empty()) {
                error = "the run scene has no run controller or wave scheduler";
            }
            return false;
        }
        // Coins and kills go in after the run has begun and before EndGame, so they count as
        // results of this run when it ends.
        Wallet::AddCurrency(Currency::COIN, kSampleRunCoins);
        spawner->SetKillCount(kSampleKills);
        controller->EndGame(name == "victory");
        // 2.5 + 0.8 + 1.2 + 1.2 = 5.7 s, or 342 ticks. The strip's share grows with
        // kSampleChoices, 0.2 s for each card.
        Step(app, 2.5f + 0.8f + 0.2f * kSampleChoices + 1.2f); // the delayed end, then the strip fills
        return true;
    }
    // hud: a run at the enemy cap, looked at before the horde reaches the firefighter
    if (!FillToTheCap(app, error)) {
        return false;
    }
    // After the fill, so the boss comes on top of the horde; spawned earlier, it would take one of
    // the places under the cap.
    AddTheBoss(app);
    Step(app, 0.4f);
    // The display itself, not a level-up the first kills brought.
    if (auto* panel = scene.FindObjectOfType<UpgradeUI>(); panel && panel->IsShowing()) {
        // Hidden and not answered, so no upgrade is taken and the weapons on the display stay as
        // they were.
        panel->GetGameObject().SetActive(false);
    }
    return true;
}

} // namespace drenchwick::app
