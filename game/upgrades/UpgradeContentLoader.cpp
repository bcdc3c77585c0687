/*
 * Turns the JSON upgrade content into assets in the resource store and wires them into an
 * UpgradeCatalog. Load reads the run upgrades, then the permanent ones, and last the roles file,
 * which refers to both by name. Known carries the names read so far from the first two steps to
 * the lookups of the third. Problems are reported through the content nodes and reading goes on,
 * so one load can list many errors. Names whose definition gave no asset go into catalog.invalid,
 * which keeps references to them quiet.
 */
#include "game/upgrades/UpgradeContentLoader.h"

#include "engine/core/TextFormat.h"
#include "engine/resources/ResourceStore.h"
#include "game/data/ContentNode.h"
#include "game/upgrades/UpgradeCatalog.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/upgrades/UpgradeDataWeaponNitrogenBomb.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"

#include <cmath>
#include <map>
#include <utility>

namespace drenchwick {
namespace {

// [SECTION] Level tables

constexpr float kMaxRange = 100.0f; // world units; the whole ground is at most this wide around the player

// Ties a JSON key to the member of a level item it fills, with the limits for its value. Set real
// or whole, not both: a count passes nullptr for real, as in {"bombs", nullptr, &I::m_Bombs}, and
// a float field leaves whole at its default.
template <class Item> struct LevelField {
    const char* name;
    float Item::*real = nullptr;
    int Item::*whole = nullptr;
    float min = 0.0f;
    float max = ContentNode::kLargest; // whole fields are counts of objects: UpgradeContentLoader::kMaxCount
};

// Every level entry names its level, so a table edited out of order is caught.
template <class Asset>
void ReadLevels(ContentNode& node, Asset& asset,
                std::initializer_list<LevelField<typename Asset::UpgradeItem>> fields, int minLevels) {
    using Item = typename Asset::UpgradeItem;
    std::vector<ContentNode> levels = node.Array("levels", true, UpgradeContentLoader::kMaxLevels);
    // The Has test keeps a missing "levels" key from also being reported as a list that is too
    // short.
    if (node.Has("levels") && static_cast<int>(levels.size()) < minLevels) {
        node.ErrorAt("levels", "expected at least " + std::to_string(minLevels) + " levels, found " +
                                   std::to_string(levels.size()));
    }
    // The asset is fetched by name and may hold levels already; clearing leaves just the ones read
    // here.
    asset.m_Levels.clear();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        ContentNode& entry = levels[i];
        // The accepted keys are built from the same field table that is read below, so adding a
        // field to the table also allows its key.
        std::vector<const char*> allowed{"level"};
        for (const auto& f : fields) {
            allowed.push_back(f.name);
        }
        // A rejected entry adds no item, so later items sit at a lower index in m_Levels than in
        // the file. The index i goes on counting the entries as written.
        if (!entry.ExpectObject(allowed)) {
            continue;
        }
        int level = entry.Int("level", std::nullopt, 0, UpgradeContentLoader::kMaxLevels);
        // Only a level read as given is compared: one out of range has had its error.
        if (entry.Has("level") && entry.Json()->at("level").is_number_integer() &&
            entry.Json()->at("level") == level && level != static_cast<int>(i)) {
            // For example, a third entry (i is 2) that says level 3 gives "expected 2, found 3".
            // The entry is still read and stored by its place in the list, not by the number it
            // names.
            entry.ErrorAt("level", "expected " + std::to_string(i) + ", found " + std::to_string(level) +
                                       " (levels are listed in order from 0)");
        }
        Item item;
        for (const auto& f : fields) {
            if (f.real) {
                item.*(f.real) = entry.Float(f.name, std::nullopt, f.min, f.max);
            } else {
                // A max still at kLargest means the table gave no limit of its own, so a count
                // falls back to kMaxCount. Casting kLargest itself to int could overflow.
                int most =
                    f.max < ContentNode::kLargest ? static_cast<int>(f.max) : UpgradeContentLoader::kMaxCount;
                item.*(f.whole) = entry.Int(f.name, std::nullopt, static_cast<int>(f.min), most);
            }
        }
        asset.m_Levels.push_back(item);
    }
}

// A passive's value. A percentage is a factor on a stat (1 is no bonus): at 0 the stat (life,
// speed, damage) is gone, and ten times is past any upgrade a designer would tune. Otherwise it
// is an amount or a count (regeneration per second, revives, weapons, shots).
template <class Item> LevelField<Item> ValueField(float Item::*value, bool percentage) {
    // A factor of 1.25 fits the percentage limits, while a bonus written as 125 is above the
    // maximum of 10. Without the flag the same field takes 0 to 100.
    return percentage ? LevelField<Item>{"value", value, nullptr, 0.01f, 10.0f}
                      : LevelField<Item>{"value", value, nullptr, 0.0f, 100.0f};
}

// [SECTION] Run upgrades

UpgradeDataBase::RarityLevel ReadRarity(ContentNode& node) {
    // A missing rarity counts as COMMON without an error. An unknown one is reported and then also
    // read as COMMON, so the upgrade can still be used by the rest of the load.
    std::string rarity = node.String("rarity", std::string("COMMON"));
    if (rarity == "RARE") {
        return UpgradeDataBase::RarityLevel::RARE;
    }
    if (rarity != "COMMON") {
        node.ErrorAt("rarity", "unknown rarity \"" + rarity + "\" (expected COMMON or RARE)");
    }
    return UpgradeDataBase::RarityLevel::COMMON;
}

// Gets the asset for this name and fills the fields that the run upgrades share. Levels and fields
// of one kind are left to the caller, which must stop on null: that means the store holds the name
// under another asset type.
template <class Asset>
Asset* MakeRun(const std::string& name, ContentNode& node, engine::ResourceStore& resources) {
    Asset* a = resources.Asset<Asset>(name);
    if (!a) {
        node.Error("the name is already taken by an asset of another kind");
        return nullptr;
    }
    a->m_Title = node.String("title");
    a->m_IconName = node.String("icon", std::string());
    a->m_UnlockedByDefault = node.Bool("unlockedByDefault", true);
    a->m_ChanceToSort = node.Int("chance", 1, 0, UpgradeContentLoader::kMaxChance);
    a->m_Rarity = ReadRarity(node);
    return a;
}

// A macro because the keys are pasted into the middle of a braced list, where a kind can add its
// own after them. It includes "kind", which ReadRunUpgrade has read by then.
#define RUN_COMMON "kind", "title", "icon", "rarity", "chance", "unlockedByDefault", "levels"

// The hose and the laser eyes: shots, interval and damage per level, within a range.
template <class Asset>
Asset* ReadProjectileWeapon(const std::string& name, ContentNode& node, engine::ResourceStore& resources) {
    // The result is not needed: ReadRunUpgrade has already turned away anything but an object. A
    // key outside the list does not stop the read.
    node.ExpectObject({RUN_COMMON, "range"});
    auto* a = MakeRun<Asset>(name, node, resources);
    if (a) {
        using I = ProjectileWeaponItem;
        // The range belongs to the weapon as a whole and has no fallback, while shots, interval
        // and damage change by level.
        a->m_Range = node.Float("range", std::nullopt, 0.0f, kMaxRange);
        ReadLevels(node, *a,
                   {{"projectiles", nullptr, &I::m_Projectiles},
                    {"attackInterval", &I::m_AttackInterval},
                    {"damage", &I::m_Damage}},
                   2);
    }
    return a;
}

// Chooses the asset type by "kind", then reads the shared fields, the fields of that kind and its
// level table. Returns null when the node is not an object, the kind is unknown or the name is
// taken, and Load then records the name as invalid. A new kind needs a branch here and a mention
// in the error text at the end.
UpgradeDataBase* ReadRunUpgrade(const std::string& name, ContentNode node, engine::ResourceStore& resources) {
    if (!node.Json() || !node.Json()->is_object()) {
        node.Error("expected an object describing the upgrade");
        return nullptr;
    }
    std::string kind = node.String("kind");
    if (kind == "passive") {
        node.ExpectObject({RUN_COMMON, "unit", "percentage"});
        auto* a = MakeRun<UpgradeDataPassive>(name, node, resources);
        if (a) {
            a->m_UnitSymbol = node.String("unit", std::string());
            // Must be read before the levels, because ValueField chooses the limits of "value"
            // from it.
            a->m_IsPercentage = node.Bool("percentage", false);
            ReadLevels(node, *a,
                       {ValueField<PassiveUpgradeItem>(&PassiveUpgradeItem::m_Value, a->m_IsPercentage)}, 2);
        }
        return a;
    }
    if (kind == "waterHose") {
        return ReadProjectileWeapon<UpgradeDataWeaponWaterHose>(name, node, resources);
    }
    if (kind == "laserEye") {
        return ReadProjectileWeapon<UpgradeDataWeaponLaserEye>(name, node, resources);
    }
    if (kind == "nitrogenBomb") {
        node.ExpectObject({RUN_COMMON, "range", "damageInterval", "slowDuration"});
        auto* a = MakeRun<UpgradeDataWeaponNitrogenBomb>(name, node, resources);
        if (a) {
            using I = WeaponNitrogenBombItem;
            // These three settings have fallbacks, unlike the range of the hose and the laser
            // eyes, so content may leave them out. Just the range is given an upper limit here.
            a->m_Range = node.Float("range", 3.0f, 0.0f, kMaxRange);
            a->m_DamageInterval = node.Float("damageInterval", 0.25f, 0.0f);
            a->m_SlowEffectDuration = node.Float("slowDuration", 2.0f, 0.0f);
            ReadLevels(node, *a,
                       {{"bombs", nullptr, &I::m_Bombs},
                        {"cooldown", &I::m_Cooldown},
                        {"damage", &I::m_Damage},
                        {"poolDuration", &I::m_PoolDuration},
                        {"slowMultiplier", &I::m_SlowMultiplier}},
                       2);
        }
        return a;
    }
    if (kind == "fairies") {
        node.ExpectObject({RUN_COMMON});
        auto* a = MakeRun<UpgradeDataWeaponOceanFairyFixed>(name, node, resources);
        if (a) {
            using I = WeaponOceanFairyFixedItem;
            ReadLevels(node, *a,
                       {{"fairies", nullptr, &I::m_Fairies},
                        {"damageInterval", &I::m_DamageInterval},
                        {"damage", &I::m_Damage},
                        {"cooldown", &I::m_Cooldown},
                        {"timeAttacking", &I::m_TimeAttacking}},
                       2);
        }
        return a;
    }
    if (kind == "sprinkler") {
        node.ExpectObject({RUN_COMMON});
        auto* a = MakeRun<UpgradeDataWeaponSprinkler>(name, node, resources);
        if (a) {
            using I = WeaponSprinklerItem;
            // The sprinkler's range grows by level, so it is a level field here and carries the
            // kMaxRange limit in the table. The nullptr fills the whole slot to reach min and max.
            ReadLevels(node, *a,
                       {{"attackInterval", &I::m_AttackInterval},
                        {"damage", &I::m_Damage},
                        {"range", &I::m_Range, nullptr, 0.0f, kMaxRange}},
                       2);
        }
        return a;
    }
    if (kind == "tsunami") {
        node.ExpectObject({RUN_COMMON});
        auto* a = MakeRun<UpgradeDataWeaponTsunami>(name, node, resources);
        if (a) {
            using I = WeaponTsunamiItem;
            ReadLevels(node, *a, {{"damage", &I::m_Damage}, {"cooldown", &I::m_Cooldown}}, 2);
        }
        return a;
    }
    if (kind == "bubble") {
        node.ExpectObject({RUN_COMMON, "explosionArea"});
        auto* a = MakeRun<UpgradeDataWeaponBubble>(name, node, resources);
        if (a) {
            using I = WeaponBubbleItem;
            a->m_ExplosionArea = node.Float("explosionArea", 1.0f, 0.0f, kMaxRange);
            ReadLevels(node, *a, {{"hp", &I::m_HP}, {"cooldown", &I::m_Cooldown}, {"damage", &I::m_Damage}},
                       2);
        }
        return a;
    }
    // The error quotes the kind that was given, so it is raised just when the key is there.
    if (node.Has("kind")) {
        node.ErrorAt(
            "kind",
            "unknown kind \"" + kind +
                "\" (expected passive, waterHose, laserEye, nitrogenBomb, fairies, sprinkler, tsunami "
                "or bubble)");
    }
    return nullptr;
}

#undef RUN_COMMON

// Reads an upgrade from permanent.json. There is one asset type, so no "kind" is accepted, nor a
// rarity or chance, and each level has a cost beside its value. Null tells Load to record the name
// as invalid.
UpgradeDataPermanentPassive* ReadPermanentUpgrade(const std::string& name, ContentNode node,
                                                  engine::ResourceStore& resources) {
    if (!node.ExpectObject({"title", "icon", "unit", "percentage", "unlockedByDefault", "levels"})) {
        return nullptr;
    }
    auto* a = resources.Asset<UpgradeDataPermanentPassive>(name);
    if (!a) {
        node.Error("the name is already taken by an asset of another kind");
        return nullptr;
    }
    a->m_Title = node.String("title");
    a->m_IconName = node.String("icon", std::string());
    a->m_UnitSymbol = node.String("unit", std::string());
    a->m_IsPercentage = node.Bool("percentage", false);
    a->m_UnlockedByDefault = node.Bool("unlockedByDefault", true);
    // The percentage flag is already set above, as ValueField needs it. Cost keeps the default
    // limits of LevelField, from 0 to kLargest.
    ReadLevels(
        node, *a,
        {ValueField<PermanentPassiveUpgradeItem>(&PermanentPassiveUpgradeItem::m_Value, a->m_IsPercentage),
         {"cost", &PermanentPassiveUpgradeItem::m_Cost}},
        2);
    return a;
}

// [SECTION] Roles

struct Known {
    // Upgrades that gave an asset in this load, by content name. An upgrade with a faulty field is
    // in here too, as long as its asset was made.
    std::map<std::string, UpgradeDataBase*> run;
    std::map<std::string, UpgradeDataPermanentPassive*> permanent;
    // Points at the catalog's own set, so names added during the load are seen. It must be set
    // before Broken is called, which does not test for null.
    const std::set<std::string>* invalid = nullptr;
    bool Broken(const std::string& name) const { return invalid->count(name) != 0; }
};

// Finds the run upgrade named under key. On failure it returns null, with an error unless the
// cause belongs to another place: a name whose own definition is broken, or a value that is not a
// usable name.
UpgradeDataBase* RunByName(ContentNode& node, const char* key, const Known& known, bool required = true) {
    if (!node.Has(key) && !required) {
        return nullptr;
    }
    std::string name = node.String(key);
    // Stops a missing key here, after String has had its chance to report it; going on would look
    // up whatever String returned and call it unknown.
    if (!node.Has(key)) {
        return nullptr;
    }
    auto it = known.run.find(name);
    if (it != known.run.end()) {
        return it->second;
    }
    if (known.Broken(name) || !node.HasText(key)) {
        return nullptr;
    }
    // A name found in the other table is a reference of the wrong kind, not a typing mistake, and
    // gets its own message.
    if (known.permanent.count(name)) {
        node.ErrorAt(key, "\"" + name + "\" is a permanent upgrade (expected a run upgrade)");
    } else {
        node.ErrorAt(key, "unknown upgrade \"" + name + "\"");
    }
    return nullptr;
}

// The counterpart of RunByName for permanent upgrades, with the two tables swapped.
UpgradeDataPermanentPassive* PermanentByName(ContentNode& node, const char* key, const Known& known) {
    std::string name = node.String(key);
    if (!node.Has(key)) {
        return nullptr;
    }
    // Searched before Broken is asked, because a name can be in both. If "x" fails in run.json and
    // is then read well from permanent.json, it resolves here, while RunByName returns null for it
    // without an error.
    auto it = known.permanent.find(name);
    if (it != known.permanent.end()) {
        return it->second;
    }
    if (known.Broken(name) || !node.HasText(key)) {
        return nullptr;
    }
    if (known.run.count(name)) {
        node.ErrorAt(key, "\"" + name + "\" is a run upgrade (expected a permanent upgrade)");
    } else {
        node.ErrorAt(key, "unknown upgrade \"" + name + "\"");
    }
    return nullptr;
}

// Narrows a looked-up upgrade to the asset type its role needs. Null passes straight through,
// since the lookup has dealt with it; a wrong type is reported and becomes null. The text in
// expected completes the sentence "... is not", so it needs its article, as in "a tsunami
// upgrade".
template <class T>
T* Typed(ContentNode& node, const char* key, UpgradeDataBase* found, const char* expected) {
    if (!found) {
        return nullptr;
    }
    auto* typed = dynamic_cast<T*>(found);
    if (!typed) {
        node.ErrorAt(key, "\"" + found->Name() + "\" is not " + expected);
    }
    return typed;
}

// Fills the catalog's roles from the names in upgrades.json. Sections are checked one by one, so a
// bad one does not stop those after it. A role whose name does not resolve is set to null.
void ReadRoles(ContentNode root, const Known& known, UpgradeCatalog& c) {
    if (!root.ExpectObject({"stats", "revive", "bonusWeapons", "projectiles", "weapons", "startingWeapon",
                            "offers", "shop"})) {
        return;
    }
    ContentNode stats = root.Child("stats");
    if (stats.ExpectObject(
            {"movement", "life", "regeneration", "experience", "coins", "damage", "attackSpeed", "range"})) {
        struct Stat {
            const char* key;
            StatUpgrades* target;
        };
        for (Stat s :
             {Stat{"movement", &c.movement}, Stat{"life", &c.life}, Stat{"regeneration", &c.regeneration},
              Stat{"experience", &c.experience}, Stat{"coins", &c.coins}, Stat{"damage", &c.damage},
              Stat{"attackSpeed", &c.attackSpeed}, Stat{"range", &c.range}}) {
            ContentNode pair = stats.Child(s.key);
            if (pair.ExpectObject({"run", "permanent"})) {
                // The two halves of a stat are looked up separately, so a bad run name still
                // leaves the permanent one in place.
                s.target->run = Typed<UpgradeDataPassive>(pair, "run", RunByName(pair, "run", known),
                                                          "a passive upgrade");
                s.target->permanent = PermanentByName(pair, "permanent", known);
            }
        }
    }
    c.revive = PermanentByName(root, "revive", known);
    c.bonusWeapons = PermanentByName(root, "bonusWeapons", known);
    c.projectiles = PermanentByName(root, "projectiles", known);
    // These add whole things to a run (revives, weapons, shots), so their values are counts.
    for (auto [key, u] : {std::pair{"revive", c.revive}, std::pair{"bonusWeapons", c.bonusWeapons},
                          std::pair{"projectiles", c.projectiles}}) {
        // The test of u sits in the loop condition, so a role that did not resolve is skipped.
        for (std::size_t i = 0; u && i < u->m_Levels.size(); ++i) {
            float v = u->m_Levels[i].m_Value;
            // With a value of 2.5, floor gives 2 and the level is reported. Negative values are
            // not tested, because ValueField already sets the minimum at 0 or 0.01.
            if (v > UpgradeContentLoader::kMaxCount || v != std::floor(v)) {
                root.ErrorAt(key, "\"" + u->Name() + "\" gives " + engine::FloatText(v) + " at level " +
                                      std::to_string(i) + " (expected a whole number from 0 to " +
                                      std::to_string(UpgradeContentLoader::kMaxCount) + ")");
                // One error per role is enough. The role keeps its upgrade even so.
                break;
            }
        }
    }

    ContentNode weapons = root.Child("weapons");
    if (weapons.ExpectObject(
            {"waterHose", "laserEye", "nitrogenBomb", "fairies", "sprinkler", "tsunami", "bubble"})) {
        c.waterHose = Typed<UpgradeDataWeaponWaterHose>(
            weapons, "waterHose", RunByName(weapons, "waterHose", known), "a water hose upgrade");
        c.laserEye = Typed<UpgradeDataWeaponLaserEye>(
            weapons, "laserEye", RunByName(weapons, "laserEye", known), "a laser eyes upgrade");
        c.nitrogenBomb = Typed<UpgradeDataWeaponNitrogenBomb>(
            weapons, "nitrogenBomb", RunByName(weapons, "nitrogenBomb", known), "a nitrogen bomb upgrade");
        c.fairies = Typed<UpgradeDataWeaponOceanFairyFixed>(
            weapons, "fairies", RunByName(weapons, "fairies", known), "a fairies upgrade");
        c.sprinkler = Typed<UpgradeDataWeaponSprinkler>(
            weapons, "sprinkler", RunByName(weapons, "sprinkler", known), "a sprinkler upgrade");
        c.tsunami = Typed<UpgradeDataWeaponTsunami>(weapons, "tsunami", RunByName(weapons, "tsunami", known),
                                                    "a tsunami upgrade");
        c.bubble = Typed<UpgradeDataWeaponBubble>(weapons, "bubble", RunByName(weapons, "bubble", known),
                                                  "a bubble upgrade");
    }
    // Every run upgrade that is not a passive one is a weapon.
    auto isWeapon = [](UpgradeDataBase* u) { return u && !dynamic_cast<UpgradeDataPassive*>(u); };

    c.startingWeapon = RunByName(root, "startingWeapon", known);
    if (c.startingWeapon && !isWeapon(c.startingWeapon)) {
        root.ErrorAt("startingWeapon", "\"" + c.startingWeapon->Name() + "\" is not one of the weapons");
        // Cleared so that the catalog does not name a passive upgrade as the starting weapon.
        c.startingWeapon = nullptr;
    }

    ContentNode offers = root.Child("offers");
    if (offers.ExpectObject({"normal", "weapons"})) {
        for (const char* key : {"normal", "weapons"}) {
            // Compared as std::string, because == on two const char* would compare addresses and
            // not the text.
            bool weaponsList = std::string(key) == "weapons";
            std::vector<ContentNode> items = offers.Array(key);
            for (std::size_t i = 0; i < items.size(); ++i) {
                std::string name = items[i].Json()->is_string() ? items[i].Json()->get<std::string>() : "";
                if (!items[i].Json()->is_string()) {
                    items[i].Error("expected an upgrade name, found " + JsonTypeName(*items[i].Json()));
                    continue;
                }
                auto it = known.run.find(name);
                // The table is asked first, as in RunByName; a broken name that is not in it is
                // passed over without a second error.
                if (it == known.run.end() && known.Broken(name)) {
                    continue;
                }
                if (it == known.run.end()) {
                    items[i].Error(known.permanent.count(name)
                                       ? "\"" + name + "\" is a permanent upgrade (expected a run upgrade)"
                                       : "unknown upgrade \"" + name + "\"");
                    continue;
                }
                // True when the list and the upgrade disagree, which covers both mistakes: a
                // passive under "weapons" and a weapon under "normal". Either is reported and left
                // out of the offers.
                if (weaponsList != isWeapon(it->second)) {
                    items[i].Error("\"" + name + "\" is " + (weaponsList ? "not a weapon" : "a weapon") +
                                   " (expected " + (weaponsList ? "a weapon upgrade" : "a passive upgrade") +
                                   ")");
                    continue;
                }
                (weaponsList ? c.weaponOffers : c.normalOffers).push_back(it->second);
            }
        }
    }

    std::vector<ContentNode> shop = root.Array("shop");
    for (ContentNode& item : shop) {
        if (!item.Json()->is_string()) {
            item.Error("expected an upgrade name, found " + JsonTypeName(*item.Json()));
            continue;
        }
        std::string name = item.Json()->get<std::string>();
        auto it = known.permanent.find(name);
        if (it == known.permanent.end() && known.Broken(name)) {
            continue;
        }
        if (it == known.permanent.end()) {
            item.Error(known.run.count(name)
                           ? "\"" + name + "\" is a run upgrade (expected a permanent upgrade)"
                           : "unknown upgrade \"" + name + "\"");
            continue;
        }
        // Added in file order, which is the order the shop displays.
        c.shop.push_back(it->second);
    }
}

} // namespace

// Reads the three files in the order the lookups need: names from run.json and permanent.json must
// be in known before ReadRoles resolves them. The catalog's lists are added to and not cleared, so
// pass a catalog with empty lists. A file that gives no document is skipped and the next is still
// tried.
void UpgradeContentLoader::Load(const std::string& contentDir, engine::ResourceStore& resources,
                                UpgradeCatalog& catalog, ContentErrors& errors) {
    Known known;
    // Set before anything is looked up, since Known::Broken reads through this pointer.
    known.invalid = &catalog.invalid;
    const std::string runFile = contentDir + "/upgrades/run.json";
    if (auto doc = ContentNode::ParseFile(runFile, errors)) {
        // The node gets a pointer into doc, so it must not be used past this block, where doc
        // ends. What is kept from here on is the names and the assets.
        ContentNode root(&*doc, runFile, "", &errors);
        if (root.Json()->is_object()) {
            for (auto& [name, node] : root.Members()) {
                if (UpgradeDataBase* u = ReadRunUpgrade(name, node, resources)) {
                    known.run[name] = u;
                    // Filled from the definitions and not from the roles, so an upgrade that no
                    // role or offer names is still in the list that is set back to level 0.
                    catalog.allRun.push_back(u);
                } else {
                    catalog.invalid.insert(name);
                }
            }
        } else {
            root.Error("expected an object of run upgrades by name");
        }
    }
    const std::string permanentFile = contentDir + "/upgrades/permanent.json";
    if (auto doc = ContentNode::ParseFile(permanentFile, errors)) {
        ContentNode root(&*doc, permanentFile, "", &errors);
        if (root.Json()->is_object()) {
            for (auto& [name, node] : root.Members()) {
                // Tested before the permanent upgrade is read, so the run upgrade keeps the name.
                // The name is not marked invalid, because it still stands for a good run upgrade.
                // A name that failed in run.json is not in known.run and can be used here.
                if (known.run.count(name)) {
                    node.Error("the name is already used by a run upgrade");
                    continue;
                }
                if (UpgradeDataPermanentPassive* u = ReadPermanentUpgrade(name, node, resources)) {
                    known.permanent[name] = u;
                } else {
                    catalog.invalid.insert(name);
                }
            }
        } else {
            root.Error("expected an object of permanent upgrades by name");
        }
    }
    const std::string rolesFile = contentDir + "/upgrades.json";
    if (auto doc = ContentNode::ParseFile(rolesFile, errors)) {
        ReadRoles(ContentNode(&*doc, rolesFile, "", &errors), known, catalog);
    }
}

} // namespace drenchwick
