/*
 * Checks the content loader against a throwaway copy of the shipped content. The tests load the
 * copy as it is or damage files in it first, then compare the returned messages with the expected
 * ones. A message opens with the full path of the file, followed by the place inside it and what
 * is wrong there. Edit changes a file through parsed JSON, while faults that a JSON document
 * cannot hold are written as raw text. The table tests put in one fault at a time, because one
 * fault must give one message.
 */
#include "game/data/ContentLoader.h"
#include "game/data/ContentErrors.h"
#include "game/data/GameContent.h"
#include "game/data/SpawnData.h"
#include "game/data/StageCollectionData.h"
#include "game/data/StageData.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "support/GameTestFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace drenchwick;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Copies the shipped content to a scratch folder, breaks one file, and loads it.
class ContentLoaderTest : public test::GameTest {
protected:
    void SetUp() override {
        // The process id and test name keep test runs at the same time out of each other's
        // folders. Leftovers under the same name are removed first, so the copy starts from the
        // shipped files alone.
        dir = fs::temp_directory_path() / ("drenchwick-content-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::copy(DRENCHWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Parses one file of the copy, lets the caller change the document and writes it back whole.
    // The file must exist and hold valid JSON, or the parse throws.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json doc;
        {
            // The inner block closes the input before the same file is opened again for writing.
            std::ifstream in(dir / file);
            in >> doc;
        }
        change(doc);
        std::ofstream(dir / file) << doc.dump(2);
    }

    // Each call starts with empty content and an empty error list, so a second call in the same
    // test carries no messages over. An empty result means success. The content is kept in loaded
    // for tests that look inside it, whether or not errors were found.
    std::vector<std::string> Load() {
        GameContent content;
        ContentErrors errors;
        ContentLoader::Load(dir.string(), app->Resources(), content, errors);
        loaded = content;
        return errors.All();
    }

    std::string FileName(const std::string& file) const { return (dir / file).string(); }

    fs::path dir;
    GameContent loaded;
};

} // namespace

TEST_F(ContentLoaderTest, ShippedContentLoadsClean) {
    EXPECT_EQ(Load(), std::vector<std::string>{});
    ASSERT_NE(loaded.stages, nullptr);
    ASSERT_GE(loaded.stages->m_AllStages.size(), 3u);
    for (StageData* stage : loaded.stages->m_AllStages) {
        const SpawnData* spawn = stage->GetSpawnData();
        // Adds up the times of the listed waves; the infinity wave is not part of the sum. The
        // result must lie between 5 * 60 = 300 and 8 * 60 = 480 seconds.
        float total = 0.0f;
        bool boss = false;
        for (const SpawnInfo& wave : spawn->SpawnInfos()) {
            total += wave.TimeToSpawn();
            for (const EnemyInfo& e : wave.EnemiesToSpawn()) {
                // One boss in any listed wave is enough, whatever its place in the order. The at
                // call throws for an enemy name without an entry, which fails the test instead of
                // quietly adding an empty one.
                boss |= loaded.enemies.at(EnemyNameText(e.m_Enemy)).boss;
            }
        }
        EXPECT_GE(total, 5 * 60.0f) << stage->Name() << ": a run of 5 to 8 minutes";
        EXPECT_LE(total, 8 * 60.0f) << stage->Name();
        EXPECT_TRUE(boss) << stage->Name() << " ends in a boss";
        EXPECT_GT(spawn->InfinityWave().TimeToSpawn(), 0.0f) << stage->Name() << " has an infinity wave";
    }
    ASSERT_NE(loaded.upgrades.waterHose, nullptr);
    EXPECT_EQ(loaded.upgrades.startingWeapon, loaded.upgrades.waterHose);
}

TEST_F(ContentLoaderTest, BrokenFilesReportFilePathAndExpectation) {
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string error; // after "<file>: "
    };
    // Each change makes one fault, so the expected text is the whole outcome. The wave limit is on
    // the sum over a wave's enemy entries: 199 in the first entry of wave 2 gives 203 with the 4
    // that the others bring, which is over 200 although 199 alone is not. Where a reference names
    // an existing entry of the wrong sort, such as a permanent upgrade in a run list, the message
    // says so instead of calling it unknown.
    const std::vector<Case> cases = {
        {"stages/stage2.json", [](json& d) { d["waves"][3]["enemies"][0]["enemy"] = "Firespyre"; },
         "waves[3].enemies[0].enemy: unknown enemy \"Firespyre\""},
        {"stages/stage1.json", [](json& d) { d["waves"][0]["colour"] = 1; },
         "waves[0].colour: unknown field (expected one of: delay, bonuses, enemies)"},
        {"stages/stage1.json", [](json& d) { d["waves"][1].erase("delay"); },
         "waves[1].delay: missing (expected a number)"},
        {"stages/stage1.json", [](json& d) { d["waves"][1]["delay"] = "soon"; },
         "waves[1].delay: expected a number, found a text"},
        {"stages/stage1.json", [](json& d) { d["waves"][2]["enemies"][0]["quantity"] = 199; },
         "waves[2]: 203 enemies in one wave (expected at most 200, the most in play at once)"},
        {"stages/stage1.json", [](json& d) { d["infinityWave"]["enemies"][0]["quantity"] = 200; },
         "infinityWave: 204 enemies in one wave (expected at most 200, the most in play at once)"},
        {"stages/stage1.json", [](json& d) { d["waves"][2]["bonuses"][0]["bonus"] = "GlobalLuck"; },
         "waves[2].bonuses[0].bonus: unknown bonus \"GlobalLuck\" (expected GlobalHPBonus, "
         "GlobalMovementBonus or "
         "GlobalDamageBonus)"},
        {"stages/stage1.json", [](json& d) { d["unlockAfterClear"] = "Teleport"; },
         "unlockAfterClear: unknown upgrade \"Teleport\""},
        {"stages/stage1.json", [](json& d) { d["upgradeChance"][0]["upgrade"] = "PermanentSpeed"; },
         "upgradeChance[0].upgrade: \"PermanentSpeed\" is a permanent upgrade (expected a run upgrade)"},
        {"stages/stage1.json", [](json& d) { d["environment"] = "Moon"; },
         "environment: unknown environment \"Moon\""},
        {"stages.json", [](json& d) { d["stages"] = json::array(); },
         "stages: expected at least one stage file"},
        {"enemies.json", [](json& d) { d.erase("Ember"); },
         "Ember: missing (every enemy of the wave data needs its template values)"},
        {"enemies.json", [](json& d) { d["Sparky"]["kind"] = "dragon"; },
         "Sparky.kind: unknown kind \"dragon\" (expected fire, flamering, fireTrail, ember, sparky, "
         "firePillar, "
         "bombElemental or buildingFire)"},
        {"enemies.json", [](json& d) { d["Firespire"]["life"] = 0; },
         "Firespire.life: expected a number from 0.001 to 100000, found 0"},
        {"enemies.json", [](json& d) { d["FireTrail"]["trail"]["spawns"] = "Firespyre"; },
         "FireTrail.trail.spawns: unknown enemy \"Firespyre\""},
        {"enemies.json", [](json& d) { d["Flamering"]["trailDropper"]["enemy"] = "Ember"; },
         "Flamering.trailDropper.enemy: \"Ember\" is not a fire trail (expected an enemy of kind fireTrail)"},
        {"upgrades/run.json", [](json& d) { d["WaterHose"]["levels"][2]["level"] = 3; },
         "WaterHose.levels[2].level: expected 2, found 3 (levels are listed in order from 0)"},
        {"upgrades/run.json", [](json& d) { d["Speed"]["kind"] = "teleport"; },
         "Speed.kind: unknown kind \"teleport\" (expected passive, waterHose, laserEye, nitrogenBomb, "
         "fairies, "
         "sprinkler, tsunami or bubble)"},
        {"upgrades.json", [](json& d) { d["offers"]["normal"][0] = "PermanentLife"; },
         "offers.normal[0]: \"PermanentLife\" is a permanent upgrade (expected a run upgrade)"},
        {"upgrades.json", [](json& d) { d["offers"]["weapons"][0] = "Speed"; },
         "offers.weapons[0]: \"Speed\" is not a weapon (expected a weapon upgrade)"},
        {"upgrades.json", [](json& d) { d["shop"][0] = "Speed"; },
         "shop[0]: \"Speed\" is a run upgrade (expected a permanent upgrade)"},
        {"upgrades.json", [](json& d) { d["weapons"]["tsunami"] = "WaterHose"; },
         "weapons.tsunami: \"WaterHose\" is not a tsunami upgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Restores the shipped files for each case, or the faults of earlier cases would pile up
        // and spoil the count of one. The framework's own TearDown still runs after the last case.
        TearDown();
        SetUp();
        Edit(c.file, c.change);
        std::vector<std::string> errors = Load();
        // A wrong count ends the test here, as reading errors[0] from an empty list would be
        // invalid. A wrong text below lets the remaining cases run.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
        EXPECT_EQ(errors[0], FileName(c.file) + ": " + c.error);
    }
}

TEST_F(ContentLoaderTest, EveryErrorIsReportedAndNothingCrashes) {
    // Three faults in one file: a number where an enemy name belongs, a text where a wave belongs
    // and a rate below its range. With the cut-off stage3.json that makes 3 + 1 = 4 messages, so
    // reading must go on past a bad entry.
    Edit("stages/stage1.json", [](json& d) {
        d["waves"][0]["enemies"][0]["enemy"] = 5;
        d["waves"][1] = "not a wave";
        d["experienceRate"] = -1;
    });
    std::ofstream(dir / "stages/stage3.json") << "{ \"waves\": [ ";
    std::vector<std::string> errors = Load();
    EXPECT_EQ(errors.size(), 4u) << "one error per fault, none following from another";
    bool parseError = false;
    for (const std::string& e : errors) {
        // Called with position 0, rfind matches at the very start or not at all, so this is a
        // prefix test. What the parser adds after the prefix is left open.
        parseError |= e.rfind(FileName("stages/stage3.json") + ": is not valid JSON", 0) == 0;
    }
    EXPECT_TRUE(parseError);

    // The earlier faults are still in the folder, so more than one message may come back. The
    // unreadable file must be the first of them.
    fs::remove(dir / "enemies.json");
    errors = Load();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(FileName("enemies.json") + ": cannot be read", 0), 0u) << errors[0];
}

// Values a designer's typo can produce that would eat the player's memory, hang a run or make
// it unplayable: each is refused with the file, the place, the value and the range.
TEST_F(ContentLoaderTest, ValuesBeyondWhatADesignerWouldAcceptAreRefused) {
    struct Case {
        std::string file;
        std::function<void(json&)> change;
        std::string error; // after "<file>: "
    };
    // Several values are too large for a 32-bit integer. Narrowed to 32 bits, 4294967296 becomes
    // 0, which lies within 0 to 100, so the range has to be checked on the number as written, and
    // the message must show that number too. List lengths have limits as well, tested with entries
    // that are each valid.
    const std::vector<Case> cases = {
        {"environments.json",
         [](json& d) {
             d["Environment_Park"]["props"][0]["position"] = {3e38, 9};
         },
         "Environment_Park.props[0].position: expected a pair [x, z] of numbers from -90 to 90, found "
         "[3e+38, 9]"},
        {"environments.json",
         [](json& d) {
             // Emptied first, then filled with 5000 copies of one valid prop, so that the length
             // is the sole fault and gives a single message.
             d["Environment_Park"]["props"] = json::array();
             d["Environment_Park"]["props"].insert(d["Environment_Park"]["props"].end(), 5000,
                                                   {{"mesh", "tree"}, {"position", {1, 1}}});
         },
         "Environment_Park.props: expected at most 300 items, found 5000"},
        {"environments.json",
         [](json& d) {
             d["Environment_Park"]["buildings"][0]["fires"] = json::array();
             d["Environment_Park"]["buildings"][0]["fires"].insert(
                 d["Environment_Park"]["buildings"][0]["fires"].end(), 1000, {0, 1});
         },
         "Environment_Park.buildings[0].fires: expected at most 12 items, found 1000"},
        {"environments.json",
         [](json& d) {
             d["Environment_Park"]["buildings"][0]["fires"][1] = {1e30, 0};
         },
         "Environment_Park.buildings[0].fires[1]: expected a pair [x, z] of numbers from -100 to 100, found "
         "[1e+30, 0]"},
        {"environments.json", [](json& d) { d["Environment_Park"]["props"][1]["mesh"] = "treee"; },
         "Environment_Park.props[1].mesh: unknown model \"treee\" (expected tree, bench, fountain, car, "
         "hydrant, "
         "crate, tank, container or building)"},
        {"enemies.json", [](json& d) { d["Firespire"]["coins"] = 1000000000; },
         "Firespire.coins: expected a whole number from 0 to 50, found 1000000000"},
        {"enemies.json", [](json& d) { d["Firespire"]["coins"] = 18446744073709551615ull; },
         "Firespire.coins: expected a whole number from 0 to 50, found 18446744073709551615"},
        {"enemies.json", [](json& d) { d["Firespire"]["life"] = 3e38; },
         "Firespire.life: expected a number from 0.001 to 100000, found 3e+38"},
        {"enemies.json", [](json& d) { d["Firespire"]["movement"]["speed"] = 1e30; },
         "Firespire.movement.speed: expected a number from 0 to 50, found 1e+30"},
        {"enemies.json", [](json& d) { d["Ember"]["look"]["mesh"] = "dragon"; },
         "Ember.look.mesh: unknown model \"dragon\" (expected fire, fire_fast, fire_brute, fire_boss, "
         "flame_ring, "
         "bomb, fire_pillar, spark, ember or fire_trail)"},
        {"upgrades/run.json", [](json& d) { d["WaterHose"]["levels"][1]["projectiles"] = 2147483647; },
         "WaterHose.levels[1].projectiles: expected a whole number from 0 to 20, found 2147483647"},
        {"upgrades/run.json", [](json& d) { d["WaterHose"]["levels"][2]["level"] = 4294967296ll; },
         "WaterHose.levels[2].level: expected a whole number from 0 to 100, found 4294967296"},
        {"upgrades/run.json", [](json& d) { d["WaterHose"]["chance"] = 2147483647; },
         "WaterHose.chance: expected a whole number from 0 to 100, found 2147483647"},
        {"upgrades/run.json", [](json& d) { d["Life"]["levels"][0]["value"] = 0; },
         "Life.levels[0].value: expected a number from 0.01 to 10, found 0"},
        {"upgrades/permanent.json", [](json& d) { d["PermanentSpeed"]["levels"][2]["value"] = 1e30; },
         "PermanentSpeed.levels[2].value: expected a number from 0.01 to 10, found 1e+30"},
        {"upgrades/permanent.json", [](json& d) { d["PermanentProjectiles"]["levels"][1]["value"] = 50; },
         "upgrades.json"},
        {"stages/stage1.json", [](json& d) { d["waves"][0]["enemies"][0]["quantity"] = 2147483647; },
         "waves[0].enemies[0].quantity: expected a whole number from 0 to 200, found 2147483647"},
        {"stages/stage1.json", [](json& d) { d["upgradeChance"][0]["modifier"] = 2147483648ll; },
         "upgradeChance[0].modifier: expected a whole number from -100 to 100, found 2147483648"},
        {"stages/stage1.json", [](json& d) { d["experienceRate"] = 0; },
         "experienceRate: expected a number from 0.01 to 100, found 0"},
        {"stages/stage1.json",
         [](json& d) {
             // Swaps each enemy of the listed waves for one that is no boss and leaves the
             // quantities alone. No single wave is at fault then, so the message names waves
             // without an index.
             for (json& w : d["waves"]) {
                 for (json& e : w["enemies"]) {
                     e["enemy"] = "Firespire";
                 }
             }
         },
         "waves: no wave brings a boss (a stage is won by the chest its last boss leaves)"},
        {"experience.json", [](json& d) { d["levels"][3] = 4294967296ll; },
         "levels[3]: expected a whole number from 0 to 10000000, found 4294967296"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        TearDown();
        SetUp();
        Edit(c.file, c.change);
        std::vector<std::string> errors = Load();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0]);
        // In this case error is a marker and not a message. The edit goes into
        // upgrades/permanent.json, where 50 draws no message of its own. It is refused through
        // upgrades.json, so the path in the message differs from c.file.
        if (c.error == "upgrades.json") { // a count checked where the upgrade takes its role
            EXPECT_EQ(errors[0],
                      FileName("upgrades.json") +
                          ": projectiles: \"PermanentProjectiles\" gives 50 at level 1 (expected a whole "
                          "number from 0 to 20)");
        } else {
            EXPECT_EQ(errors[0], FileName(c.file) + ": " + c.error);
        }
    }
}

// What the parser must refuse before any loader sees it: input nested deeper than the format
// needs (reading it recursively would overflow the stack) and a field given twice (the second
// would silently hide the first).
TEST_F(ContentLoaderTest, DeepNestingAndDuplicateFieldsAreRefusedByTheReader) {
    // The brackets balance, so the text is valid JSON and its depth is what must be reported.
    std::ofstream(dir / "experience.json") << std::string(100000, '[') << std::string(100000, ']');
    std::vector<std::string> errors = Load();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(FileName("experience.json") + ": is nested more than 12 deep at ", 0), 0u)
        << errors[0];
    EXPECT_LT(errors[0].size(), 300u) << "the message does not quote the whole value";

    // Written as raw text because a json object holds one value for each key, so Edit could not
    // produce the repeated field.
    std::ofstream(dir / "experience.json") << R"({"levels": [0, 4, 10], "levels": [0, 1]})";
    errors = Load();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              FileName("experience.json") +
                  ": levels: given twice (a field is given once; the second would hide the first)");
}
