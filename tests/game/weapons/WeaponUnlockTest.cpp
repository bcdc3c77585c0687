/*
 * Follows the firefighter's weapon objects from scene load to their first upgrade and reads
 * whether they are active. The tests reach the weapons through the upgrade data in `content`:
 * raising a level there must switch the matching object in the running scene at once, with no
 * frame in between. SetUp loads that content first, and the tests then build a scene on top of it.
 */
#include "engine/core/Random.h"
#include "game/player/Player.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/PlayerInitialWeapon.h"
#include "game/weapons/WeaponUnlocker.h"
#include "game/weapons/WeaponWaterHose.h"
#include "support/GameSceneFixture.h"

#include <set>

using namespace drenchwick;

namespace {

class WeaponUnlockTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
    }
    engine::GameObject* Hose() {
        // The lookup has to reach inactive objects too, since the hose is asked for again after it
        // has been hidden.
        auto* hose = app->ActiveScene().FindObjectOfType<WeaponWaterHose>(true);
        return hose ? &hose->GetGameObject() : nullptr;
    }
};

} // namespace

TEST_F(WeaponUnlockTest, AWeaponShowsOneFrameThenHidesUntilItsFirstLevel) {
    GameScene::Register(*app, content);
    app->LoadScene(0);
    EXPECT_TRUE(Hose()->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(Hose()->ActiveSelf()) << "visible for its first frame";
    Frames(1);
    EXPECT_FALSE(Hose()->ActiveSelf());
    content.upgrades.waterHose->Upgrade();
    EXPECT_TRUE(Hose()->ActiveSelf()) << "the first level shows it at once";
    auto* hose = Hose()->GetComponent<WeaponWaterHose>();
    // No frame has run since Upgrade(), so the jet must have been made inside that call.
    EXPECT_EQ(hose->WaterJets.size(), 1u) << "its own handlers ran first";
}

TEST_F(WeaponUnlockTest, StartingWeaponAndDistinctBonusWeapons) {
    // Set before StartGame() hands out weapons: level 1 reads entry 1, so two bonus weapons are
    // due.
    content.upgrades.bonusWeapons->m_Levels[1].m_Value = 2.0f;
    content.upgrades.bonusWeapons->SetLevel(1);
    StartScene();
    auto* upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
    controller->StartGame();
    EXPECT_EQ(content.upgrades.startingWeapon->Level(), 1);
    int granted = 0;
    // The sum of levels counts distinct weapons only because none may pass level 1: one weapon
    // raised twice would also give 2.
    for (UpgradeDataBase* w : upgrades->WeaponUpgrades()) {
        if (w != content.upgrades.startingWeapon) {
            EXPECT_LE(w->Level(), 1) << "each bonus weapon once";
            granted += w->Level();
        }
    }
    // A short list caps the grant: with two weapons in it, min(2, 2 - 1) expects 1.
    EXPECT_EQ(granted, std::min<int>(2, static_cast<int>(upgrades->WeaponUpgrades().size()) - 1));
}

TEST_F(WeaponUnlockTest, TheFirefighterCarriesEveryWeaponHiddenUntilItsUpgradeIsTaken) {
    StartScene();
    // The weapons are still visible in the first frame, so the hidden state can be read only after
    // the second.
    Frames(2);
    std::vector<WeaponUnlocker*> unlockers;
    app->ActiveScene().FindObjectOfType<Player>()->GetGameObject().GetComponentsInChildren(unlockers, true);
    std::set<UpgradeDataBase*> weapons;
    for (WeaponUnlocker* u : unlockers) {
        EXPECT_FALSE(u->GetGameObject().ActiveSelf()) << u->GetGameObject().Name();
        weapons.insert(u->m_WeaponUpgrade);
    }
    const UpgradeCatalog& c = content.upgrades;
    EXPECT_EQ(weapons, (std::set<UpgradeDataBase*>{c.waterHose, c.laserEye, c.nitrogenBomb, c.fairies,
                                                   c.sprinkler, c.tsunami, c.bubble}));
    content.upgrades.fairies->Upgrade();
    for (WeaponUnlocker* u : unlockers) {
        EXPECT_EQ(u->GetGameObject().ActiveSelf(), u->m_WeaponUpgrade == c.fairies)
            << u->GetGameObject().Name();
    }
}
