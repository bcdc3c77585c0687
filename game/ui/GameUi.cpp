/*
 * Builds the in-game canvas in code: the upgrade choice panel and the chest's reward pop-up, with
 * their components wired to the elements made here. The cards come from two registered templates,
 * so RegisterTemplates has to run before Build, which loads both by name. Build returns pointers
 * to the canvas and to the two components.
 */
#include "game/ui/GameUi.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/collectable/UIRewardChest.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/ui/components/ExtendedButton.h"

namespace drenchwick {
namespace {

// These two match the default card colours in EndScreenUpgradeItem, so a chosen card keeps its
// colour on the results panel; change them together.
const glm::vec4 kCommonCard(0.16f, 0.38f, 0.62f, 1.0f);
const glm::vec4 kRareCard(0.55f, 0.25f, 0.7f, 1.0f);
// Black at 0.6 opacity lets 40 percent of the game show through; both the upgrade panel and the
// reward pop-up use it.
const glm::vec4 kDim(0.0f, 0.0f, 0.0f, 0.6f);
const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);

// Builds one card and wires its parts into its UpgradeItemUI. The card has no parent yet, and its
// title, level and bonus are left empty and its icon plain white. The two templates differ only in
// name and colour.
engine::GameObject* BuildCard(engine::Scene& scene, const char* name, const glm::vec4& color) {
    UiBuilder ui(scene);
    engine::GameObject* card =
        ui.Element(name, nullptr, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(900.0f, 300.0f));
    card->AddComponent<engine::Image>()->SetColor(color);
    // Two quick taps must not take two cards: the cards share the click cooldown.
    card->AddComponent<qelm::orbikin::UI::Components::ExtendedButton>()->m_UseSharedCooldown = true;
    auto* item = card->AddComponent<UpgradeItemUI>();
    item->m_Icon = ui.Panel("Icon", card, engine::Vec2(0.0f, 0.5f), engine::Vec2(145.0f, -10.0f),
                            engine::Vec2(200.0f), glm::vec4(1.0f));
    // Kept out of hit tests, so that the picture doesn't take a tap meant for the card under it.
    item->m_Icon->SetRaycastTarget(false);
    // The title and the level each keep their own part of the top line, so a long title
    // shrinks before it runs into the level.
    item->m_Title = ui.Label("Title", card, engine::Vec2(0.0f, 1.0f), engine::Vec2(490.0f, -65.0f),
                             engine::Vec2(440.0f, 90.0f), "", 56.0f);
    item->m_Title->SetAlignment(engine::TextAnchor::MiddleLeft);
    // With positions as centres, the title spans 270 to 710 from the left and the level 730 to 880
    // of the card's 900, which leaves 20 between them.
    item->m_Level = ui.Label("Level", card, engine::Vec2(1.0f, 1.0f), engine::Vec2(-95.0f, -65.0f),
                             engine::Vec2(150.0f, 70.0f), "", 40.0f, kGold);
    item->m_Level->SetAlignment(engine::TextAnchor::MiddleRight);
    // Spans 270 to 880, from the title's left edge to the level's right edge.
    item->m_Bonus = ui.Label("Bonus", card, engine::Vec2(0.0f, 0.0f), engine::Vec2(575.0f, 95.0f),
                             engine::Vec2(610.0f, 130.0f), "", 44.0f);
    item->m_Bonus->SetAlignment(engine::TextAnchor::MiddleLeft);
    item->MakeRoom(64); // longer than any title, picture name or bonus line of the upgrades
    // The badge is 60 high and centred 30 below the top edge, so it ends 60 down, just where the
    // icon begins: the icon's centre is at 160 and half its height is 100.
    engine::Image* badge = ui.Panel("NewTag", card, engine::Vec2(0.0f, 1.0f), engine::Vec2(85.0f, -30.0f),
                                    engine::Vec2(150.0f, 60.0f), kGold);
    badge->SetRaycastTarget(false);
    ui.Label("NewLabel", &badge->GetGameObject(), engine::Vec2(0.5f), engine::Vec2(0.0f),
             engine::Vec2(150.0f, 60.0f), "NEW", 36.0f, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    // The object is handed over, not the image, so switching it off takes the label with it.
    item->m_NewTag = &badge->GetGameObject();
    return card;
}

} // namespace

// The builders capture nothing and use only constants, so they can be kept and run after this call
// returns.
void GameUi::RegisterTemplates(engine::Application& app) {
    app.Resources().RegisterTemplate(kCardCommon,
                                     [](engine::Scene& s) { return BuildCard(s, kCardCommon, kCommonCard); });
    app.Resources().RegisterTemplate(kCardRare,
                                     [](engine::Scene& s) { return BuildCard(s, kCardRare, kRareCard); });
}

GameUi GameUi::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    GameUi out;
    // Order 10 puts this canvas above the damage feedback, which is built with 5.
    out.canvas = ui.Canvas("GameCanvas", 10);

    // [SECTION] The upgrade choice panel, over the paused game
    engine::GameObject* panel = ui.Stretch("UpgradePanel", out.canvas);
    panel->AddComponent<engine::Image>()->SetColor(kDim);
    panel->AddComponent<engine::AudioSource>("levelup")->SetVolume(0.6f);
    // Below the display's top bars, which stay readable through the dim.
    ui.Label("UpgradeTitle", panel, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, -400.0f),
             engine::Vec2(1000.0f, 120.0f), "CHOOSE AN UPGRADE", 72.0f, kGold);
    // The top inset of 480 clears the title, whose lower edge lies at 400 + 60 = 460.
    engine::GameObject* room = ui.Inset("CardsRoom", panel, engine::Padding{30.0f, 30.0f, 480.0f, 40.0f});
    // A column of cards on an upright screen, a row on a wide one, shrunk to the room left.
    engine::GameObject* cards =
        ui.Element("Cards", room, engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(0.0f));
    cards->GetComponent<engine::RectTransform>()->SetFitInParent(true);
    auto* layout = cards->AddComponent<engine::OrientationLayoutGroup>();
    layout->SetSpacing(40.0f);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // The cards' element was made with zero size: the layout gives it the size of its cards, and
    // the fit set above shrinks that to the room.
    layout->SetFitToContent(true, true);
    out.upgradePanel = panel->AddComponent<UpgradeUI>();
    out.upgradePanel->m_UpgradeParent = &cards->GetTransform();
    out.upgradePanel->m_UpgradeTemplateCommon = scene.App().Resources().LoadTemplate(kCardCommon);
    out.upgradePanel->m_UpgradeTemplateRare = scene.App().Resources().LoadTemplate(kCardRare);
    // Comes after the parent and both templates are assigned, since cards made ahead need them.
    out.upgradePanel->MakeCardsAhead(UpgradeUI::kMostCardsShown);
    panel->SetActive(false);

    // [SECTION] The reward pop-up of the chest
    engine::GameObject* holder = ui.Stretch("RewardChest", out.canvas);
    // The component sits on the holder and not on the pop-up, so it isn't switched off along with
    // the pop-up.
    out.rewardChest = holder->AddComponent<UIRewardChest>();
    engine::GameObject* popup = ui.Stretch("RewardPopup", holder);
    popup->AddComponent<engine::Image>()->SetColor(kDim);
    engine::GameObject* box = &ui.Panel("RewardBox", popup, engine::Vec2(0.5f), engine::Vec2(0.0f),
                                        engine::Vec2(900.0f, 1100.0f), glm::vec4(0.12f, 0.2f, 0.32f, 1.0f))
                                   ->GetGameObject();
    // The box has a fixed size of 900 by 1100, so it has to be fitted to screens with less room.
    box->GetComponent<engine::RectTransform>()->SetFitInParent(true, 30.0f);
    UIRewardChest* reward = out.rewardChest;
    reward->m_Popup = popup;
    reward->m_Title = ui.Label("Title", box, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, -110.0f),
                               engine::Vec2(860.0f, 110.0f), "", 64.0f, kGold);
    reward->m_MainIcon = ui.Panel("MainIcon", box, engine::Vec2(0.5f), engine::Vec2(0.0f, 120.0f),
                                  engine::Vec2(360.0f), glm::vec4(1.0f));
    reward->m_RewardName = ui.Label("RewardName", box, engine::Vec2(0.5f), engine::Vec2(0.0f, -140.0f),
                                    engine::Vec2(860.0f, 100.0f), "", 56.0f);
    engine::GameObject* gold = ui.Element("GoldGained", box, engine::Vec2(0.5f), engine::Vec2(0.0f, -260.0f),
                                          engine::Vec2(600.0f, 90.0f));
    // The gold text is a child of this container, so hiding the container hides the text too.
    reward->m_GoldGainedTextContainer = gold;
    reward->m_GoldGainedText = ui.Label("GoldGainedText", gold, engine::Vec2(0.5f), engine::Vec2(0.0f),
                                        engine::Vec2(600.0f, 90.0f), "", 60.0f, kGold);
    engine::Button* close =
        ui.Button("CloseRewardButton", box, engine::Vec2(0.5f, 0.0f), engine::Vec2(0.0f, 140.0f),
                  engine::Vec2(600.0f, 160.0f), "CLAIM", glm::vec4(0.2f, 0.7f, 0.35f, 1.0f));
    close->OnClick().Add(reward, &UIRewardChest::ClosePopup);
    return out;
}

} // namespace drenchwick
