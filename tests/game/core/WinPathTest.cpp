/*
 * Plays a run with a single boss wave to its end: the boss dies, the chest appears and opens, its
 * popup is closed, and the win is reported. The steps depend on each other in time, so the frame
 * counts between them follow the delays of the chest, the camera and the delayed end event.
 */
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/collectable/RewardChest.h"
#include "game/collectable/UIRewardChest.h"
#include "game/data/SpawnData.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "support/GameSceneFixture.h"
#include "support/UiTestDriver.h"

using namespace drenchwick;

namespace {
class WinPathTest : public test::GameSceneTest {};
} // namespace

// The whole way from the last boss to the won run, through the real chest and button.
TEST_F(WinPathTest, TheLastBossLeavesAChestWhosePopupWinsTheRun) {
    LoadContent();
    MakeEnemiesInert();
    StartScene();
    auto* data = app->Resources().Asset<SpawnData>("OneBoss");
    SpawnInfo wave;
    wave.m_EnemiesToSpawn = {{EnemyName::Firespire_Boss, 1}};
    data->m_SpawnInfos = {wave};
    spawner->m_Data = data;
    std::vector<bool> delayed;
    controller->OnGamedEndedDelayed.Add(this, 0, [&](bool s) { delayed.push_back(s); });
    RewardChest* chest = nullptr;
    spawner->OnChestSpawned.Add(this, 1, [&](RewardChest* c) { chest = c; });

    PressPlay();
    Frames(2);
    ASSERT_TRUE(spawner->HasBossInGame());
    EnemyBase* boss = spawner->BossesInGame().front();
    boss->GetTransform().SetPosition(engine::Vec3(15, 0, 0)); // out of the hose's reach
    boss->TakeDamage(1e9f);
    Frames(20);
    ASSERT_NE(chest, nullptr);
    Player* player = app->ActiveScene().FindObjectOfType<Player>();
    // The player is put on the chest's spot with the height set to zero, which keeps him on the
    // ground.
    player->GetTransform().SetPosition(chest->GetTransform().Position() * engine::Vec3(1, 0, 1));
    Frames(250); // unlocked 2.2 s after the boss, opened, then 2 s of camera on it
    auto* popup = app->ActiveScene().FindObjectOfType<UIRewardChest>(true);
    ASSERT_TRUE(popup->IsShowing());
    engine::Button* close = engine::UiSystem::FindButton(app->ActiveScene(), "CloseRewardButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(engine::UiSystem::CanClick(*close));
    engine::test::UiTestDriver(*app).Click(*close);
    EXPECT_FALSE(popup->IsShowing());
    // The win is dispatched 2 s after the popup closes; 125 frames are just under 2.1 s.
    Frames(125);
    EXPECT_EQ(delayed, (std::vector<bool>{true}));
    EXPECT_EQ(analytics.Entries()[analytics.Entries().size() - 2].status,
              engine::ProgressionStatus::Complete);
}
