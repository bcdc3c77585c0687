/*
 * Keeps one in-memory copy of the settings in step with the preference store. The first Current()
 * triggers Reload(), which passes each stored value through ReadVolume or ReadSwitch; later calls
 * return the copy without touching the store. Set() goes the other way: it bounds the volumes,
 * replaces the copy, writes and flushes every key, then tells listeners. Forget() drops the copy,
 * so the next Current() reads again.
 */
#include "game/data/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <string>

namespace drenchwick {
namespace {

using engine::PlayerPrefs;

float ReadVolume(const char* key, float fallback) {
    if (!PlayerPrefs::HasKey(key)) {
        return fallback;
    }
    const float v = PlayerPrefs::GetFloat(key, fallback);
    // The finite test must stand beside the range tests, since NaN compares false with both bounds
    // and would pass. A stored 1.2 is treated as damage and gives the fallback, not 1.
    if (!std::isfinite(v) || v < 0.0f || v > 1.0f) {
        engine::Log::Warning(std::string("[GameSettings] ") + key + " is " + std::to_string(v) +
                             ", expected 0 to 1; using " + std::to_string(fallback));
        return fallback;
    }
    return v;
}

bool ReadSwitch(const char* key, bool fallback) {
    if (!PlayerPrefs::HasKey(key)) {
        return fallback;
    }
    const int v = PlayerPrefs::GetInt(key, fallback ? 1 : 0);
    if (v != 0 && v != 1) {
        engine::Log::Warning(std::string("[GameSettings] ") + key + " is " + std::to_string(v) +
                             ", expected 0 or 1; using " + (fallback ? "1" : "0"));
        return fallback;
    }
    return v == 1;
}

} // namespace

// The reference is to the shared copy, so a later Set() or Reload() changes what a holder sees;
// copy it before editing.
const GameSettings::Values& GameSettings::Current() {
    if (!s_Loaded) {
        Reload();
    }
    return s_Current;
}

void GameSettings::Reload() {
    // A default-constructed Values supplies each fallback, so defaults are stated just once, in
    // the struct.
    const Values d;
    s_Current.musicVolume = ReadVolume(kMusicVolume, d.musicVolume);
    s_Current.effectsVolume = ReadVolume(kEffectsVolume, d.effectsVolume);
    s_Current.screenShake = ReadSwitch(kScreenShake, d.screenShake);
    s_Current.damageNumbers = ReadSwitch(kDamageNumbers, d.damageNumbers);
    s_Current.haptics = ReadSwitch(kHaptics, d.haptics);
    s_Current.colorBlindPalette = ReadSwitch(kColorBlindPalette, d.colorBlindPalette);
    s_Current.fullscreen = ReadSwitch(kFullscreen, d.fullscreen);
    s_Current.vsync = ReadSwitch(kVsync, d.vsync);
    s_Loaded = true;
}

// Clears the memory side only: stored preferences and the window option flag stay as they are.
void GameSettings::Forget() {
    s_Current = Values();
    s_Loaded = false;
    OnChanged.Clear();
}

void GameSettings::Set(const Values& values) {
    Values v = values;
    // Unlike a read, a write is pulled to the nearest bound: -0.2 becomes 0 and 1.5 becomes 1. A
    // non-finite volume becomes 1.
    auto clampVolume = [](float x) { return std::isfinite(x) ? std::fmin(std::fmax(x, 0.0f), 1.0f) : 1.0f; };
    v.musicVolume = clampVolume(v.musicVolume);
    v.effectsVolume = clampVolume(v.effectsVolume);
    // The copy is replaced before OnChanged is raised, so a listener calling Current() gets the
    // new values.
    s_Current = v;
    s_Loaded = true;
    PlayerPrefs::SetFloat(kMusicVolume, v.musicVolume);
    PlayerPrefs::SetFloat(kEffectsVolume, v.effectsVolume);
    PlayerPrefs::SetInt(kScreenShake, v.screenShake ? 1 : 0);
    PlayerPrefs::SetInt(kDamageNumbers, v.damageNumbers ? 1 : 0);
    PlayerPrefs::SetInt(kHaptics, v.haptics ? 1 : 0);
    PlayerPrefs::SetInt(kColorBlindPalette, v.colorBlindPalette ? 1 : 0);
    PlayerPrefs::SetInt(kFullscreen, v.fullscreen ? 1 : 0);
    PlayerPrefs::SetInt(kVsync, v.vsync ? 1 : 0);
    PlayerPrefs::Save();
    OnChanged.Raise();
}

} // namespace drenchwick
