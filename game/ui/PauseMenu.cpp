#include "game/ui/PauseMenu.h"

#include "engine/app/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/data/BoolVariable.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UiBuilder.h"

namespace drenchwick {
namespace {

using engine::Vec2;

const glm::vec4 kDim(0.0f, 0.0f, 0.0f, 0.7f);
const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kGreen(0.2f, 0.7f, 0.35f, 1.0f);
const glm::vec4 kBlue(0.2f, 0.45f, 0.8f, 1.0f);
const glm::vec4 kRed(0.75f, 0.25f, 0.2f, 1.0f);
const glm::vec4 kPauseFill(0.1f, 0.14f, 0.2f, 0.75f);

} // namespace

PauseMenu* PauseMenu::Build(engine::Scene& scene, engine::GameObject* canvas, SettingsPanel* settings) {
    UiBuilder ui(scene);
    engine::GameObject* holder = ui.Stretch("PauseMenuHolder", canvas);
    auto* menu = holder->AddComponent<PauseMenu>();
    menu->m_Settings = settings;

    // Under the coin counter, clear of the level bar across the top.
    engine::Button* pause = ui.Button(kPauseButton, holder, Vec2(1.0f, 1.0f), Vec2(-95.0f, -330.0f),
                                      Vec2(120.0f, 120.0f), "", kPauseFill);
    for (float x : {-18.0f, 18.0f}) { // the two bars of a pause sign
        ui.Panel("PauseBar", &pause->GetGameObject(), Vec2(0.5f), Vec2(x, 0.0f), Vec2(20.0f, 64.0f),
                 glm::vec4(1.0f));
    }
    pause->OnClick().Add(menu, &PauseMenu::Open);
    pause->SetNavigable(false); // Escape and Start open it; arrows steer during a run
    menu->m_PauseButton = &pause->GetGameObject();
    menu->m_PauseButton->SetActive(false);

    engine::GameObject* panel = ui.Stretch(kRoot, holder);
    panel->AddComponent<engine::Image>()->SetColor(kDim); // the run below takes no press
    // One block, shrunk to fit short landscape windows.
    engine::GameObject* box =
        ui.Block("PauseBox", panel, Vec2(0.5f), Vec2(0.0f), Vec2(700.0f, 900.0f), 30.0f);
    ui.Label("PauseTitle", box, Vec2(0.5f, 1.0f), Vec2(0.0f, -90.0f), Vec2(700.0f, 160.0f), "PAUSED", 120.0f,
             kGold);
    ui.Button("ResumeButton", box, Vec2(0.5f), Vec2(0.0f, 120.0f), Vec2(640.0f, 170.0f), "RESUME", kGreen)
        ->OnClick()
        .Add(menu, &PauseMenu::Resume);
    ui.Button("PauseSettingsButton", box, Vec2(0.5f), Vec2(0.0f, -80.0f), Vec2(640.0f, 150.0f), "SETTINGS",
              kBlue)
        ->OnClick()
        .Add(menu, &PauseMenu::OpenSettings);
    ui.Button("QuitToMenuButton", box, Vec2(0.5f), Vec2(0.0f, -270.0f), Vec2(640.0f, 150.0f), "QUIT TO MENU",
              kRed)
        ->OnClick()
        .Add(menu, &PauseMenu::QuitToMenu);
    menu->m_Panel = panel;
    panel->SetActive(false);
    return menu;
}

void PauseMenu::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void PauseMenu::Start() {
    if (m_GamePaused) {
        m_GamePaused->OnValueChanged.Add(this, &PauseMenu::ShowPauseButton);
    }
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &PauseMenu::RunStarted);
        m_GameController->OnGameEnded.Add(this, &PauseMenu::RunEnded);
        m_GameController->OnGamedEndedDelayed.Add(this, &PauseMenu::RunEndedDelayed);
    }
}

void PauseMenu::OnDestroy() {
    if (m_GamePaused) {
        m_GamePaused->OnValueChanged.Remove(this, &PauseMenu::ShowPauseButton);
    }
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &PauseMenu::RunStarted);
        m_GameController->OnGameEnded.Remove(this, &PauseMenu::RunEnded);
        m_GameController->OnGamedEndedDelayed.Remove(this, &PauseMenu::RunEndedDelayed);
    }
}

void PauseMenu::Update() {
    const engine::InputState& in = App().Input();
    const bool toggle = in.GetKeyDown(engine::Key::Escape) || in.GetKeyDown(engine::Key::GamepadStart);
    const bool back = in.GetKeyDown(engine::Key::GamepadB);
    if (!toggle && !back) {
        return;
    }
    if (m_Settings && m_Settings->IsOpen()) {
        m_Settings->Close(); // back one step, as on every other screen
    } else if (m_Open) {
        Resume();
    } else if (toggle) {
        Open();
    }
}

void PauseMenu::Open() {
    // Cards, the chest and the revive offer hold the game paused with screens of their own.
    if (!m_InRun || m_Open || !m_GamePaused || m_GamePaused->Value()) {
        return;
    }
    m_Open = true;
    m_GamePaused->SetValue(true); // hides the pause button
    m_Panel->SetActive(true);
}

void PauseMenu::Resume() {
    if (!m_Open) {
        return;
    }
    if (m_Settings) {
        m_Settings->Close();
    }
    m_Open = false;
    m_Panel->SetActive(false);
    m_GamePaused->SetValue(false); // shows the pause button again
}

void PauseMenu::OpenSettings() {
    if (m_Open && m_Settings) {
        m_Settings->Open();
    }
}

void PauseMenu::QuitToMenu() {
    if (!m_Open || !m_GameController) {
        return;
    }
    if (m_Settings) {
        m_Settings->Close();
    }
    m_Open = false;
    m_Panel->SetActive(false);
    m_Quitting = true;
    m_GameController->EndGame(false); // holds the game paused until the scene reloads
}

// Only while the run plays: over the cards, the chest or the revive offer it would mean nothing.
void PauseMenu::ShowPauseButton() {
    m_PauseButton->SetActive(m_InRun && !m_Open && m_GamePaused && !m_GamePaused->Value());
}

void PauseMenu::RunStarted() {
    m_InRun = true;
    ShowPauseButton();
}

void PauseMenu::RunEnded(bool) {
    m_InRun = false;
    ShowPauseButton();
}

void PauseMenu::RunEndedDelayed(bool) {
    if (m_Quitting) {
        App().LoadScene(GetGameObject().GetScene().BuildIndex()); // the menu shows on load
    }
}

} // namespace drenchwick
