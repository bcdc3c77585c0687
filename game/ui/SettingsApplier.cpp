/*
 * Keeps the mixer's music and effects channels at the stored volumes: Start reloads the settings,
 * subscribes and applies them once, then the change signal runs Apply again.
 */
#include "game/ui/SettingsApplier.h"

#include "engine/app/Application.h"
#include "game/data/GameSettings.h"

namespace drenchwick {

void SettingsApplier::Start() {
    GameSettings::Reload(); // the store may have changed under another scene
    GameSettings::OnChanged.Add(this, &SettingsApplier::Apply);
    m_Listening = true;
    Apply();
}

void SettingsApplier::OnDestroy() {
    // Start sets the flag, so an applier destroyed before starting removes nothing.
    if (m_Listening) {
        GameSettings::OnChanged.Remove(this, &SettingsApplier::Apply);
    }
}

void SettingsApplier::Apply() {
    const GameSettings::Values& v = GameSettings::Current();
    App().Mixer().SetChannelVolume(engine::AudioMixer::Channel::Music, v.musicVolume);
    App().Mixer().SetChannelVolume(engine::AudioMixer::Channel::Effects, v.effectsVolume);
}

} // namespace drenchwick
