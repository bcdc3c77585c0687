#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Scene;
class Text;
} // namespace engine

namespace drenchwick {

// The settings panel, opened from the main menu and the pause menu. Every press changes one
// setting, saves it and applies it at once; the labels always show what is stored.
class SettingsPanel : public engine::Component {
public:
    static constexpr const char* kRoot = "SettingsPanel";

    // Built hidden on `canvas`, above whatever opens it.
    static SettingsPanel* Build(engine::Scene& scene, engine::GameObject* canvas);

    void Open();
    void Close();
    bool IsOpen() const;

    void MusicDown();
    void MusicUp();
    void EffectsDown();
    void EffectsUp();
    void ToggleShake();
    void ToggleDamageNumbers();
    void ToggleHaptics();
    void TogglePalette();
    void ToggleFullscreen();
    void ToggleVsync();

    void OnDestroy() override;

private:
    void Refresh();

    engine::GameObject* m_Root = nullptr;
    engine::Text* m_Music = nullptr;
    engine::Text* m_Effects = nullptr;
    engine::Text* m_Shake = nullptr;
    engine::Text* m_DamageNumbers = nullptr;
    engine::Text* m_Haptics = nullptr;
    engine::Text* m_Palette = nullptr;
    engine::Text* m_Fullscreen = nullptr;
    engine::Text* m_Vsync = nullptr;
};

} // namespace drenchwick
