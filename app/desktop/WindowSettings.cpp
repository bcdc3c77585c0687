/*
 * Carries the window's size, place, fullscreen and vsync between the window, the stored
 * preferences and the game's settings. OpeningSize picks the size to open with, Restore applies
 * the stored place and modes to the open window, Follow keeps window and settings in step while
 * the game runs, and Remember stores the placement. A size given on the command line overrides
 * both the stored size and the stored place.
 */
#include "app/desktop/WindowSettings.h"

#include "app/common/Options.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/GameSettings.h"

#include <climits>

namespace drenchwick::desktop {
namespace {

using engine::PlayerPrefs;

constexpr int kSmallest = app::Options::kSmallestSide; // as --size allows
constexpr int kLargest = app::Options::kLargestSide;

bool Sane(int w, int h) {
    return w >= kSmallest && w <= kLargest && h >= kSmallest && h <= kLargest;
}

} // namespace

glm::ivec2 WindowSettings::OpeningSize(const app::Options& options) {
    if (!options.sizeGiven && PlayerPrefs::HasKey(kWidth) && PlayerPrefs::HasKey(kHeight)) {
        const int w = PlayerPrefs::GetInt(kWidth), h = PlayerPrefs::GetInt(kHeight);
        // One side out of range rejects the pair, and the size from the options is used instead.
        if (Sane(w, h)) {
            return {w, h};
        }
    }
    return {options.width, options.height};
}

void WindowSettings::Restore(DesktopWindow& window, const app::Options& options) {
    GameSettings::SetWindowOptions(true); // the settings panel offers fullscreen and vsync
    if (!options.sizeGiven && PlayerPrefs::HasKey(kX) && PlayerPrefs::HasKey(kY)) {
        const glm::ivec2 size = OpeningSize(options);
        const int x = PlayerPrefs::GetInt(kX), y = PlayerPrefs::GetInt(kY);
        // Far outside any desktop is a damaged value, not a place; Place refuses off-screen ones.
        if (x > INT_MIN / 2 && x < INT_MAX / 2 && y > INT_MIN / 2 && y < INT_MAX / 2) {
            window.Place({{x, y}, size});
        }
    }
    const GameSettings::Values& v = GameSettings::Current();
    window.SetVsync(v.vsync);
    // With no monitor to fill, the setting is turned off so that it matches the window.
    if (!window.SetFullscreen(v.fullscreen)) {
        GameSettings::Values shown = v;
        shown.fullscreen = false;
        GameSettings::Set(shown);
    }
}

void WindowSettings::Follow(DesktopWindow& window) {
    // F11 has already changed the window, so here the setting follows it. Checked first, because
    // the comparison below would otherwise see the old setting and undo the player's key press.
    if (window.TakeFullscreenToggle()) {
        GameSettings::Values v = GameSettings::Current();
        v.fullscreen = window.Fullscreen();
        GameSettings::Set(v);
        return;
    }
    const GameSettings::Values& v = GameSettings::Current();
    // Past this point the settings lead: the window is changed only where it differs, so calling
    // this repeatedly costs little.
    if (v.fullscreen != window.Fullscreen() && !window.SetFullscreen(v.fullscreen)) {
        GameSettings::Values shown = v;
        shown.fullscreen = window.Fullscreen(); // the panel shows what the window could do
        GameSettings::Set(shown);
        return;
    }
    if (v.vsync != window.Vsync()) {
        window.SetVsync(v.vsync);
    }
}

void WindowSettings::Remember(const DesktopWindow& window) {
    const DesktopWindow::Placement p = window.WindowedPlacement();
    // The same limits as in OpeningSize, so a size stored here is accepted at the next start.
    if (!Sane(p.size.x, p.size.y)) {
        return; // minimised or never shown: keep what was remembered before
    }
    PlayerPrefs::SetInt(kX, p.position.x);
    PlayerPrefs::SetInt(kY, p.position.y);
    PlayerPrefs::SetInt(kWidth, p.size.x);
    PlayerPrefs::SetInt(kHeight, p.size.y);
    PlayerPrefs::Save();
}

} // namespace drenchwick::desktop
