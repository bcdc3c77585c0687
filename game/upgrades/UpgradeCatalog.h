#pragma once

#include <set>
#include <string>
#include <vector>

namespace drenchwick {

class UpgradeDataBase;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponBubble;
class UpgradeDataWeaponLaserEye;
class UpgradeDataWeaponNitrogenBomb;
class UpgradeDataWeaponOceanFairyFixed;
class UpgradeDataWeaponSprinkler;
class UpgradeDataWeaponTsunami;
class UpgradeDataWeaponWaterHose;

// A stat raised by a run upgrade and a permanent one together.
struct StatUpgrades {
    UpgradeDataPassive* run = nullptr;
    UpgradeDataPermanentPassive* permanent = nullptr;
};

// Which upgrade asset plays which role in the game, as the content wires them.
struct UpgradeCatalog {
    StatUpgrades movement, life, regeneration, experience, coins, damage, attackSpeed, range;
    UpgradeDataPermanentPassive* revive = nullptr;       // value: free revives
    UpgradeDataPermanentPassive* bonusWeapons = nullptr; // value: extra starting weapons
    UpgradeDataPermanentPassive* projectiles = nullptr;  // value: extra jets, beams, bombs, fairies

    UpgradeDataWeaponWaterHose* waterHose = nullptr;
    UpgradeDataWeaponLaserEye* laserEye = nullptr;
    UpgradeDataWeaponNitrogenBomb* nitrogenBomb = nullptr;
    UpgradeDataWeaponOceanFairyFixed* fairies = nullptr;
    UpgradeDataWeaponSprinkler* sprinkler = nullptr;
    UpgradeDataWeaponTsunami* tsunami = nullptr;
    UpgradeDataWeaponBubble* bubble = nullptr;
    UpgradeDataBase* startingWeapon = nullptr;

    std::vector<UpgradeDataBase*> allRun;           // every run upgrade: back to level 0 at each scene start
    std::vector<UpgradeDataBase*> normalOffers;     // passive run upgrades offered at level-ups
    std::vector<UpgradeDataBase*> weaponOffers;     // weapon upgrades offered at level-ups
    std::vector<UpgradeDataPermanentPassive*> shop; // permanent upgrades on sale, in display order

    // Names defined in the content but broken there: references to them are not reported again.
    std::set<std::string> invalid;
};

} // namespace drenchwick
