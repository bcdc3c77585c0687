#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

class BoolVariable;
class GameController;
class SettingsPanel;

// The pause menu over a run: Escape (a gamepad's Start arrives as Escape) or the on-screen
// pause button opens it while the run is in play and nothing else holds the game paused.
// QUIT TO MENU ends the run as a loss through the controller, so the attempt, the analytics
// and the saves come out as for any loss, then goes back to the menu.
class PauseMenu : public engine::Component {
public:
    static constexpr const char* kRoot = "PauseMenu";
    static constexpr const char* kPauseButton = "PauseButton";

    static PauseMenu* Build(engine::Scene& scene, engine::GameObject* canvas, SettingsPanel* settings);

    BoolVariable* m_GamePaused = nullptr;       // the game's paused flag, which focus loss also uses
    GameController* m_GameController = nullptr; // injected

    bool IsOpen() const { return m_Open; }
    void Open();
    void Resume();
    void OpenSettings();
    void QuitToMenu();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPauseButton();
    void RunStarted();
    void RunEnded(bool success);
    void RunEndedDelayed(bool success);

    engine::GameObject* m_Panel = nullptr;
    engine::GameObject* m_PauseButton = nullptr;
    SettingsPanel* m_Settings = nullptr;
    bool m_InRun = false;
    bool m_Open = false;
    bool m_Quitting = false;
};

} // namespace drenchwick
