// The run's heads-up display, built as a designer would lay it out for a phone held upright.
//
// [SECTION] Looks and shared parts
// [SECTION] Top bars: experience, stage progress, coins, the bosses' life
// [SECTION] The player's health and shield bars
// [SECTION] Off-screen markers
// [SECTION] Build

#include "game/ui/HudUi.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ColorFlashFeedback.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ScalePunchFeedback.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameAssets.h"
#include "game/data/ExperienceContentLoader.h"
#include "game/data/ExperienceTable.h"
#include "game/player/Player.h"
#include "game/player/PlayerExperience.h"
#include "game/ui/Icons.h"
#include "game/ui/MarkerBoss.h"
#include "game/ui/MarkerChest.h"
#include "game/ui/MarkerEnemy.h"
#include "game/ui/MarkerRescue.h"
#include "game/ui/UIBossLife.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIPlayerExperience.h"
#include "game/ui/UIStageProgression.h"
#include "game/ui/UiBuilder.h"

#include <string>
#include <vector>

namespace drenchwick {
namespace {

// [SECTION] Looks and shared parts

const glm::vec4 kWhite(1.0f);
const glm::vec4 kBarBack(0.06f, 0.08f, 0.12f, 0.8f);
const glm::vec4 kExperience(0.25f, 0.75f, 1.0f, 1.0f);
const glm::vec4 kExperienceAhead(0.8f, 0.94f, 1.0f, 0.9f);
const glm::vec4 kStage(1.0f, 0.6f, 0.15f, 1.0f);
const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kBoss(0.9f, 0.15f, 0.12f, 1.0f);
const glm::vec4 kBossLost(1.0f, 0.85f, 0.35f, 1.0f);
const glm::vec4 kBossFrame(0.22f, 0.02f, 0.05f, 0.95f);
const glm::vec4 kBossEdge(1.0f, 0.55f, 0.15f, 1.0f);
const glm::vec4 kHealth(0.3f, 0.85f, 0.35f, 1.0f);
const glm::vec4 kHealthLost(1.0f, 0.35f, 0.25f, 1.0f);
const glm::vec4 kShield(0.45f, 0.8f, 1.0f, 1.0f);
const glm::vec4 kEnemyMarker(1.0f, 0.5f, 0.1f, 1.0f);
const glm::vec4 kBossMarker(0.95f, 0.12f, 0.1f, 1.0f);
const glm::vec4 kChestMarker(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kRescueMarker(0.3f, 0.55f, 1.0f, 1.0f);

constexpr float kTopRow = -110.0f; // below a phone's notch
constexpr float kSecondRow = -200.0f;
constexpr float kBossRow = -300.0f;

// Nothing of the display takes presses: steering and the panels above see them all.
engine::Image* Quiet(engine::Image* image) {
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* FillLayer(UiBuilder& ui, const std::string& name, engine::GameObject* bar,
                         const glm::vec4& color, float amount) {
    auto* image = Quiet(ui.Stretch(name, bar)->AddComponent<engine::Image>());
    image->SetColor(color);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillAmount(amount);
    return image;
}

// A bar on a dark background with a back layer and a front layer over it.
struct TwoLayerBar {
    engine::GameObject* bar = nullptr;
    engine::Image* back = nullptr;
    engine::Image* front = nullptr;
};

TwoLayerBar BuildTwoLayerBar(UiBuilder& ui, const std::string& name, engine::GameObject* parent,
                             const engine::Vec2& anchor, const engine::Vec2& offset, const engine::Vec2& size,
                             const glm::vec4& backColor, const glm::vec4& frontColor, float amount) {
    TwoLayerBar out;
    out.bar = &Quiet(ui.Panel(name, parent, anchor, offset, size, kBarBack))->GetGameObject();
    out.back = FillLayer(ui, "BackFill", out.bar, backColor, amount);
    out.front = FillLayer(ui, "Fill", out.bar, frontColor, amount);
    return out;
}

// [SECTION] Top bars: experience, stage progress, coins, the bosses' life

UIPlayerExperience* BuildExperienceBar(UiBuilder& ui, engine::Scene& scene, engine::GameObject* hud,
                                       Player* player) {
    TwoLayerBar xp =
        BuildTwoLayerBar(ui, "ExperienceBar", hud, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, kTopRow),
                         engine::Vec2(1000.0f, 56.0f), kExperienceAhead, kExperience, 0.0f);
    engine::Text* label = ui.Label("LevelLabel", xp.bar, engine::Vec2(0.5f), engine::Vec2(0.0f),
                                   engine::Vec2(600.0f, 56.0f), "LEVEL 1", 40.0f, kWhite);
    auto* bar = xp.bar->AddComponent<UIPlayerExperience>();
    bar->m_Fill = xp.front;
    bar->m_BackFill = xp.back;
    bar->m_LevelLabel = label;
    engine::ResourceStore& resources = scene.App().Resources();
    bar->m_PlayerExperienceValue = GameAssets::From(resources).playerExperience;
    bar->m_ExperienceTable = resources.Asset<ExperienceTable>(ExperienceContentLoader::kAsset);
    bar->m_PlayerExperience = player ? player->GetComponent<PlayerExperience>() : nullptr;

    bar->m_ExpGainedFeedback = xp.bar->AddComponent<engine::FeedbackPlayer>();
    bar->m_ExpGainedFeedback->Add<engine::ScalePunchFeedback>(label->GetGameObject(), 0.12f, 0.15f);
    bar->m_LevelUpFeedback = xp.bar->AddComponent<engine::FeedbackPlayer>();
    bar->m_LevelUpFeedback->Add<engine::ColorFlashFeedback>(*xp.front, kWhite, 0.5f);
    // Its own target: two players punching one scale would each restore the other's peak.
    bar->m_LevelUpFeedback->Add<engine::ScalePunchFeedback>(*xp.bar, 0.06f, 0.3f);
    return bar;
}

UIStageProgression* BuildStageProgress(UiBuilder& ui, engine::GameObject* hud) {
    engine::GameObject* bar =
        &Quiet(ui.Panel("StageProgress", hud, engine::Vec2(0.0f, 1.0f), engine::Vec2(290.0f, kSecondRow),
                        engine::Vec2(500.0f, 52.0f), kBarBack))
             ->GetGameObject();
    auto* progress = bar->AddComponent<UIStageProgression>();
    progress->m_Fill = FillLayer(ui, "Fill", bar, kStage, 0.0f);
    progress->m_StageLabel = ui.Label("StageLabel", bar, engine::Vec2(0.5f), engine::Vec2(0.0f),
                                      engine::Vec2(500.0f, 52.0f), "STAGE 1", 36.0f, kWhite);
    return progress;
}

UICoin* BuildCoinCounter(UiBuilder& ui, engine::GameObject* hud) {
    engine::GameObject* counter = ui.Element("CoinCounter", hud, engine::Vec2(1.0f, 1.0f),
                                             engine::Vec2(-180.0f, kSecondRow), engine::Vec2(280.0f, 80.0f));
    engine::Image* icon = Quiet(ui.Panel("CoinIcon", counter, engine::Vec2(0.0f, 0.5f),
                                         engine::Vec2(35.0f, 0.0f), engine::Vec2(60.0f), kWhite));
    icon->SetPicture(Icons::kCoin); // the coin of the menu, the shop and the pickups
    auto* coins = counter->AddComponent<UICoin>();
    coins->m_Label = ui.Label("CoinLabel", counter, engine::Vec2(0.5f), engine::Vec2(30.0f, 0.0f),
                              engine::Vec2(210.0f, 80.0f), "0000", 60.0f, kGold);
    return coins;
}

// Not just another bar: a dark crimson frame with a hot edge, the boss's horned picture at its
// head. Narrow enough to clear the pause button on a phone.
UIBossLife* BuildBossBar(UiBuilder& ui, engine::GameObject* hud) {
    engine::GameObject* frame =
        &Quiet(ui.Panel("BossBar", hud, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, kBossRow),
                        engine::Vec2(700.0f, 76.0f), kBossEdge))
             ->GetGameObject();
    Quiet(ui.Panel("BossFrame", frame, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(692.0f, 68.0f),
                   kBossFrame));
    TwoLayerBar boss = BuildTwoLayerBar(ui, "BossLife", frame, engine::Vec2(0.5f), engine::Vec2(26.0f, 0.0f),
                                        engine::Vec2(610.0f, 44.0f), kBossLost, kBoss, 1.0f);
    engine::Image* icon = Quiet(ui.Panel("BossIcon", frame, engine::Vec2(0.0f, 0.5f),
                                         engine::Vec2(10.0f, 0.0f), engine::Vec2(104.0f), kWhite));
    icon->SetPicture(Icons::kBoss);
    ui.Label("BossLabel", boss.bar, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(480.0f, 44.0f),
             "BOSS", 36.0f, kWhite);
    auto* life = frame->AddComponent<UIBossLife>();
    life->m_Fill = boss.front;
    life->m_Backfill = boss.back;
    return life;
}

// [SECTION] The player's health and shield bars

// Fixed a little under the screen's centre, where the player stands: the camera follows the
// player, so the bar stays under the character without tracking its projected point.
TwoLayerBar BuildHealthBar(UiBuilder& ui, engine::GameObject* hud) {
    return BuildTwoLayerBar(ui, "PlayerHealthBar", hud, engine::Vec2(0.5f), engine::Vec2(0.0f, -60.0f),
                            engine::Vec2(150.0f, 20.0f), kHealthLost, kHealth, 1.0f);
}

// Under the health bar, as wide; the bubble widens it with its strength and colours its fill.
engine::GameObject* BuildShieldBar(UiBuilder& ui, engine::GameObject* hud, engine::Image*& fill) {
    engine::GameObject* bar =
        &Quiet(ui.Panel("PlayerShieldBar", hud, engine::Vec2(0.5f), engine::Vec2(0.0f, -80.0f),
                        engine::Vec2(150.0f, 12.0f), kBarBack))
             ->GetGameObject();
    fill = FillLayer(ui, "Fill", bar, kShield, 0.0f);
    bar->SetActive(false);
    return bar;
}

// [SECTION] Off-screen markers

// A holder filling the canvas carries the marker component; its "Marker" child is what shows,
// with a diamond icon and an arrow head that turns on the "Pivot" around it.
// A marker with a picture shows it upright in place of the diamond.
template <class T>
T* BuildMarker(UiBuilder& ui, engine::GameObject* hud, const std::string& name, const glm::vec4& color,
               const char* picture = nullptr) {
    engine::GameObject* holder = ui.Stretch(name, hud);
    // Big enough to hold the arrow, so the edge clamp keeps the arrow on screen too.
    engine::GameObject* marker =
        ui.Element("Marker", holder, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(160.0f));
    engine::Image* icon = Quiet(ui.Panel("Icon", marker, engine::Vec2(0.5f), engine::Vec2(0.0f),
                                         engine::Vec2(picture ? 84.0f : 52.0f), picture ? kWhite : color));
    if (picture) {
        icon->SetPicture(picture);
    } else {
        icon->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 45.0f));
    }
    engine::GameObject* pivot =
        ui.Element("Pivot", marker, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(160.0f));
    engine::Image* arrow = Quiet(
        ui.Panel("Arrow", pivot, engine::Vec2(0.5f), engine::Vec2(0.0f, 56.0f), engine::Vec2(28.0f), color));
    arrow->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, 45.0f));
    T* component = holder->AddComponent<T>();
    component->m_Marker = marker;
    component->m_MarketPivot = &pivot->GetTransform();
    return component;
}

} // namespace

// [SECTION] Build

HudUi HudUi::Build(engine::Scene& scene, engine::GameObject* canvas, Player* player) {
    HudUi out;
    if (!canvas) {
        engine::Log::Error("[HudUi] No canvas to build the heads-up display on");
        return out;
    }
    UiBuilder ui(scene);
    out.root = ui.Stretch(kRoot, canvas);

    out.enemyMarker = BuildMarker<MarkerEnemy>(ui, out.root, "EnemyMarker", kEnemyMarker);
    out.bossMarker = BuildMarker<MarkerBoss>(ui, out.root, "BossMarker", kBossMarker, Icons::kBoss);
    out.chestMarker = BuildMarker<MarkerChest>(ui, out.root, "ChestMarker", kChestMarker);
    out.rescueMarker = BuildMarker<MarkerRescue>(ui, out.root, "RescueMarker", kRescueMarker);

    TwoLayerBar health = BuildHealthBar(ui, out.root);
    out.healthBar = health.bar;
    out.healthFill = health.front;
    out.healthBackFill = health.back;
    out.shieldBar = BuildShieldBar(ui, out.root, out.shieldFill);

    out.experience = BuildExperienceBar(ui, scene, out.root, player);
    out.stageProgress = BuildStageProgress(ui, out.root);
    out.coins = BuildCoinCounter(ui, out.root);
    out.bossLife = BuildBossBar(ui, out.root);

    // Later children draw over earlier ones: the panels already on the canvas move behind the
    // display, keeping their order, so they cover it.
    engine::Transform& canvasTransform = canvas->GetTransform();
    std::vector<engine::Transform*> panels;
    for (engine::Transform* child : canvasTransform.Children()) {
        if (child != &out.root->GetTransform()) {
            panels.push_back(child);
        }
    }
    for (engine::Transform* panel : panels) {
        panel->SetParent(nullptr, false);
        panel->SetParent(&canvasTransform, false);
    }
    return out;
}

} // namespace drenchwick
