#pragma once

#include "engine/core/Event.h"

namespace drenchwick {

struct SettingsValues {
    float musicVolume = 0.6f;   // 0..1
    float effectsVolume = 1.0f; // 0..1
    bool screenShake = true;
    bool damageNumbers = true;
    bool haptics = true;
    bool colorBlindPalette = false;
    bool fullscreen = false; // window front ends only
    bool vsync = true;       // window front ends only
    bool operator==(const SettingsValues&) const = default;
};

// The player's settings, kept in the preference store under "Settings.*". A missing value
// takes its default; a damaged or out-of-range one does too, with one warning, and never
// costs the other settings or the rest of the save.
class GameSettings {
public:
    using Values = SettingsValues;

    static constexpr const char* kMusicVolume = "Settings.MusicVolume";
    static constexpr const char* kEffectsVolume = "Settings.EffectsVolume";
    static constexpr const char* kScreenShake = "Settings.ScreenShake";
    static constexpr const char* kDamageNumbers = "Settings.DamageNumbers";
    static constexpr const char* kHaptics = "Settings.Haptics";
    static constexpr const char* kColorBlindPalette = "Settings.ColorBlindPalette";
    static constexpr const char* kFullscreen = "Settings.Fullscreen";
    static constexpr const char* kVsync = "Settings.Vsync";

    static const Values& Current();        // read from the store the first time
    static void Reload();                  // read again, e.g. for a new store
    static void Set(const Values& values); // saved and flushed at once, then OnChanged
    static void Forget();                  // back to unread, with no listeners (tests, a new store)

    // A front end with a window says so, and the settings panel offers fullscreen and vsync.
    static bool WindowOptions() { return s_WindowOptions; }
    static void SetWindowOptions(bool available) { s_WindowOptions = available; }

    inline static engine::Event<> OnChanged;

private:
    inline static Values s_Current;
    inline static bool s_Loaded = false;
    inline static bool s_WindowOptions = false;
};

} // namespace drenchwick
