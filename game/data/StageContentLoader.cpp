/*
 * Turns the stage list and its stage files into linked assets. Load() reads the list and hands
 * each file to ReadStage(), which fills a StageData and its SpawnData, calling ReadWave() for each
 * wave and for the infinity wave. Problems are gathered in the shared ContentErrors and reading
 * goes on where it can, so one pass can report several. The upgrade catalog and the environment
 * and boss names must be filled beforehand, because names are resolved against them here.
 */
#include "game/data/StageContentLoader.h"

#include "engine/resources/ResourceStore.h"
#include "game/core/GameAssets.h"
#include "game/data/ContentNode.h"
#include "game/data/FloatVariable.h"
#include "game/data/SpawnData.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/upgrades/UpgradeCatalog.h"
#include "game/upgrades/UpgradeContentLoader.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick {
namespace {

UpgradeDataBase* FindRunUpgrade(const UpgradeCatalog& upgrades, const std::string& name) {
    for (UpgradeDataBase* u : upgrades.allRun) {
        if (u->Name() == name) {
            return u;
        }
    }
    return nullptr;
}

// Run upgrades are searched first, so a run upgrade wins if a shop upgrade has the same name.
UpgradeDataBase* FindAnyUpgrade(const UpgradeCatalog& upgrades, const std::string& name) {
    if (UpgradeDataBase* u = FindRunUpgrade(upgrades, name)) {
        return u;
    }
    for (UpgradeDataBase* u : upgrades.shop) {
        if (u->Name() == name) {
            return u;
        }
    }
    return nullptr;
}

// Returns whatever could be read: a node of the wrong shape yields an empty wave, and a bad list
// entry is skipped. Callers learn of trouble through the error collector, not the result.
SpawnInfo ReadWave(ContentNode node, engine::ResourceStore& resources) {
    SpawnInfo wave;
    if (!node.ExpectObject({"delay", "bonuses", "enemies"})) {
        return wave;
    }
    wave.m_TimeToSpawn = node.Float("delay", std::nullopt, 0.0f, 3600.0f);
    for (ContentNode& b : node.Array("bonuses", false, 10)) {
        if (!b.ExpectObject({"bonus", "amount"})) {
            continue;
        }
        BonusInfo bonus;
        std::string name = b.String("bonus");
        // The name is checked before the store is asked, so a misspelt bonus never requests an
        // asset of that name.
        if (name == GameAssets::kGlobalHPBonus || name == GameAssets::kGlobalMovementBonus ||
            name == GameAssets::kGlobalDamageBonus) {
            bonus.m_Bonus = resources.Asset<FloatVariable>(name);
        } else if (b.HasText("bonus")) {
            b.ErrorAt("bonus", "unknown bonus \"" + name + "\" (expected " + GameAssets::kGlobalHPBonus +
                                   ", " + GameAssets::kGlobalMovementBonus + " or " +
                                   GameAssets::kGlobalDamageBonus + ")");
        }
        bonus.m_Amount = b.Float("amount", std::nullopt, -1.0f, 10.0f); // a multiplier of 1 means no bonus
        wave.m_BonusInfos.push_back(bonus);
    }
    for (ContentNode& e : node.Array("enemies", true, 50)) {
        if (!e.ExpectObject({"enemy", "quantity"})) {
            continue;
        }
        EnemyInfo info;
        std::string name = e.String("enemy");
        if (auto parsed = ParseEnemyName(name)) {
            // An unknown enemy leaves m_Enemy at its default, and the entry is still added so that
            // its quantity is checked too.
            info.m_Enemy = *parsed;
        } else if (e.HasText("enemy")) {
            e.ErrorAt("enemy", "unknown enemy \"" + name + "\"");
        }
        info.m_Quantity = e.Int("quantity", std::nullopt, 0, StageContentLoader::kMaxWaveEnemies);
        wave.m_EnemiesToSpawn.push_back(info);
    }
    // Each entry has its own limit, but the sum needs this second check: entries of 120 and 90
    // each pass, yet together make 210, above 200.
    if (const int total = wave.EnemyCount(); total > StageContentLoader::kMaxWaveEnemies) {
        node.Error(std::to_string(total) + " enemies in one wave (expected at most " +
                   std::to_string(StageContentLoader::kMaxWaveEnemies) + ", the most in play at once)");
    }
    return wave;
}

// A run is won only through the chest of the last boss: a stage without one cannot be won.
void CheckWinnable(ContentNode& root, const SpawnData& spawn, const std::set<std::string>& bosses) {
    if (bosses.empty()) {
        return; // the enemies could not be read, or none is a boss: said once there
    }
    for (const SpawnInfo& wave : spawn.m_SpawnInfos) {
        for (const EnemyInfo& e : wave.m_EnemiesToSpawn) {
            // A boss listed with quantity 0 does not count. The infinity wave is not searched
            // either, so the boss must come in a regular wave.
            if (e.m_Quantity > 0 && bosses.count(EnemyNameText(e.m_Enemy))) {
                return;
            }
        }
    }
    root.ErrorAt("waves", "no wave brings a boss (a stage is won by the chest its last boss leaves)");
}

// Gives nullptr only when the file cannot be parsed or its root has the wrong shape. Any later
// error is recorded and the partly filled stage is still returned, so check the errors before
// using the content.
StageData* ReadStage(const std::string& file, const std::string& assetName, engine::ResourceStore& resources,
                     const UpgradeCatalog& upgrades, const std::set<std::string>& environments,
                     const std::set<std::string>& bosses, ContentErrors& errors) {
    auto doc = ContentNode::ParseFile(file, errors);
    if (!doc) {
        return nullptr;
    }
    ContentNode root(&*doc, file, "", &errors);
    if (!root.ExpectObject({"environment", "experienceRate", "upgradeChance", "unlockAfterClear", "waves",
                            "infinityWave"})) {
        return nullptr;
    }
    // The pair is named by list position, such as "Stage1" and "Stage1.Spawn", and not by file
    // name.
    auto* spawn = resources.Asset<SpawnData>(assetName + ".Spawn");
    auto* stage = resources.Asset<StageData>(assetName);
    stage->m_SpawnData = spawn;

    spawn->m_EnvironmentTemplateName = root.String("environment");
    if (root.HasText("environment") && !environments.count(spawn->m_EnvironmentTemplateName)) {
        root.ErrorAt("environment", "unknown environment \"" + spawn->m_EnvironmentTemplateName + "\"");
    }
    stage->m_ExperienceRate =
        root.Float("experienceRate", 1.0f, 0.01f, 100.0f); // at 0 no level is ever gained

    // Emptied first, so that an asset filled by an earlier load does not keep its old entries
    // beside the new ones.
    stage->m_UpgradeChance.clear();
    for (ContentNode& m : root.Array("upgradeChance", false, 100)) {
        if (!m.ExpectObject({"upgrade", "modifier"})) {
            continue;
        }
        UpgradeChanceModifier modifier;
        std::string name = m.String("upgrade");
        modifier.m_Upgrade = FindRunUpgrade(upgrades, name);
        // A name in upgrades.invalid gets no error here, though it resolves to nothing. The second
        // lookup only picks the wording, telling a permanent upgrade in the wrong place from an
        // unknown name.
        if (!modifier.m_Upgrade && m.HasText("upgrade") && !upgrades.invalid.count(name)) {
            m.ErrorAt("upgrade", FindAnyUpgrade(upgrades, name)
                                     ? "\"" + name + "\" is a permanent upgrade (expected a run upgrade)"
                                     : "unknown upgrade \"" + name + "\"");
        }
        modifier.m_Modifier = m.Int("modifier", std::nullopt, -UpgradeContentLoader::kMaxChance,
                                    UpgradeContentLoader::kMaxChance);
        // Added even when the upgrade was not found, so m_Upgrade can be null after a load with
        // errors.
        stage->m_UpgradeChance.push_back(modifier);
    }
    stage->m_UpgradeUnlockAfterClear = nullptr;
    if (root.Has("unlockAfterClear")) {
        std::string name = root.String("unlockAfterClear");
        // Either kind of upgrade may be unlocked by clearing a stage, whereas the chance list
        // above takes run upgrades only.
        stage->m_UpgradeUnlockAfterClear = FindAnyUpgrade(upgrades, name);
        if (!stage->m_UpgradeUnlockAfterClear && root.HasText("unlockAfterClear") &&
            !upgrades.invalid.count(name)) {
            root.ErrorAt("unlockAfterClear", "unknown upgrade \"" + name + "\"");
        }
    }

    spawn->m_SpawnInfos.clear();
    for (ContentNode& w : root.Array("waves", true, 500)) {
        spawn->m_SpawnInfos.push_back(ReadWave(w, resources));
    }
    // Without the key there is nothing to search, so the boss check is left out.
    if (root.Has("waves")) {
        CheckWinnable(root, *spawn, bosses);
    }
    spawn->m_InfinityWave =
        root.Has("infinityWave") ? ReadWave(root.Child("infinityWave"), resources) : SpawnInfo{};
    return stage;
}

} // namespace

void StageContentLoader::Load(const std::string& contentDir, engine::ResourceStore& resources,
                              const UpgradeCatalog& upgrades, const std::set<std::string>& environments,
                              const std::set<std::string>& bosses, ContentErrors& errors) {
    const std::string listFile = contentDir + "/stages.json";
    auto doc = ContentNode::ParseFile(listFile, errors);
    if (!doc) {
        return;
    }
    ContentNode root(&*doc, listFile, "", &errors);
    if (!root.ExpectObject({"stages"})) {
        return;
    }
    auto* collection = resources.Asset<StageCollectionData>(GameAssets::kStageCollection);
    // Reached only once the list file has parsed as an object; before that, a failure leaves the
    // collection untouched.
    collection->m_AllStages.clear();
    std::vector<std::string> files = root.StringArray("stages");

    if (root.Has("stages") && files.empty()) {
        root.ErrorAt("stages", "expected at least one stage file");
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string file = contentDir + "/" + files[i];
        // The number comes from the place in the list, counted from 1. If the second of three
        // files fails, the collection holds Stage1 and Stage3, at indexes 0 and 1.
        if (StageData* stage = ReadStage(file, "Stage" + std::to_string(i + 1), resources, upgrades,
                                         environments, bosses, errors)) {
            collection->m_AllStages.push_back(stage);
        }
    }
}

} // namespace drenchwick
