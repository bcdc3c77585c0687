/*
 * Pins how stored settings are read, changed and saved. A bad value found in the saved preferences
 * is replaced by its default, while a value out of range handed to Set is clamped to the nearest
 * limit. The first test writes to the preferences directly, past that clamping, and calls Reload
 * so that Current reflects them.
 */
#include "game/data/GameSettings.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {

class GameSettingsTest : public test::GameTest {};

struct BadValue {
    const char* key;
    // Chooses which of the two numbers is stored and by which setter; the other one is ignored.
    bool asFloat;
    float value;   // stored when asFloat
    int whole = 0; // stored otherwise
};

// A damaged or hand-edited save: each bad value falls back to its own default, and the good
// values beside it, and the rest of the save, survive.
TEST_F(GameSettingsTest, EachBadStoredValueFallsBackAloneToItsDefault) {
    const GameSettings::Values defaults;
    const BadValue cases[] = {
        {GameSettings::kMusicVolume, true, -0.5f},         {GameSettings::kMusicVolume, true, 1.5f},
        {GameSettings::kMusicVolume, true, 3.0e38f},       {GameSettings::kEffectsVolume, true, 1.0001f},
        {GameSettings::kScreenShake, false, 0.0f, 2},      {GameSettings::kDamageNumbers, false, 0.0f, -1},
        {GameSettings::kHaptics, false, 0.0f, 2147483647}, {GameSettings::kFullscreen, false, 0.0f, 7},
    };
    for (const BadValue& c : cases) {
        prefs.DeleteAll();
        // Good neighbours for the bad value. They must be stored before it: when the case is the
        // effects volume itself, the later write replaces this 0.3.
        prefs.SetFloat(GameSettings::kEffectsVolume, 0.3f);
        prefs.SetInt(GameSettings::kVsync, 0);
        prefs.SetInt("Wallet.COIN", 40);
        if (c.asFloat) {
            prefs.SetFloat(c.key, c.value);
        } else {
            prefs.SetInt(c.key, c.whole);
        }
        GameSettings::Reload();
        const GameSettings::Values& v = GameSettings::Current();
        SCOPED_TRACE(std::string(c.key) + " = " +
                     (c.asFloat ? std::to_string(c.value) : std::to_string(c.whole)));
        if (std::string(c.key) == GameSettings::kMusicVolume) {
            EXPECT_EQ(v.musicVolume, defaults.musicVolume);
        }
        if (std::string(c.key) == GameSettings::kEffectsVolume) {
            EXPECT_EQ(v.effectsVolume, defaults.effectsVolume);
        } else {
            EXPECT_FLOAT_EQ(v.effectsVolume, 0.3f) << "a good value was lost with a bad one";
        }
        if (std::string(c.key) == GameSettings::kScreenShake) {
            EXPECT_EQ(v.screenShake, defaults.screenShake);
        }
        if (std::string(c.key) == GameSettings::kDamageNumbers) {
            EXPECT_EQ(v.damageNumbers, defaults.damageNumbers);
        }
        if (std::string(c.key) == GameSettings::kHaptics) {
            EXPECT_EQ(v.haptics, defaults.haptics);
        }
        if (std::string(c.key) == GameSettings::kFullscreen) {
            EXPECT_EQ(v.fullscreen, defaults.fullscreen);
        }
        EXPECT_FALSE(v.vsync);
        EXPECT_EQ(prefs.GetInt("Wallet.COIN"), 40);
    }
}

TEST_F(GameSettingsTest, SetClampsSavesAndIsReadBackAfterARestart) {
    // Settings are shared static state, so this replaces whatever an earlier test left loaded.
    GameSettings::Reload();
    GameSettings::Values v = GameSettings::Current();
    v.musicVolume = 3.0f;
    v.effectsVolume = -1.0f;
    v.colorBlindPalette = true;
    int changes = 0;
    constexpr int kKey = 0x7365;
    GameSettings::OnChanged.Add(this, kKey, [&changes] { ++changes; });
    GameSettings::Set(v);
    // The listener refers to the local changes, so it must be gone before the test ends.
    GameSettings::OnChanged.Remove(this, kKey);
    // One Set raises one event, however many fields it carries.
    EXPECT_EQ(changes, 1);

    GameSettings::Reload(); // as the next start does
    // The 3.0 is cut to 1 and the -1.0 is raised to 0.
    EXPECT_EQ(GameSettings::Current().musicVolume, 1.0f);
    EXPECT_EQ(GameSettings::Current().effectsVolume, 0.0f);
    EXPECT_TRUE(GameSettings::Current().colorBlindPalette);
    EXPECT_EQ(prefs.FlushedInt(GameSettings::kColorBlindPalette), 1)
        << "a setting must reach the disk at once";
}

} // namespace
