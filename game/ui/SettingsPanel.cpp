/*
 * Builds the settings panel and turns its button presses into stored changes. Each press handler
 * gives a small edit to Change, which works on a copy of the current settings and passes it whole
 * to GameSettings::Set. The handlers leave the labels alone: Refresh, bound to
 * GameSettings::OnChanged, rewrites them from the current values. Build must therefore create the
 * labels before it subscribes and refreshes. Opening and closing only switch the root object on
 * and off, with a refresh before it is shown.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/ui/UiBuilder.h"

#include <cmath>
#include <string>

namespace drenchwick {
namespace {

using engine::Vec2;

const glm::vec4 kDim(0.0f, 0.0f, 0.0f, 0.8f);
const glm::vec4 kBox(0.12f, 0.2f, 0.32f, 1.0f);
const glm::vec4 kGold(1.0f, 0.82f, 0.25f, 1.0f);
const glm::vec4 kBlue(0.2f, 0.45f, 0.8f, 1.0f);
const glm::vec4 kGrey(0.35f, 0.35f, 0.4f, 1.0f);

constexpr float kVolumeStep = 0.1f;
constexpr float kRowHeight = 130.0f;
constexpr float kBoxWidth = 960.0f;

// Rounding also brings an uneven value back onto the grid: 0.72 plus 0.1 gives 8.2 tenths, rounded
// to 8, so 0.8. Without it, repeated float additions would drift.
float Stepped(float volume, float step) {
    // Whole tenths, so ten presses from the top reach exactly zero.
    return std::round((volume + step) * 10.0f) / 10.0f;
}

std::string OnOff(bool on) {
    return on ? "ON" : "OFF";
}

// Runs `change` on a copy of all the settings and stores the whole copy, so the fields an edit
// doesn't touch keep their current values.
template <class F> void Change(F change) {
    GameSettings::Values v = GameSettings::Current();
    change(v);
    GameSettings::Set(v);
}

// Rounds instead of cutting, so a product that lands just under 70 still reads as 70%.
std::string Percent(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

} // namespace

SettingsPanel* SettingsPanel::Build(engine::Scene& scene, engine::GameObject* canvas) {
    UiBuilder ui(scene);
    engine::GameObject* root = ui.Stretch(kRoot, canvas);
    root->AddComponent<engine::Image>()->SetColor(kDim); // takes every press while open
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->m_Root = root;

    const bool window = GameSettings::WindowOptions();
    // Must match the number of row calls below: two volume rows and four switches, plus two more
    // switches with window options. The height follows from it: 260 + 130 * 6 + 220 = 1260 for six
    // rows, 1520 for eight.
    const int rows = window ? 8 : 6;
    const float boxHeight = 260.0f + kRowHeight * static_cast<float>(rows) + 220.0f;
    engine::GameObject* box =
        &ui.Panel("SettingsBox", root, Vec2(0.5f), Vec2(0.0f), Vec2(kBoxWidth, boxHeight), kBox)
             ->GetGameObject();
    box->GetComponent<engine::RectTransform>()->SetFitInParent(true, 30.0f); // wide and short screens too
    ui.Label("SettingsTitle", box, Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(kBoxWidth - 60.0f, 110.0f),
             "SETTINGS", 80.0f, kGold);

    int row = 0;
    // Reads `row` by reference, so the result moves down as rows are added. The half row aims at
    // the row's middle: -325 for row 0, -455 for row 1.
    auto rowOffset = [&] { return Vec2(0.0f, -260.0f - kRowHeight * (static_cast<float>(row) + 0.5f)); };
    auto name = [&](const char* text) {
        ui.Label(std::string(text) + "Name", box, Vec2(0.0f, 1.0f), rowOffset() + Vec2(260.0f, 0.0f),
                 Vec2(460.0f, 100.0f), text, 44.0f);
    };
    // A row with [-] value [+]: the value's label is returned.
    auto volumeRow = [&](const char* text, const char* key, void (SettingsPanel::*down)(),
                         void (SettingsPanel::*up)()) {
        name(text);
        // Taken once, before `row` is advanced, so all three controls share the line of the row's
        // name.
        const Vec2 at = rowOffset();
        engine::Button* minus = ui.Button(std::string(key) + "Down", box, Vec2(1.0f, 1.0f),
                                          at + Vec2(-380.0f, 0.0f), Vec2(110.0f, 100.0f), "-", kBlue);
        minus->OnClick().Add(panel, down);
        engine::Text* value = ui.Label(std::string(key) + "Value", box, Vec2(1.0f, 1.0f),
                                       at + Vec2(-240.0f, 0.0f), Vec2(160.0f, 100.0f), "", 44.0f);
        engine::Button* plus = ui.Button(std::string(key) + "Up", box, Vec2(1.0f, 1.0f),
                                         at + Vec2(-100.0f, 0.0f), Vec2(110.0f, 100.0f), "+", kBlue);
        plus->OnClick().Add(panel, up);
        // Advanced only after every part of the row is placed; an earlier step would put the later
        // parts one row too low.
        ++row;
        return value;
    };
    // A row with one button that shows ON or OFF: the button's label is returned.
    auto switchRow = [&](const char* text, const char* key, void (SettingsPanel::*toggle)()) {
        name(text);
        engine::Button* button =
            ui.Button(std::string(key) + "Toggle", box, Vec2(1.0f, 1.0f), rowOffset() + Vec2(-170.0f, 0.0f),
                      Vec2(250.0f, 100.0f), "", kGrey);
        button->OnClick().Add(panel, toggle);
        // The button is made with an empty caption, and this separate text is laid over it,
        // because Refresh needs a Text it can rewrite.
        engine::Text* label = ui.Label(std::string(key) + "ToggleLabel", &button->GetGameObject(), Vec2(0.5f),
                                       Vec2(0.0f), Vec2(250.0f, 100.0f), "", 44.0f);
        ++row;
        return label;
    };
    panel->m_Music = volumeRow("MUSIC", "Music", &SettingsPanel::MusicDown, &SettingsPanel::MusicUp);
    panel->m_Effects =
        volumeRow("EFFECTS", "Effects", &SettingsPanel::EffectsDown, &SettingsPanel::EffectsUp);
    panel->m_Shake = switchRow("SCREEN SHAKE", "Shake", &SettingsPanel::ToggleShake);
    panel->m_DamageNumbers =
        switchRow("DAMAGE NUMBERS", "DamageNumbers", &SettingsPanel::ToggleDamageNumbers);
    panel->m_Haptics = switchRow("VIBRATION", "Haptics", &SettingsPanel::ToggleHaptics);
    panel->m_Palette = switchRow("COLOUR-BLIND", "Palette", &SettingsPanel::TogglePalette);
    // Without window options both labels stay null, which is how Refresh knows to skip them.
    if (window) {
        panel->m_Fullscreen = switchRow("FULLSCREEN", "Fullscreen", &SettingsPanel::ToggleFullscreen);
        panel->m_Vsync = switchRow("VSYNC", "Vsync", &SettingsPanel::ToggleVsync);
    }
    engine::Button* back = ui.Button("SettingsBackButton", box, Vec2(0.5f, 0.0f), Vec2(0.0f, 120.0f),
                                     Vec2(520.0f, 140.0f), "BACK", kBlue);
    back->OnClick().Add(panel, &SettingsPanel::Close);

    // Subscribed only once the labels exist, since Refresh uses the first six without a null test.
    // Doing it here rather than in a Start method means the hidden panel follows changes before it
    // is first opened.
    GameSettings::OnChanged.Add(panel, &SettingsPanel::Refresh);
    panel->Refresh();
    root->SetActive(false);
    return panel;
}

void SettingsPanel::OnDestroy() {
    GameSettings::OnChanged.Remove(this, &SettingsPanel::Refresh);
}

void SettingsPanel::Open() {
    Refresh();
    m_Root->SetActive(true);
}

// Nothing is left to save here, as each press has already gone through GameSettings::Set.
void SettingsPanel::Close() {
    m_Root->SetActive(false);
}

// Tells the root's own active flag, not whether the canvas above it is showing.
bool SettingsPanel::IsOpen() const {
    return m_Root && m_Root->ActiveSelf();
}

void SettingsPanel::Refresh() {
    const GameSettings::Values& v = GameSettings::Current();
    m_Music->SetText(Percent(v.musicVolume));
    m_Effects->SetText(Percent(v.effectsVolume));
    m_Shake->SetText(OnOff(v.screenShake));
    m_DamageNumbers->SetText(OnOff(v.damageNumbers));
    m_Haptics->SetText(OnOff(v.haptics));
    m_Palette->SetText(OnOff(v.colorBlindPalette));
    // One test covers both labels, because Build creates the fullscreen and vsync rows together or
    // not at all.
    if (m_Fullscreen) {
        m_Fullscreen->SetText(OnOff(v.fullscreen));
        m_Vsync->SetText(OnOff(v.vsync));
    }
}

// The volume handlers differ only in the field and the sign of the step: 0.5 goes down to 0.4 here
// and up to 0.6 in MusicUp.
void SettingsPanel::MusicDown() {
    Change([](GameSettings::Values& v) { v.musicVolume = Stepped(v.musicVolume, -kVolumeStep); });
}
void SettingsPanel::MusicUp() {
    Change([](GameSettings::Values& v) { v.musicVolume = Stepped(v.musicVolume, kVolumeStep); });
}
void SettingsPanel::EffectsDown() {
    Change([](GameSettings::Values& v) { v.effectsVolume = Stepped(v.effectsVolume, -kVolumeStep); });
}
void SettingsPanel::EffectsUp() {
    Change([](GameSettings::Values& v) { v.effectsVolume = Stepped(v.effectsVolume, kVolumeStep); });
}
// A switch has no state of its own: it flips the stored value, and the label follows through
// Refresh.
void SettingsPanel::ToggleShake() {
    Change([](GameSettings::Values& v) { v.screenShake = !v.screenShake; });
}
void SettingsPanel::ToggleDamageNumbers() {
    Change([](GameSettings::Values& v) { v.damageNumbers = !v.damageNumbers; });
}
void SettingsPanel::ToggleHaptics() {
    Change([](GameSettings::Values& v) { v.haptics = !v.haptics; });
}
void SettingsPanel::TogglePalette() {
    Change([](GameSettings::Values& v) { v.colorBlindPalette = !v.colorBlindPalette; });
}
void SettingsPanel::ToggleFullscreen() {
    Change([](GameSettings::Values& v) { v.fullscreen = !v.fullscreen; });
}
void SettingsPanel::ToggleVsync() {
    Change([](GameSettings::Values& v) { v.vsync = !v.vsync; });
}

} // namespace drenchwick
