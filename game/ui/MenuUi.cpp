#include "game/ui/MenuUi.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/EndScreenUpgradeItem.h"
#include "game/ui/EndScreenUpgradesChosen.h"
#include "game/ui/MenuController.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/ui/UIPermanentUpgradesMenu.h"
#include "game/ui/UiBuilder.h"

// Index
// [SECTION] Colours and shared pieces
// [SECTION] Templates: a shop row, a card of the chosen-upgrades strip
// [SECTION] Main menu
// [SECTION] Shop
// [SECTION] End screen

namespace drenchwick {
namespace {

// [SECTION] Colours and shared pieces

const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kGreen(0.2f, 0.7f, 0.35f, 1.0f);
const glm::vec4 kBlue(0.16f, 0.38f, 0.62f, 1.0f);
const glm::vec4 kPanel(0.05f, 0.09f, 0.16f, 0.88f);
const glm::vec4 kRow(0.12f, 0.2f, 0.32f, 1.0f);

using engine::Vec2;

// A masked, scrolling view whose content grows downward with its children.
engine::ScrollRect* ScrollView(UiBuilder& ui, const char* name, engine::GameObject* parent,
                               const Vec2& anchor, const Vec2& offset, const Vec2& size,
                               engine::RectTransform*& content) {
    engine::Image* view = ui.Panel(name, parent, anchor, offset, size, glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
    view->GetGameObject().AddComponent<engine::RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
    engine::GameObject* inner =
        ui.Element(std::string(name) + "Content", &view->GetGameObject(), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    content = inner->GetComponent<engine::RectTransform>();
    content->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f)); // across the top
    content->SetPivot(Vec2(0.5f, 1.0f));
    content->SetSizeDelta(Vec2(0.0f));
    scroll->SetContent(content);
    return scroll;
}

// A label on the left and its number on the right.
engine::Text* StatLine(UiBuilder& ui, engine::GameObject* box, const char* name, const char* caption,
                       float y) {
    engine::Text* left = ui.Label(std::string(name) + "Caption", box, Vec2(0.5f, 1.0f), Vec2(-120.0f, y),
                                  Vec2(560.0f, 80.0f), caption, 46.0f);
    left->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text* right =
        ui.Label(name, box, Vec2(0.5f, 1.0f), Vec2(300.0f, y), Vec2(240.0f, 80.0f), "0", 56.0f, kGold);
    right->SetAlignment(engine::TextAnchor::MiddleRight);
    return right;
}

// [SECTION] Templates: a shop row, a card of the chosen-upgrades strip

engine::GameObject* BuildShopRow(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::GameObject* row =
        ui.Element(MenuUi::kShopRow, nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(960.0f, 140.0f));
    row->AddComponent<engine::Image>()->SetColor(kRow);
    auto* item = row->AddComponent<UIPermanentUpgradeItem>();
    item->m_UpgradeIcon =
        ui.Panel("Icon", row, Vec2(0.0f, 0.5f), Vec2(80.0f, 0.0f), Vec2(110.0f), glm::vec4(1.0f));
    item->m_UpgradeDescription =
        ui.Label("Title", row, Vec2(0.0f, 0.5f), Vec2(420.0f, 26.0f), Vec2(560.0f, 60.0f), "", 42.0f);
    item->m_UpgradeDescription->SetAlignment(engine::TextAnchor::MiddleLeft);
    item->m_UpgradeValueLabel =
        ui.Label("Value", row, Vec2(0.0f, 0.5f), Vec2(420.0f, -30.0f), Vec2(560.0f, 50.0f), "", 38.0f, kGold);
    item->m_UpgradeValueLabel->SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Button* buy =
        ui.Button("BuyButton", row, Vec2(1.0f, 0.5f), Vec2(-140.0f, 0.0f), Vec2(240.0f, 104.0f), "", kGreen);
    item->m_CostValueLabel =
        ui.Label("Cost", &buy->GetGameObject(), Vec2(0.5f), Vec2(0.0f), Vec2(240.0f, 104.0f), "", 40.0f);
    buy->OnClick().Add(item, &UIPermanentUpgradeItem::BuyUpgrade);
    return row;
}

engine::GameObject* BuildChosenCard(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::GameObject* card = ui.Element(MenuUi::kChosenCard, nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(140.0f));
    auto* item = card->AddComponent<EndScreenUpgradeItem>();
    item->m_Background = card->AddComponent<engine::Image>();
    item->m_Background->SetRaycastTarget(false);
    item->m_Icon = ui.Panel("Icon", card, Vec2(0.5f), Vec2(0.0f), Vec2(100.0f), glm::vec4(1.0f));
    item->m_Icon->SetRaycastTarget(false);
    engine::Image* shine = ui.Panel("Shiny", card, Vec2(0.5f, 1.0f), Vec2(0.0f, -14.0f), Vec2(140.0f, 28.0f),
                                    glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));
    shine->SetRaycastTarget(false);
    item->m_Shiny = &shine->GetGameObject();
    return card;
}

// [SECTION] Main menu

engine::GameObject* BuildMainMenu(UiBuilder& ui, engine::GameObject* canvas, MenuController* menu,
                                  SettingsPanel* settings) {
    engine::GameObject* panel = ui.Stretch("MainMenu", canvas);
    panel->AddComponent<engine::Animator>();
    ui.Label("Title", panel, Vec2(0.5f, 0.82f), Vec2(0.0f), Vec2(1040.0f, 220.0f), "DRENCHWICK", 140.0f,
             kGold);
    ui.Label("Tagline", panel, Vec2(0.5f, 0.74f), Vec2(0.0f), Vec2(1000.0f, 80.0f),
             "PUT OUT THE FIRES. SAVE THE TOWN.", 44.0f);
    // Centred, its centre 30 % of the height from the bottom: where players look for it.
    engine::Button* play =
        ui.Button("PlayButton", panel, Vec2(0.5f, 0.3f), Vec2(0.0f), Vec2(600.0f, 180.0f), "PLAY", kGreen);
    play->OnClick().Add(menu, &MenuController::StartGame);
    engine::Button* shop = ui.Button("ShopButton", panel, Vec2(0.5f, 0.3f), Vec2(0.0f, -220.0f),
                                     Vec2(600.0f, 140.0f), "UPGRADES", kBlue);
    shop->OnClick().Add(menu, &MenuController::OpenUpgradeMenu);
    if (settings) {
        ui.Button("SettingsButton", panel, Vec2(0.5f, 0.3f), Vec2(0.0f, -400.0f), Vec2(600.0f, 120.0f),
                  "SETTINGS", kBlue)
            ->OnClick()
            .Add(settings, &SettingsPanel::Open);
    }
    return panel;
}

// [SECTION] Shop

engine::GameObject* BuildShop(UiBuilder& ui, engine::Scene& scene, engine::GameObject* canvas,
                              MenuController* menu, const MenuRefs& refs, UIPermanentUpgradesMenu*& shopOut) {
    engine::GameObject* panel = ui.Stretch("UpgradeMenu", canvas);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    panel->AddComponent<engine::Animator>();
    ui.Label("ShopTitle", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -150.0f), Vec2(1000.0f, 130.0f), "UPGRADES",
             96.0f, kGold);
    engine::RectTransform* rows = nullptr;
    ScrollView(ui, "ShopList", panel, Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(1000.0f, 1360.0f), rows);
    auto* column = rows->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(14.0f);
    column->SetPadding(engine::Padding{20.0f, 20.0f, 20.0f, 20.0f});
    column->SetStretchAcross(true);
    column->SetFitToContent(false, true);

    shopOut = panel->AddComponent<UIPermanentUpgradesMenu>();
    shopOut->m_PermanentUpgradeItemTemplate = scene.App().Resources().LoadTemplate(MenuUi::kShopRow);
    shopOut->m_UpgradeItemContainer = &rows->GetTransform();
    shopOut->m_PermanentUpgrades = refs.shop;

    engine::Button* back = ui.Button("BackButton", panel, Vec2(0.5f, 0.0f), Vec2(-260.0f, 150.0f),
                                     Vec2(440.0f, 140.0f), "BACK", kBlue);
    back->OnClick().Add(menu, &MenuController::OpenMainMenu);
    // Straight from the shop into a run, without the way back through the menu.
    engine::Button* play = ui.Button("ShopPlayButton", panel, Vec2(0.5f, 0.0f), Vec2(260.0f, 150.0f),
                                     Vec2(440.0f, 140.0f), "PLAY", kGreen);
    play->OnClick().Add(menu, &MenuController::StartGame);
    panel->SetActive(false);
    return panel;
}

// [SECTION] End screen

EndScreenInfo* BuildResults(UiBuilder& ui, engine::Scene& scene, engine::GameObject* parent, EndScreen* end,
                            const MenuRefs& refs, bool victory) {
    engine::GameObject* panel = ui.Stretch(victory ? "VictoryScreen" : "GameOverScreen", parent);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    panel->AddComponent<engine::AudioSource>(victory ? "win" : "loss")->SetVolume(0.7f);
    auto* info = panel->AddComponent<EndScreenInfo>();
    ui.Label("Title", panel, Vec2(0.5f, 0.86f), Vec2(0.0f), Vec2(1000.0f, 200.0f),
             victory ? "VICTORY!" : "GAME OVER", 120.0f, victory ? kGold : glm::vec4(1.0f, 0.4f, 0.3f, 1.0f));

    engine::GameObject* box =
        &ui.Panel("Results", panel, Vec2(0.5f, 0.66f), Vec2(0.0f), Vec2(900.0f, 330.0f), kRow)
             ->GetGameObject();
    info->m_TotalEnemiesKilledNumber = StatLine(ui, box, "EnemiesKilled", "ENEMIES KILLED", -65.0f);
    info->m_TotalRescuedCiviliansNumber = StatLine(ui, box, "CiviliansRescued", "CIVILIANS RESCUED", -165.0f);
    info->m_CollectedCoinsNumber = StatLine(ui, box, "CoinsCollected", "COINS", -265.0f);

    ui.Label("ChosenTitle", panel, Vec2(0.5f, 0.535f), Vec2(0.0f), Vec2(900.0f, 70.0f), "UPGRADES CHOSEN",
             44.0f);
    engine::RectTransform* cards = nullptr;
    engine::ScrollRect* strip =
        ScrollView(ui, "ChosenStrip", panel, Vec2(0.5f, 0.43f), Vec2(0.0f), Vec2(900.0f, 320.0f), cards);
    auto* grid = cards->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize(Vec2(140.0f));
    grid->SetSpacing(Vec2(12.0f));
    grid->SetPadding(engine::Padding{12.0f, 12.0f, 12.0f, 12.0f});
    grid->SetFitToContent(false, true);
    auto* chosen = strip->GetGameObject().AddComponent<EndScreenUpgradesChosen>();
    chosen->m_ScrollView = strip;
    chosen->m_UpgradeItemTemplate = scene.App().Resources().LoadTemplate(MenuUi::kChosenCard);
    chosen->m_UpgradeController = refs.upgrades;

    engine::GameObject* offer =
        ui.Element("RewardedVideo", panel, Vec2(0.5f, 0.27f), Vec2(0.0f), Vec2(640.0f, 150.0f));
    info->m_RewardedVideoContent = offer;
    info->m_CurrencyButton = ui.Button("DoubleCoinsButton", offer, Vec2(0.5f), Vec2(0.0f),
                                       Vec2(640.0f, 150.0f), "DOUBLE COINS", kGold);
    info->m_CurrencyButton->OnClick().Add(end, &EndScreen::TryToDoubleCoins);

    if (victory) {
        engine::Button* next = ui.Button("NextLevelButton", panel, Vec2(0.5f, 0.15f), Vec2(0.0f),
                                         Vec2(640.0f, 170.0f), "NEXT STAGE", kGreen);
        next->OnClick().Add(end, &EndScreen::NextLevel);
        engine::Button* replay = ui.Button("ReplayButton", panel, Vec2(0.5f, 0.06f), Vec2(0.0f),
                                           Vec2(420.0f, 110.0f), "REPLAY", kBlue);
        replay->OnClick().Add(end, &EndScreen::ResetScene);
    } else {
        engine::Button* retry = ui.Button("RetryButton", panel, Vec2(0.5f, 0.15f), Vec2(0.0f),
                                          Vec2(640.0f, 170.0f), "TRY AGAIN", kGreen);
        retry->OnClick().Add(end, &EndScreen::ResetScene);
    }
    panel->SetActive(false); // until the run ends; it plays its sound when it shows
    return info;
}

} // namespace

void MenuUi::RegisterTemplates(engine::Application& app) {
    app.Resources().RegisterTemplate(kShopRow, [](engine::Scene& s) { return BuildShopRow(s); });
    app.Resources().RegisterTemplate(kChosenCard, [](engine::Scene& s) { return BuildChosenCard(s); });
}

MenuUi MenuUi::Build(engine::Scene& scene, const MenuRefs& refs) {
    UiBuilder ui(scene);
    MenuUi out;
    out.canvas = ui.Canvas("MenuCanvas", 20);

    engine::GameObject* menuObject = scene.CreateGameObject("MenuController");
    out.menu = menuObject->AddComponent<MenuController>();
    out.menu->m_GameController = refs.controller;
    out.menu->m_GameHUDContainer = refs.hud;
    out.menu->m_CameraObject = refs.cameraRig;
    out.menu->m_CameraMenuPosition = refs.cameraMenuPose;
    out.menu->m_CameraGamePosition = refs.cameraGamePose;
    out.menu->m_MainMenuContainer = BuildMainMenu(ui, out.canvas, out.menu, refs.settings);
    out.menu->m_UpgradeMenuContainer = BuildShop(ui, scene, out.canvas, out.menu, refs, out.shop);

    engine::GameObject* endObject = ui.Stretch("EndScreen", out.canvas);
    out.endScreen = endObject->AddComponent<EndScreen>();
    out.endScreen->m_SpawnController = refs.spawner;
    out.endScreen->m_GameController = refs.controller;
    out.endScreen->m_CurrentStageNumber = refs.currentStageNumber;
    out.endScreen->m_VictoryScreen = BuildResults(ui, scene, endObject, out.endScreen, refs, true);
    out.endScreen->m_GameOverScreen = BuildResults(ui, scene, endObject, out.endScreen, refs, false);
    return out;
}

} // namespace drenchwick
