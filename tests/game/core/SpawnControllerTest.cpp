/*
 * Drives the enemy spawner through hand-written wave lists and checks when waves launch, how their
 * enemies trickle in, and what the death of the last boss sets off. A test fills the wave asset
 * first and then starts the run, because waves with delay 0 launch inside that start. Time passes
 * only through stepped frames, so waits are given in seconds and turned into frames. Results are
 * read from the spawner's wave number, clock and enemy lists, and from the analytics texts.
 */
#include "engine/core/Log.h"
#include "game/collectable/RewardChest.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/SpawnData.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerExperience.h"
#include "game/strydle/CameraFollow.h"
#include "support/GameSceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

using namespace drenchwick;

namespace {

SpawnInfo Wave(float delay, std::vector<EnemyInfo> enemies, std::vector<BonusInfo> bonuses = {}) {
    SpawnInfo w;
    w.m_TimeToSpawn = delay;
    w.m_EnemiesToSpawn = std::move(enemies);
    w.m_BonusInfos = std::move(bonuses);
    return w;
}

class SpawnControllerTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        data = app->Resources().Asset<SpawnData>("TestWaves");
        // The scene has to be running before its spawner can be pointed at the test's own waves;
        // the list itself is filled later, by the test, before Play.
        spawner->m_Data = data;
    }

    void Play() { controller->StartGame(); }
    // Rounds instead of truncating, since a product such as 1.1f * 60 need not be a whole number
    // and a cut could lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    int Alive() const { return static_cast<int>(spawner->EnemiesInGame().size()); }
    // Reads the list afresh on each turn because a death removes its enemy from it. The loop ends
    // only because this damage is more than an enemy can survive.
    void KillAll() {
        while (!spawner->EnemiesInGame().empty()) {
            spawner->EnemiesInGame().back()->TakeDamage(1e9f);
        }
    }
    void Pause(bool paused) { assets.gamePaused->SetValue(paused); }

    SpawnData* data = nullptr;
};

} // namespace

TEST_F(SpawnControllerTest, FirstWaveComesEarlyOnAnEmptyFieldAndTrickles) {
    data->m_SpawnInfos = {Wave(10.0f, {{EnemyName::Firespire, 3}}), Wave(30.0f, {{EnemyName::Firespire, 1}})};
    Play();
    Seconds(0.9f);
    EXPECT_EQ(spawner->Wave(), 0);
    int frames = 0;
    // The 54 frames so far were not enough. The wave is due at about 60 frames of empty field, not
    // at its own delay of 10 s, and the frame limit keeps a failure from looping forever.
    while (spawner->Wave() == 0 && frames++ < 60) {
        Frames(1);
    }
    EXPECT_EQ(spawner->Wave(), 1) << "about one second of empty field launches the wave";
    EXPECT_NEAR(spawner->GameTime(), 1.0f, 0.05f) << "the clock counts only the wait that happened";
    EXPECT_EQ(Alive(), 1) << "the first enemy comes at once";
    // Half a second covers the two enemies still to come, at about 0.1 s and 0.2 s after the
    // first.
    Seconds(0.5f);
    EXPECT_EQ(Alive(), 3) << "the others a tenth of a second apart";
    EXPECT_TRUE(analytics.HasDesign("Level001:WaveStarted01"));
    for (EnemyBase* e : spawner->EnemiesInGame()) {
        engine::Vec3 p = e->GetTransform().Position();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_NEAR(std::hypot(p.x, p.z), spawner->m_FixedSpawnDistance, 1e-3f)
            << "on the ring around the player";
    }
}

TEST_F(SpawnControllerTest, PauseStopsTheClockButNotATrickle) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 10}}), Wave(5.0f, {{EnemyName::Firespire, 1}})};
    Play();
    EXPECT_EQ(spawner->Wave(), 1) << "a wave with delay 0 launches inside the start";
    Frames(2);
    Pause(true);
    float clock = spawner->GameTime();
    int before = Alive();
    // Ten enemies a tenth of a second apart need about 0.9 s, so 2 s of pause let the trickle end
    // while the wave clock stands still. The second wave then still needs its full 5 s of unpaused
    // play.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(spawner->GameTime(), clock);
    EXPECT_EQ(spawner->Wave(), 1);
    EXPECT_EQ(Alive(), 10) << "the trickle finishes during the pause";
    EXPECT_LT(before, 10);
    Pause(false);
    Seconds(5.1f);
    EXPECT_EQ(spawner->Wave(), 2);
}

TEST_F(SpawnControllerTest, EmptyFieldTimeAddsUpAcrossTheWave) {
    data->m_SpawnInfos = {Wave(0.0f, {}), Wave(20.0f, {{EnemyName::Firespire, 1}}), Wave(30.0f, {})};
    Play();
    EXPECT_EQ(spawner->Wave(), 1) << "an empty wave still counts";
    // The second wave would be due after 20 s, but an empty field brings it after about one
    // second. Its single enemy then blocks that shortcut for 5.5 s, until KillAll empties the
    // field again.
    Seconds(1.2f);
    EXPECT_EQ(spawner->Wave(), 2);
    Seconds(0.5f); // the one enemy is in play now
    Seconds(5.0f);
    EXPECT_EQ(spawner->Wave(), 2) << "no shortcut while an enemy is in play";
    KillAll();
    Seconds(1.1f);
    EXPECT_EQ(spawner->Wave(), 3);
}

TEST_F(SpawnControllerTest, RoomCheckHoldsAWaveAtTheCap) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 195}}),
                          Wave(25.0f, {{EnemyName::Firespire, 10}})};
    Play();
    // The last of 195 enemies comes after about 19.4 s, so by 26 s all are in play and the second
    // wave's 25 s have passed. Only the room check holds it back now.
    Seconds(26.0f);
    EXPECT_EQ(Alive(), 195);
    EXPECT_EQ(spawner->Wave(), 1) << "195 + 10 is over the cap of 200";
    for (int i = 0; i < 4; ++i) {
        spawner->EnemiesInGame().back()->TakeDamage(1e9f);
    }
    Seconds(1.5f);
    EXPECT_EQ(spawner->Wave(), 1) << "191 + 10 is still over";
    // The fifth kill leaves 190, and 190 + 10 = 200 just fits: a wave may fill the field up to the
    // cap but not beyond it.
    spawner->EnemiesInGame().back()->TakeDamage(1e9f);
    Seconds(1.1f);
    EXPECT_EQ(spawner->Wave(), 2);

    engine::Template fire = app->Resources().LoadTemplate("Firespire");
    // Lets the ten enemies of the second wave finish their trickle, so that none of them arrives
    // during the exact counts below.
    Seconds(2.0f);
    while (Alive() < SpawnController::c_MaxEnemies) {
        spawner->SpawnEnemy(fire, true);
    }
    spawner->SpawnEnemy(fire, engine::Vec3(1, 0, 1), false);
    EXPECT_EQ(Alive(), 200) << "a spawn without force is dropped at the cap";
    spawner->SpawnEnemy(fire, true);
    EXPECT_EQ(Alive(), 201) << "a forced spawn still enters play";
}

TEST_F(SpawnControllerTest, InfinityWaveRepeatsWhileABossLives) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire_Boss, 1}})};
    data->m_InfinityWave = Wave(5.0f, {{EnemyName::Firespire, 1}});
    Play();
    EXPECT_TRUE(spawner->SpawnFinished());
    Frames(2);
    ASSERT_TRUE(spawner->HasBossInGame());
    Seconds(5.05f);
    Pause(true);
    Seconds(10.0f);
    Pause(false);
    // Unpaused play adds up to about 15.6 s, which gives launches near 5, 10 and 15 s. Had the 10
    // s of pause counted, there would be two more.
    Seconds(10.5f);
    std::vector<std::string> infinity;
    for (const std::string& t : analytics.DesignTexts()) {
        if (t.find("Inifinity") != std::string::npos) {
            infinity.push_back(t);
        }
    }
    EXPECT_EQ(infinity,
              (std::vector<std::string>{"Level001:WaveInifinityStarted01", "Level001:WaveInifinityStarted02",
                                        "Level001:WaveInifinityStarted03"}));
    EXPECT_EQ(spawner->Wave(), 1) << "infinity waves do not count as waves";
}

TEST_F(SpawnControllerTest, NoBossOrZeroDelayEndsTheRoutine) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire, 1}})};
    data->m_InfinityWave = Wave(2.0f, {{EnemyName::Firespire, 1}});
    Play();
    EXPECT_TRUE(spawner->SpawnFinished());
    EXPECT_FALSE(spawner->IsRunning(spawner->SpawnRoutine));
    Seconds(5.0f);
    EXPECT_EQ(Alive(), 1) << "without a boss no infinity wave comes";
}

TEST_F(SpawnControllerTest, LastBossEndsTheStageWithTheChest) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire_Boss, 2}, {EnemyName::Firespire, 5}}),
                          Wave(60.0f, {{EnemyName::Firespire, 5}})};
    data->m_InfinityWave = Wave(3.0f, {{EnemyName::Firespire, 2}});
    int chestBegins = 0;
    RewardChest* chest = nullptr;
    spawner->OnChestSpawnBegin.Add(this, 0, [&] { ++chestBegins; });
    spawner->OnChestSpawned.Add(this, 1, [&](RewardChest* c) { chest = c; });
    Play();
    Seconds(1.0f);
    ASSERT_EQ(spawner->BossesInGame().size(), 2u);
    int kills = spawner->KillCount();
    spawner->BossesInGame()[0]->TakeDamage(1e9f);
    EXPECT_EQ(chestBegins, 0) << "one boss is left";
    EXPECT_TRUE(spawner->IsRunning(spawner->SpawnRoutine));

    // The first boss has left the list, so index 0 is now the survivor.
    EnemyBase* last = spawner->BossesInGame()[0];
    engine::LogCapture capture;
    last->TakeDamage(1e9f);
    EXPECT_EQ(Alive(), 0) << "every other enemy dies with the last boss";
    // The count was taken before either boss died: two bosses and five others make seven.
    EXPECT_EQ(spawner->KillCount(), kills + 7) << "and counts as a kill";
    EXPECT_FALSE(spawner->IsRunning(spawner->SpawnRoutine));
    EXPECT_FALSE(app->ActiveScene().FindObjectOfType<PlayerExperience>()->Checking());
    EXPECT_TRUE(capture.ContainsPart("Chest pos: ("));

    EXPECT_EQ(chestBegins, 1);
    Seconds(0.25f);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->Locked());
    EXPECT_FLOAT_EQ(chest->GetTransform().EulerAngles().y, 180.0f);
    Seconds(2.0f);
    EXPECT_FALSE(chest->Locked());
    auto* follow = app->ActiveScene().FindObjectOfType<CameraFollow>();
    EXPECT_EQ(follow->CurrentTarget(), follow->m_Target);
    // The field is empty, so a routine still running would launch the second wave after about one
    // second, long before its delay of 60 s.
    Seconds(10.0f);
    EXPECT_EQ(Alive(), 0) << "no more waves after the boss end";
}

TEST_F(SpawnControllerTest, TheCameraHoldsOnTheChestUntilItOpens) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire_Boss, 1}})};
    auto* follow = app->ActiveScene().FindObjectOfType<CameraFollow>();
    follow->SetEnabled(true); // as the menu hands it over at the start of play
    Play();
    Frames(2);
    EnemyBase* boss = spawner->BossesInGame()[0];
    const engine::Vec3 place(40.0f, 0.0f, 30.0f); // far from the world's origin
    boss->GetTransform().SetPosition(place);
    boss->TakeDamage(1e9f);
    const engine::Vec3 chest = place + engine::Vec3(0.0f, 1.0f, 0.0f);
    float farthestLate = 0.0f;
    // The camera gets 60 frames to travel; after that the greatest distance is kept, so a brief
    // slide is caught even if the camera comes back. The loop ends when the camera's target is the
    // usual one again.
    for (int frame = 1; frame <= 130 && follow->CurrentTarget() != follow->m_Target; ++frame) {
        Frames(1);
        if (frame > 60) { // arrived: from here it must stay
            farthestLate = std::max(farthestLate, glm::length(follow->GetTransform().Position() - chest));
        }
    }
    EXPECT_LT(farthestLate, 1.0f) << "the camera slid away from the chest before it opened";
}

TEST_F(SpawnControllerTest, BossDyingWhilePausedGetsItsChestAfterThePause) {
    data->m_SpawnInfos = {Wave(0.0f, {{EnemyName::Firespire_Boss, 1}})};
    int chestBegins = 0;
    spawner->OnChestSpawnBegin.Add(this, 0, [&] { ++chestBegins; });
    Play();
    Frames(2);
    Pause(true);
    spawner->BossesInGame()[0]->TakeDamage(1e9f);
    Seconds(3.0f);
    EXPECT_EQ(chestBegins, 0);
    Pause(false);
    Frames(2);
    EXPECT_EQ(chestBegins, 1);
}

TEST_F(SpawnControllerTest, BonusesAccumulateWithinARunOnly) {
    BonusInfo hp{assets.globalHPBonus, 0.1f};
    data->m_SpawnInfos = {Wave(0.0f, {}, {hp}), Wave(0.0f, {}, {hp})};
    EXPECT_FLOAT_EQ(assets.globalHPBonus->Value(), 1.0f) << "reset when the scene starts";
    Play();
    // Both waves have delay 0 and launch inside Play, so the bonus is 1.0 + 0.1 + 0.1 = 1.2. An
    // enemy made afterwards takes its life from that total.
    EXPECT_FLOAT_EQ(assets.globalHPBonus->Value(), 1.2f);
    engine::GameObject* made = app->Instantiate(app->Resources().LoadTemplate("Firespire"));
    EXPECT_FLOAT_EQ(made->GetComponent<EnemyBase>()->MaxLife(), content.enemies["Firespire"].life * 1.2f);
}
