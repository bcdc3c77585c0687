/*
 * Checks upgrades built inside the tests, without a scene: the text offered for the next level,
 * the level counter with its event and log lines, and what ends up in the preference store. The
 * text tests fill the level tables by hand and compare whole strings. The storage tests tell a
 * value that has been set from one that has been flushed, and swap the store to show where a
 * permanent level is read from.
 */
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {
class UpgradeDataTest : public test::GameTest {};

// Gives the text for the step from current to next, for any upgrade type that has an UpgradeItem.
// With level 0 it is the text of a weapon not owned yet; a level above 0 ends as level 1, so the
// step goes from index 1 to index 2 of the table.
template <class U>
std::string Describe(U& u, int level, typename U::UpgradeItem current, typename U::UpgradeItem next) {
    u.m_Levels = {current, current, next};
    u.SetLevel(level);
    if (level > 0) {
        u.m_Levels = {current, current, next};
        u.SetLevel(1);
    }
    return std::string(u.GetNextLevelBonusDescription());
}
} // namespace

TEST_F(UpgradeDataTest, PassiveStepTexts) {
    struct Case {
        float current, next;
        bool percentage;
        const char* unit;
        const char* text;
    };
    // The first part is the current value and the second is the gain, not the next value: 1.1 to
    // 1.25 reads 10% + 15%. Percentages are measured from a factor of 1, so 1.0 reads 0%. Numbers
    // show one decimal at most and none when it would be zero, as in 2 + 1.
    const Case cases[] = {
        {1.1f, 1.25f, true, "%", "10% + 15%"},
        {1.0f, 1.08f, true, "%", "0% + 8%"},
        {0.0f, 0.5f, false, " HP/s", "0 HP/s + 0.5 HP/s"},
        {1.0f, 1.025f, true, "%", "0% + 2.5%"},
        {0.0f, 0.25f, false, "", "0 + 0.2"}, // half to even
        {0.0f, 0.75f, false, "", "0 + 0.8"},
        {2.0f, 3.0f, false, "", "2 + 1"},
    };
    for (const Case& c : cases) {
        UpgradeDataPassive u("Speed");
        u.m_IsPercentage = c.percentage;
        u.m_UnitSymbol = c.unit;
        // A new upgrade is at level 0, so these two entries are the current and the next level.
        u.m_Levels = {{}, {}};
        u.m_Levels[0].m_Value = c.current;
        u.m_Levels[1].m_Value = c.next;
        EXPECT_EQ(u.GetNextLevelBonusDescription(), c.text);
    }
}

TEST_F(UpgradeDataTest, WeaponTextsFollowTheirRules) {
    UpgradeDataWeaponWaterHose hose("Hose");
    // After the base part come the projectile count, the time between attacks, where less is
    // better, and the damage. One text names one gain, looked for in that order.
    WeaponWaterHoseItem h1{{}, 1, 0.5f, 5.0f};
    EXPECT_EQ(Describe(hose, 0, h1, h1), "Powerful Water Jet Weapon");
    EXPECT_EQ(Describe(hose, 1, h1, WeaponWaterHoseItem{{}, 2, 0.4f, 9.0f}), "+1 Projectile")
        << "the count comes first";
    EXPECT_EQ(Describe(hose, 1, h1, WeaponWaterHoseItem{{}, 3, 0.5f, 5.0f}), "+2 Projectiles");
    // Speed and damage both improve here, and speed is the one named.
    EXPECT_EQ(Describe(hose, 1, h1, WeaponWaterHoseItem{{}, 1, 0.4f, 6.0f}), "+Attack Speed");
    EXPECT_EQ(Describe(hose, 1, h1, WeaponWaterHoseItem{{}, 1, 0.5f, 6.0f}), "+Damage");
    EXPECT_EQ(Describe(hose, 1, h1, h1), "");

    UpgradeDataWeaponLaserEye laser("Laser");
    WeaponLaserEyeItem l1{{}, 1, 0.5f, 5.0f};
    EXPECT_EQ(Describe(laser, 0, l1, l1), "Powerful Laser Eyes");
    EXPECT_EQ(Describe(laser, 1, l1, WeaponLaserEyeItem{{}, 2, 0.5f, 5.0f}), "+1 Laser");
    // The number is the gain and not the new total: from 1 to 4 is 3, which also takes the plural.
    EXPECT_EQ(Describe(laser, 1, l1, WeaponLaserEyeItem{{}, 4, 0.5f, 5.0f}), "+3 Lasers");

    UpgradeDataWeaponNitrogenBomb bomb("Bomb");
    WeaponNitrogenBombItem b1{{}, 1, 4.0f, 3.0f, 2.0f, 0.5f};
    EXPECT_EQ(Describe(bomb, 0, b1, b1), "Slow enemies");
    EXPECT_EQ(Describe(bomb, 1, b1, WeaponNitrogenBombItem{{}, 3, 4.0f, 3.0f, 2.0f, 0.5f}), "2 Bombs")
        << "no plus sign";
    EXPECT_EQ(Describe(bomb, 1, b1, WeaponNitrogenBombItem{{}, 2, 4.0f, 3.0f, 2.0f, 0.5f}), "+1 Bomb");
    // Pool duration rises from 2 to 3 and the slow value changes too; duration comes first. The
    // case after it keeps the duration, so the slow is named, and there the lower value is the
    // gain.
    EXPECT_EQ(Describe(bomb, 1, b1, WeaponNitrogenBombItem{{}, 1, 4.0f, 3.0f, 3.0f, 0.4f}), "+Pool duration");
    EXPECT_EQ(Describe(bomb, 1, b1, WeaponNitrogenBombItem{{}, 1, 4.0f, 3.0f, 2.0f, 0.4f}), "+Slow");

    UpgradeDataWeaponOceanFairyFixed fairy("Fairy");
    WeaponOceanFairyFixedItem f1{{}, 1, 0.5f, 5.0f, 3.0f, 4.0f};
    EXPECT_EQ(Describe(fairy, 0, f1, f1), "Companion");
    EXPECT_EQ(Describe(fairy, 1, f1, WeaponOceanFairyFixedItem{{}, 2, 0.5f, 5.0f, 3.0f, 4.0f}), "+Fairy");
    EXPECT_EQ(Describe(fairy, 1, f1, WeaponOceanFairyFixedItem{{}, 1, 0.5f, 5.0f, 3.0f, 5.0f}),
              "+Time Attacking");

    UpgradeDataWeaponSprinkler sprinkler("Sprinkler");
    WeaponSprinklerItem s1{{}, 1.0f, 3.0f, 1.0f};
    EXPECT_EQ(Describe(sprinkler, 0, s1, s1), "Continuous damage clockwise");
    EXPECT_EQ(Describe(sprinkler, 1, s1, WeaponSprinklerItem{{}, 1.0f, 3.0f, 1.2f}), "+Range");

    UpgradeDataWeaponTsunami tsunami("Tsunami");
    // Damage first, then cooldown. A step may improve one and worsen the other: 20 to 25 damage
    // with the cooldown going from 10 to 12 names the damage alone.
    WeaponTsunamiItem t1{{}, 20.0f, 10.0f};
    EXPECT_EQ(Describe(tsunami, 0, t1, t1), "Earthquake");
    EXPECT_EQ(Describe(tsunami, 1, t1, WeaponTsunamiItem{{}, 25.0f, 12.0f}), "+Damage");
    EXPECT_EQ(Describe(tsunami, 1, t1, WeaponTsunamiItem{{}, 15.0f, 8.0f}), "-Cooldown");
    EXPECT_EQ(Describe(tsunami, 1, t1, WeaponTsunamiItem{{}, 15.0f, 12.0f}), "") << "only gains count";

    UpgradeDataWeaponBubble bubble("Bubble");
    WeaponBubbleItem u1{{}, 30.0f, 8.0f, 10.0f};
    EXPECT_EQ(Describe(bubble, 0, u1, u1), "Add shield");
    // The drop from 8 to 7 is named, while the third value's change from 10 to 12 goes
    // unmentioned.
    EXPECT_EQ(Describe(bubble, 1, u1, WeaponBubbleItem{{}, 30.0f, 7.0f, 12.0f}), "-Cooldown");
}

TEST_F(UpgradeDataTest, LevelsMaximumAndTheirLogLines) {
    UpgradeDataPassive u("Speed");
    // Four entries are levels 0 to 3, so three upgrades reach the top.
    u.m_Levels.resize(4);
    int raised = 0;
    u.OnUpgraded.Add(this, 0, [&] { ++raised; });
    engine::LogCapture capture;
    EXPECT_TRUE(u.IsNew());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(u.IsAtMaxLevel());
        u.Upgrade();
    }
    EXPECT_TRUE(u.IsAtMaxLevel());
    EXPECT_FALSE(u.IsNew());
    // One press too many: the level stays at 3, the event is not raised again, and an error
    // becomes the last log line.
    u.Upgrade();
    EXPECT_EQ(u.Level(), 3);
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(capture.Contains("Speed Upgraded. Current Level 1."));
    EXPECT_TRUE(capture.Contains("Speed is already at Max Level"));
    EXPECT_EQ(capture.Lines().back().level, engine::LogLevel::Error);
}

TEST_F(UpgradeDataTest, UnlockFlagsAndPermanentLevelsPersist) {
    // The asset name and the title differ on purpose, to show that the unlock key is made from the
    // title.
    UpgradeDataWeaponTsunami t("TsunamiAsset");
    t.m_Title = "Tsunami";
    t.m_UnlockedByDefault = false;
    EXPECT_EQ(t.UnlockKey(), "TemporaryUpgrade_Tsunami_Unlocked");
    EXPECT_FALSE(t.IsUnlocked());
    t.Unlock();
    EXPECT_TRUE(t.IsUnlocked());
    EXPECT_FALSE(prefs.FlushedHasKey(t.UnlockKey())) << "an unlock waits for the next flushing write";

    // Two keys are in play: the unlock flag goes by the title, Life, and the level by the asset
    // name, PermanentLife.
    UpgradeDataPermanentPassive life("PermanentLife");
    life.m_Title = "Life";
    EXPECT_EQ(life.UnlockKey(), "PermanentUpgrade_Life_Unlocked");
    EXPECT_TRUE(life.IsUnlocked());
    life.m_Levels.resize(3);
    life.Upgrade();
    EXPECT_EQ(prefs.FlushedInt("PermanentLife"), 1) << "a bought level is written at once";
    EXPECT_TRUE(prefs.FlushedHasKey(t.UnlockKey())) << "and carries the pending unlock with it";
    // A second object with the same asset name finds the stored level, even though its own level
    // table is empty.
    UpgradeDataPermanentPassive again("PermanentLife");
    EXPECT_EQ(again.Level(), 1) << "the level lives in the store, not in the asset";
}

// A bought level is read from the store as it is now, whoever changed it and however: a write
// beside the asset, a damaged value, another store put in place, no store at all.
TEST_F(UpgradeDataTest, APermanentLevelFollowsEveryChangeOfTheStore) {
    UpgradeDataPermanentPassive speed("PermanentSpeed");
    // Six entries make 5 the highest level, which is what the stored 9 reads as further down.
    speed.m_Levels.resize(6);
    EXPECT_EQ(speed.Level(), 0);
    prefs.SetInt("PermanentSpeed", 4); // straight into the store
    EXPECT_EQ(speed.Level(), 4);
    engine::PlayerPrefs::SetInt("PermanentSpeed", 2);
    EXPECT_EQ(speed.Level(), 2);
    {
        engine::LogCapture quiet;
        prefs.SetInt("PermanentSpeed", -3);
        EXPECT_EQ(speed.Level(), 0) << "a damaged level reads 0";
    }
    EXPECT_FALSE(prefs.HasKey("PermanentSpeed")) << "and is dropped";
    prefs.SetInt("PermanentSpeed", 9);
    EXPECT_EQ(speed.Level(), 5) << "past the table's top reads as the top";

    // A local store, so the global pointer must be moved off it before the test ends.
    engine::MemoryPreferences other;
    other.SetInt("PermanentSpeed", 1);
    engine::PlayerPrefs::SetStore(&other);
    EXPECT_EQ(speed.Level(), 1);
    // With no store at all, a level reads 0 instead of failing.
    engine::PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(speed.Level(), 0);
    // Puts the fixture's store back; it still holds its own value, so the level reads 5 once more.
    engine::PlayerPrefs::SetStore(&prefs);
    EXPECT_EQ(speed.Level(), 5);
}
