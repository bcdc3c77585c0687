/*
 * Builds every screen around a run in code and wires the screens to their controllers. Build makes
 * the controller objects first and then the panels, because each button binds its handler as it is
 * created. Labels, icons and containers are handed to components as plain pointers, which those
 * components later fill or switch. Shop rows and upgrade cards are not built with the panels: they
 * are templates looked up by name, so RegisterTemplates has to run before Build. The shop and both
 * result panels end up switched off, which leaves the main menu as the first thing shown.
 */
#include "game/ui/MenuUi.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/EndScreen.h"
#include "game/ui/EndScreenInfo.h"
#include "game/ui/EndScreenUpgradeItem.h"
#include "game/ui/EndScreenUpgradesChosen.h"
#include "game/ui/Icons.h"
#include "game/ui/MenuController.h"
#include "game/ui/PanelTransition.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UICoin.h"
#include "game/ui/UIMenuStage.h"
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
// Not quite opaque: behind the shop and the result panels the scene still shows through faintly.
const glm::vec4 kPanel(0.05f, 0.09f, 0.16f, 0.88f);
const glm::vec4 kRow(0.12f, 0.2f, 0.32f, 1.0f);
const glm::vec4 kInk(0.12f, 0.09f, 0.03f, 1.0f);

using engine::Vec2;

// A masked, scrolling view whose content grows downward with its children.
engine::ScrollRect* ScrollView(UiBuilder& ui, const char* name, engine::GameObject* parent,
                               const Vec2& anchor, const Vec2& offset, const Vec2& size,
                               engine::RectTransform*& content) {
    // The view is the fixed window and the content is its child, so the mask on the view clips
    // whatever the content holds beyond the edges.
    engine::Image* view = ui.Panel(name, parent, anchor, offset, size, glm::vec4(0.0f, 0.0f, 0.0f, 0.25f));
    view->GetGameObject().AddComponent<engine::RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<engine::ScrollRect>();
    engine::GameObject* inner =
        ui.Element(std::string(name) + "Content", &view->GetGameObject(), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
    content = inner->GetComponent<engine::RectTransform>();
    content->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f)); // across the top
    // With the pivot on the top edge, extra height goes downward and the first row stays where it
    // is. A centred pivot would push the list out of the view at both ends.
    content->SetPivot(Vec2(0.5f, 1.0f));
    // The anchors span the view's width, so zero here means exactly as wide as the view. The
    // height starts at zero too, and nothing in this function sets it: the caller must add a
    // layout group that fits the height to its children, or there is nothing to scroll.
    content->SetSizeDelta(Vec2(0.0f));
    scroll->SetContent(content);
    return scroll;
}

// A label on the left and its number on the right.
engine::Text* StatLine(UiBuilder& ui, engine::GameObject* box, const char* name, const char* caption,
                       float y) {
    // Both labels hang from the middle of the box's top edge. The caption covers -400 to 160 and
    // the number 180 to 420, so a wider caption would run into the number after 20 units.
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
    // The row is laid out for a width of 960: the icon covers 25 to 135, the texts 160 to 680, and
    // the button, measured from the right edge, 700 to 940. In a narrower row the button would
    // slide over the texts, since they are anchored to opposite sides.
    UiBuilder ui(scene);
    engine::GameObject* row =
        ui.Element(MenuUi::kShopRow, nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(960.0f, 140.0f));
    row->AddComponent<engine::Image>()->SetColor(kRow);
    auto* item = row->AddComponent<UIPermanentUpgradeItem>();
    item->m_UpgradeIcon =
        ui.Panel("Icon", row, Vec2(0.0f, 0.5f), Vec2(80.0f, 0.0f), Vec2(110.0f), glm::vec4(1.0f));
    item->m_UpgradeIcon->SetRaycastTarget(false);
    item->m_UpgradeDescription =
        ui.Label("Title", row, Vec2(0.0f, 0.5f), Vec2(420.0f, 26.0f), Vec2(520.0f, 60.0f), "", 42.0f);
    item->m_UpgradeDescription->SetAlignment(engine::TextAnchor::MiddleLeft);
    item->m_UpgradeValueLabel =
        ui.Label("Value", row, Vec2(0.0f, 0.5f), Vec2(420.0f, -30.0f), Vec2(520.0f, 50.0f), "", 38.0f, kGold);
    item->m_UpgradeValueLabel->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The button gets an empty caption because the price is a label of its own, held by the row's
    // component, which can then rewrite it without searching the button.
    engine::Button* buy =
        ui.Button("BuyButton", row, Vec2(1.0f, 0.5f), Vec2(-140.0f, 0.0f), Vec2(240.0f, 104.0f), "", kGreen);
    item->m_BuyBackground = buy->GetGameObject().GetComponent<engine::Image>();
    item->m_CostValueLabel =
        ui.Label("Cost", &buy->GetGameObject(), Vec2(0.5f), Vec2(0.0f), Vec2(220.0f, 104.0f), "", 40.0f);
    // The handler belongs to the component on this same row, so a press already knows which
    // upgrade it is for and the button carries no index.
    buy->OnClick().Add(item, &UIPermanentUpgradeItem::BuyUpgrade);
    return row;
}

// Makes one square of the chosen-upgrades strip. None of its images takes pointer hits, so a press
// on a card is left to the scrolling strip behind it.
engine::GameObject* BuildChosenCard(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::GameObject* card = ui.Element(MenuUi::kChosenCard, nullptr, Vec2(0.5f), Vec2(0.0f), Vec2(140.0f));
    auto* item = card->AddComponent<EndScreenUpgradeItem>();
    item->m_Background = card->AddComponent<engine::Image>();
    item->m_Background->SetRaycastTarget(false);
    item->m_Icon = ui.Panel("Icon", card, Vec2(0.5f), Vec2(0.0f), Vec2(100.0f), glm::vec4(1.0f));
    item->m_Icon->SetRaycastTarget(false);
    // Half of its 28 units is 14, so the offset of -14 puts the shine flush with the card's top
    // edge, across the full 140 width.
    engine::Image* shine = ui.Panel("Shiny", card, Vec2(0.5f, 1.0f), Vec2(0.0f, -14.0f), Vec2(140.0f, 28.0f),
                                    glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));
    shine->SetRaycastTarget(false);
    item->m_Shiny = &shine->GetGameObject();
    return card;
}

// [SECTION] Main menu

// Leaving, a panel slides down and fades, and takes no more clicks.
void AddHideTransition(engine::GameObject& panel, const Vec2& slide) {
    // The Animator serves as a mailbox here: MenuController sets the "Hide" trigger on it and
    // PanelTransition consumes it. The two must sit on the panel that the controller holds, as it
    // looks for the Animator there. The slide keeps its default 0.35 seconds, which has to stay
    // below the controller's waits of 0.5 seconds for the menu and 1 second for the shop, or the
    // panel would be switched off halfway out.
    auto* transition = panel.AddComponent<PanelTransition>();
    transition->m_Animator = panel.AddComponent<engine::Animator>();
    transition->m_Group = panel.AddComponent<engine::CanvasGroup>();
    transition->m_Slide = slide;
}

// The balance, with the coin's mark, as the display shows it during a run.
UICoin* CoinBalance(UiBuilder& ui, engine::GameObject* parent, const Vec2& anchor, const Vec2& offset) {
    // The box is 300 wide: the icon covers 10 to 80 and the digits 100 to 290. More digits need a
    // wider label and box together.
    engine::GameObject* counter = ui.Element("CoinBalance", parent, anchor, offset, Vec2(300.0f, 90.0f));
    engine::Image* icon =
        ui.Panel("CoinIcon", counter, Vec2(0.0f, 0.5f), Vec2(45.0f, 0.0f), Vec2(70.0f), glm::vec4(1.0f));
    icon->SetPicture(Icons::kCoin);
    icon->SetRaycastTarget(false);
    auto* coins = counter->AddComponent<UICoin>();
    coins->m_Label = ui.Label("CoinBalanceLabel", counter, Vec2(0.0f, 0.5f), Vec2(195.0f, 0.0f),
                              Vec2(190.0f, 90.0f), "0000", 64.0f, kGold);
    coins->m_Label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return coins;
}

// The menu controller must already exist, as the buttons bind to it here. The stage label and the
// balance are anchored to the two top corners, each 40 units in from its side, so they keep their
// place on any width.
engine::GameObject* BuildMainMenu(UiBuilder& ui, engine::GameObject* canvas, MenuController* menu,
                                  const MenuRefs& refs) {
    engine::GameObject* panel = ui.Stretch("MainMenu", canvas);
    AddHideTransition(*panel, Vec2(0.0f, -260.0f));
    // The stage the next run plays and the balance, in the top corners.
    engine::Text* stage = ui.Label("StageLabel", panel, Vec2(0.0f, 1.0f), Vec2(190.0f, -85.0f),
                                   Vec2(300.0f, 90.0f), "STAGE 1", 60.0f, kGold);
    stage->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* stageShown = panel->AddComponent<UIMenuStage>();
    stageShown->m_Label = stage;
    stageShown->m_CurrentStageNumber = refs.currentStageNumber;
    CoinBalance(ui, panel, Vec2(1.0f, 1.0f), Vec2(-190.0f, -85.0f));

    // The title keeps to the top and the buttons to the lower part, leaving the firefighter
    // in the middle of the picture free on a screen of any shape.
    engine::GameObject* head =
        ui.Block("TitleBlock", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -275.0f), Vec2(1040.0f, 270.0f), 20.0f);
    // A plate behind the letters, so no house or bench of the scene shows through the title.
    ui.Panel("TitlePlate", head, Vec2(0.5f), Vec2(0.0f), Vec2(1040.0f, 270.0f),
             glm::vec4(0.04f, 0.07f, 0.13f, 0.6f))
        ->SetRaycastTarget(false);
    // Inside the 270-high block the title takes 10 to 180 from the top and the tagline 190 to 260,
    // so a taller title font needs a taller block and plate.
    ui.Label("Title", head, Vec2(0.5f, 1.0f), Vec2(0.0f, -95.0f), Vec2(1000.0f, 170.0f), "DRENCHWICK", 140.0f,
             kGold);
    ui.Label("Tagline", head, Vec2(0.5f, 0.0f), Vec2(0.0f, 45.0f), Vec2(1000.0f, 70.0f),
             "PUT OUT THE FIRES. SAVE THE TOWN.", 44.0f);

    // Below the title: on a wide screen the buttons shrink into what the title leaves.
    engine::GameObject* room =
        ui.Inset("MenuButtonsRoom", panel, engine::Padding{20.0f, 20.0f, 470.0f, 20.0f});
    // The height is the lower edge of the last button. SETTINGS is centred at 440 and 120 high, so
    // it ends at 500; without it UPGRADES is last, centred at 280 and 140 high, and ends at 350.
    // Moving or resizing a button means changing these figures too.
    float height = refs.settings ? 500.0f : 350.0f;
    // On the phone's 1920 units, PLAY's centre sits 30 % of the height from the bottom: where
    // players look for it.
    float centre = (0.3f * 1920.0f + 90.0f - 0.5f * height - 20.0f) / (1920.0f - 490.0f);
    // The anchor is a fraction of the room's height, 1920 less the 470 and 20 units of padding.
    // PLAY's centre is 90 below the block's top, so with a height of 500 the block's centre
    // belongs at 576 + 90 - 250 = 416 from the screen's bottom, 396 from the room's, and 396 /
    // 1430 is about 0.28. Without SETTINGS it is 471 / 1430, about 0.33, and PLAY stays at the
    // same spot.
    engine::GameObject* buttons =
        ui.Block("MenuButtons", room, Vec2(0.5f, centre), Vec2(0.0f), Vec2(640.0f, height));
    engine::Button* play = ui.Button("PlayButton", buttons, Vec2(0.5f, 1.0f), Vec2(0.0f, -90.0f),
                                     Vec2(600.0f, 180.0f), "PLAY", kGreen);
    play->OnClick().Add(menu, &MenuController::StartGame);
    engine::Button* shop = ui.Button("ShopButton", buttons, Vec2(0.5f, 1.0f), Vec2(0.0f, -280.0f),
                                     Vec2(600.0f, 140.0f), "UPGRADES", kBlue);
    shop->OnClick().Add(menu, &MenuController::OpenUpgradeMenu);
    if (refs.settings) {
        ui.Button("SettingsButton", buttons, Vec2(0.5f, 1.0f), Vec2(0.0f, -440.0f), Vec2(600.0f, 120.0f),
                  "SETTINGS", kBlue)
            ->OnClick()
            .Add(refs.settings, &SettingsPanel::Open);
    }
    return panel;
}

// [SECTION] Shop

engine::GameObject* BuildShop(UiBuilder& ui, engine::Scene& scene, engine::GameObject* canvas,
                              MenuController* menu, const MenuRefs& refs, UIPermanentUpgradesMenu*& shopOut) {
    constexpr float kHeader = 260.0f; // the title and the balance
    constexpr float kFooter = 260.0f; // the two buttons
    engine::GameObject* panel = ui.Stretch("UpgradeMenu", canvas);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    AddHideTransition(*panel, Vec2(0.0f, -260.0f));
    engine::GameObject* head = ui.Block("ShopHeader", panel, Vec2(0.5f, 1.0f), Vec2(0.0f, -kHeader * 0.5f),
                                        Vec2(1000.0f, 220.0f), 10.0f);
    ui.Label("ShopTitle", head, Vec2(0.5f, 1.0f), Vec2(0.0f, -65.0f), Vec2(1000.0f, 130.0f), "UPGRADES",
             96.0f, kGold);
    CoinBalance(ui, head, Vec2(0.5f, 0.0f), Vec2(0.0f, 45.0f));

    // The list takes whatever height the header and the buttons leave, and scrolls inside it.
    engine::RectTransform* rows = nullptr;
    // The square size is only a start: the next lines replace anchors, size and position.
    engine::ScrollRect* list = ScrollView(ui, "ShopList", panel, Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f), rows);
    auto* view = list->GetGameObject().GetComponent<engine::RectTransform>();
    view->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f));
    // With anchors at the panel's bottom and top, a negative height is what to take off the
    // panel's: at 1920 units the list gets 1920 - 520 = 1400.
    view->SetSizeDelta(Vec2(1000.0f, -(kHeader + kFooter)));
    // Zero while header and footer are equal. Were they 300 and 200, the list would move down by
    // 50, so that its top still met the header and its bottom the footer.
    view->SetAnchoredPosition(Vec2(0.0f, (kFooter - kHeader) * 0.5f));
    auto* column = rows->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->SetSpacing(14.0f);
    column->SetPadding(engine::Padding{20.0f, 20.0f, 20.0f, 20.0f});
    column->SetStretchAcross(true);
    // Only the height follows the rows. The width stays with the content's anchors, which tie it
    // to the view.
    column->SetFitToContent(false, true);

    shopOut = panel->AddComponent<UIPermanentUpgradesMenu>();
    shopOut->m_PermanentUpgradeItemTemplate = scene.App().Resources().LoadTemplate(MenuUi::kShopRow);
    shopOut->m_UpgradeItemContainer = &rows->GetTransform();
    shopOut->m_PermanentUpgrades = refs.shop;

    // Centred in the footer band, with 50 units free above and below. The two buttons are 440 wide
    // each in 960, which leaves 80 between them.
    engine::GameObject* foot = ui.Block("ShopButtons", panel, Vec2(0.5f, 0.0f), Vec2(0.0f, kFooter * 0.5f),
                                        Vec2(960.0f, 160.0f), 10.0f);
    engine::Button* back = ui.Button("BackButton", foot, Vec2(0.0f, 0.5f), Vec2(220.0f, 0.0f),
                                     Vec2(440.0f, 140.0f), "BACK", kBlue);
    back->OnClick().Add(menu, &MenuController::OpenMainMenu);
    // Straight from the shop into a run, without the way back through the menu.
    engine::Button* play = ui.Button("ShopPlayButton", foot, Vec2(1.0f, 0.5f), Vec2(-220.0f, 0.0f),
                                     Vec2(440.0f, 140.0f), "PLAY", kGreen);
    play->OnClick().Add(menu, &MenuController::StartGame);
    // Switched off once it is complete. OpenUpgradeMenu switches it on, and PanelTransition then
    // puts it back in place, undoing an earlier slide.
    panel->SetActive(false);
    return panel;
}

// [SECTION] End screen

// The title and the numbers of the run.
void BuildSummary(UiBuilder& ui, engine::GameObject* body, EndScreenInfo* info, bool victory) {
    engine::GameObject* block = ui.Element("Summary", body, Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f, 600.0f));
    ui.Label("Title", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -100.0f), Vec2(1000.0f, 200.0f),
             victory ? "VICTORY!" : "GAME OVER", 120.0f, victory ? kGold : glm::vec4(1.0f, 0.4f, 0.3f, 1.0f));
    engine::GameObject* box =
        &ui.Panel("Results", block, Vec2(0.5f, 0.0f), Vec2(0.0f, 190.0f), Vec2(900.0f, 340.0f), kRow)
             ->GetGameObject();
    // Lines are 105 apart and 80 high: the first starts 25 below the box's top and the last ends
    // 25 above its bottom. A fourth line needs a taller box.
    info->m_TotalEnemiesKilledNumber = StatLine(ui, box, "EnemiesKilled", "ENEMIES KILLED", -65.0f);
    info->m_TotalRescuedCiviliansNumber = StatLine(ui, box, "CiviliansRescued", "CIVILIANS RESCUED", -170.0f);
    info->m_CollectedCoinsNumber = StatLine(ui, box, "CoinsCollected", "COINS", -275.0f);
}

// The cards taken, the coin offer and the ways on.
void BuildWayOn(UiBuilder& ui, engine::Scene& scene, engine::GameObject* body, EndScreen* end,
                EndScreenInfo* info, const MenuRefs& refs, bool victory) {
    // The height of 880 is filled from the top: title to 70, strip 90 to 390, offer 420 to 560,
    // main button 590 to 750, replay 780 to 880. After a loss the last stretch stays empty, so
    // both outcomes keep the same layout.
    engine::GameObject* block = ui.Element("WayOn", body, Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f, 880.0f));
    ui.Label("ChosenTitle", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -35.0f), Vec2(900.0f, 70.0f),
             "UPGRADES CHOSEN", 44.0f);
    engine::RectTransform* cards = nullptr;
    engine::ScrollRect* strip = ScrollView(ui, "ChosenStrip", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -240.0f),
                                           Vec2(900.0f, 300.0f), cards);
    auto* grid = cards->GetGameObject().AddComponent<engine::GridLayoutGroup>();
    // Of the strip's 900 units the padding leaves 876, room for five cards: 5 * 140 + 4 * 12 =
    // 748, while a sixth would need 900. Further cards go into new rows, reached by scrolling.
    grid->SetCellSize(Vec2(140.0f));
    grid->SetSpacing(Vec2(12.0f));
    grid->SetPadding(engine::Padding{12.0f, 12.0f, 12.0f, 12.0f});
    grid->SetFitToContent(false, true);
    auto* chosen = strip->GetGameObject().AddComponent<EndScreenUpgradesChosen>();
    chosen->m_ScrollView = strip;
    chosen->m_UpgradeItemTemplate = scene.App().Resources().LoadTemplate(MenuUi::kChosenCard);
    chosen->m_UpgradeController = refs.upgrades;

    engine::GameObject* offer =
        ui.Element("RewardedVideo", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -490.0f), Vec2(640.0f, 140.0f));
    // The info component gets the holder as well as the button, so the whole offer can be switched
    // as one while the button is handled separately.
    info->m_RewardedVideoContent = offer;
    info->m_CurrencyButton = ui.Button("DoubleCoinsButton", offer, Vec2(0.5f), Vec2(0.0f),
                                       Vec2(640.0f, 140.0f), "DOUBLE COINS", kGold);
    // Dark on gold: white would not read on it.
    offer->GetComponentInChildren<engine::Text>()->SetColor(kInk);
    info->m_CurrencyButton->OnClick().Add(end, &EndScreen::TryToDoubleCoins);

    // Replaying after a victory and trying again after a loss share one handler, ResetScene; only
    // NEXT STAGE goes through NextLevel.
    if (victory) {
        engine::Button* next = ui.Button("NextLevelButton", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -670.0f),
                                         Vec2(640.0f, 160.0f), "NEXT STAGE", kGreen);
        next->OnClick().Add(end, &EndScreen::NextLevel);
        engine::Button* replay = ui.Button("ReplayButton", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -830.0f),
                                           Vec2(420.0f, 100.0f), "REPLAY", kBlue);
        replay->OnClick().Add(end, &EndScreen::ResetScene);
    } else {
        engine::Button* retry = ui.Button("RetryButton", block, Vec2(0.5f, 1.0f), Vec2(0.0f, -670.0f),
                                          Vec2(640.0f, 160.0f), "TRY AGAIN", kGreen);
        retry->OnClick().Add(end, &EndScreen::ResetScene);
    }
}

// Runs once for each outcome, so the two panels have separate labels and buttons but report to the
// same EndScreen.
EndScreenInfo* BuildResults(UiBuilder& ui, engine::Scene& scene, engine::GameObject* parent, EndScreen* end,
                            const MenuRefs& refs, bool victory) {
    engine::GameObject* panel = ui.Stretch(victory ? "VictoryScreen" : "GameOverScreen", parent);
    panel->AddComponent<engine::Image>()->SetColor(kPanel);
    panel->AddComponent<engine::AudioSource>(victory ? "win" : "loss")->SetVolume(0.7f);
    auto* info = panel->AddComponent<EndScreenInfo>();
    // A column on an upright screen, side by side on a wide one.
    engine::GameObject* body = ui.Element("ResultsBody", panel, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    body->GetComponent<engine::RectTransform>()->SetFitInParent(true, 30.0f);
    // The blocks have fixed sizes, 1000 by 600 and 1000 by 880, so with the gap of 60 the body
    // measures 1000 by 1540 as a column and 2060 by 880 side by side. The body takes its size from
    // them, and fitting it in the parent keeps either shape on the screen.
    auto* arrange = body->AddComponent<engine::OrientationLayoutGroup>();
    arrange->SetSpacing(60.0f);
    arrange->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    arrange->SetFitToContent(true, true);
    // The summary is added first, because the layout group places children in their order: numbers
    // first, then the ways on.
    BuildSummary(ui, body, info, victory);
    BuildWayOn(ui, scene, body, end, info, refs, victory);
    panel->SetActive(false); // until the run ends; it plays its sound when it shows
    return info;
}

} // namespace

void MenuUi::RegisterTemplates(engine::Application& app) {
    app.Resources().RegisterTemplate(kShopRow, [](engine::Scene& s) { return BuildShopRow(s); });
    app.Resources().RegisterTemplate(kChosenCard, [](engine::Scene& s) { return BuildChosenCard(s); });
}

// The references are stored without checks. Only a missing settings panel changes what is built:
// the main menu then has no SETTINGS button. The returned struct holds plain pointers to objects
// that live in the scene, so it must not be used after the scene is gone.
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
    out.menu->m_MainMenuContainer = BuildMainMenu(ui, out.canvas, out.menu, refs);
    out.menu->m_UpgradeMenuContainer = BuildShop(ui, scene, out.canvas, out.menu, refs, out.shop);

    // This holder is left switched on, so its component can act when a run ends; only the two
    // panels beneath it are off. It is made after the menu and the shop, which places it later
    // among the canvas's children.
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
