/*
 * Builds the revive offer in code and hands its moving parts to PlayerRevive. Build lays a dim
 * root over the canvas, puts the heading with the countdown in one block and the two buttons in
 * another, and hides the root before returning pointers to the parts. With a PlayerRevive given,
 * the same pointers go into its fields and the button presses are bound to its methods. The
 * countdown isn't run here: the bar and the seconds change only through those pointers.
 */
#include "game/ui/ReviveUi.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerRevive.h"
#include "game/ui/UiBuilder.h"

namespace drenchwick {
namespace {

const glm::vec4 kDim(0.0f, 0.0f, 0.0f, 0.7f);
const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kBarBack(0.06f, 0.08f, 0.12f, 0.9f);
const glm::vec4 kBarFill(0.25f, 0.75f, 1.0f, 1.0f);
const glm::vec4 kGreen(0.2f, 0.7f, 0.35f, 1.0f);
const glm::vec4 kGrey(0.35f, 0.35f, 0.4f, 1.0f);

} // namespace

ReviveUi ReviveUi::Build(engine::Scene& scene, engine::GameObject* canvas, PlayerRevive* revive) {
    ReviveUi out;
    // Without a canvas the result has only null pointers and `revive` is left unwired, so a caller
    // must test `root` before using the parts.
    if (!canvas) {
        engine::Log::Error("[ReviveUi] No canvas to build the revive offer on");
        return out;
    }
    UiBuilder ui(scene);
    // The dim panel takes every press, so nothing of the run below reacts while it shows.
    out.root = ui.Stretch(kRoot, canvas);
    out.root->AddComponent<engine::Image>()->SetColor(kDim);
    // The offer keeps above and below the middle of the screen, where the firefighter lies.
    engine::GameObject* top = ui.Block("ReviveTop", out.root, engine::Vec2(0.5f, 0.76f), engine::Vec2(0.0f),
                                       engine::Vec2(1000.0f, 260.0f), 20.0f);
    ui.Label("ReviveTitle", top, engine::Vec2(0.5f, 1.0f), engine::Vec2(0.0f, -70.0f),
             engine::Vec2(1000.0f, 140.0f), "REVIVE?", 120.0f, kGold);
    engine::Image* bar = ui.Panel("ReviveTimeBar", top, engine::Vec2(0.0f, 0.0f), engine::Vec2(420.0f, 50.0f),
                                  engine::Vec2(760.0f, 70.0f), kBarBack);
    // The fill has the same 760 by 70 size as its backing, so a full bar covers it; the horizontal
    // fill method then lets the countdown shorten it by fill amount, without resizing anything.
    out.timeBar = ui.Panel("Fill", &bar->GetGameObject(), engine::Vec2(0.5f), engine::Vec2(0.0f),
                           engine::Vec2(760.0f, 70.0f), kBarFill);
    out.timeBar->SetFillMethod(engine::FillMethod::Horizontal);
    out.timeLabel = ui.Label("ReviveSeconds", top, engine::Vec2(1.0f, 0.0f), engine::Vec2(-90.0f, 50.0f),
                             engine::Vec2(140.0f, 100.0f), "5", 96.0f);

    engine::GameObject* buttons = ui.Block("ReviveButtons", out.root, engine::Vec2(0.5f, 0.22f),
                                           engine::Vec2(0.0f), engine::Vec2(640.0f, 360.0f), 20.0f);
    out.reviveButton = ui.Button("ReviveButton", buttons, engine::Vec2(0.5f, 1.0f),
                                 engine::Vec2(0.0f, -90.0f), engine::Vec2(640.0f, 180.0f), "REVIVE", kGreen);
    out.giveUpButton = ui.Button("GiveUpButton", buttons, engine::Vec2(0.5f, 0.0f), engine::Vec2(0.0f, 65.0f),
                                 engine::Vec2(480.0f, 130.0f), "GIVE UP", kGrey);
    out.root->SetActive(false);

    // Without a PlayerRevive the offer is still built and returned, but its buttons have no
    // listeners until the caller adds some.
    if (revive) {
        revive->m_RewardedVideoReviveContent = out.root;
        revive->m_TimeCounterBar = out.timeBar;
        revive->m_TimeCounterLabel = out.timeLabel;
        out.reviveButton->OnClick().Add(revive, &PlayerRevive::ShowRewardedVideoAndRevive);
        out.giveUpButton->OnClick().Add(revive, &PlayerRevive::GiveUp);
    }
    return out;
}

} // namespace drenchwick
