/*
 * Follows the shipped first stage's prize from locked to firing across two runs. The upgrade is
 * read from the running stage and shown to be absent from the drawn cards, then a reward chest
 * opened on the player unlocks it. The scene is loaded again, and the prize is drawn, taken from a
 * one-card panel and given time to hurt one enemy. The upgrade pointer is kept over the reload,
 * while the player, spawner and enemy are fetched from the new scene.
 */
#include "engine/di/DiContainer.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/collectable/RewardChest.h"
#include "game/collectable/UIRewardChest.h"
#include "game/data/BoolVariable.h"
#include "game/data/EnemyName.h"
#include "game/data/StageData.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeController.h"
#include "support/GameSceneFixture.h"

#include <algorithm>

using namespace drenchwick;

namespace {

class StagePrizeTest : public test::GameSceneTest {
protected:
    // Draws hands of three up to 300 times and stops at the first one holding the upgrade. A true
    // is proof; a false is only strong evidence, since the draw may vary.
    bool EverOffered(UpgradeDataBase* u) {
        auto* upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
        for (int i = 0; i < 300; ++i) {
            std::vector<UpgradeDataBase*> cards = upgrades->Draw(upgrades->WeaponUpgrades(), 3);
            if (std::find(cards.begin(), cards.end(), u) != cards.end()) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// The shipped first stage: its chest's weapon is locked until the stage is cleared, then it
// comes on the cards of the next run and, once taken, hits what is near the firefighter.
TEST_F(StagePrizeTest, TheFirstClearGrantsAWeaponThatFiresInTheNextRun) {
    LoadContent();
    MakeEnemiesInert();
    for (auto& [name, tuning] : content.enemies) {
        tuning.life = 1e6f;
    }
    StartScene();
    controller->StartGame();
    UpgradeDataBase* prize = controller->CurrentStage()->UpgradeUnlockAfterClear();
    ASSERT_NE(prize, nullptr);
    ASSERT_FALSE(prize->IsUnlocked());
    EXPECT_FALSE(EverOffered(prize)) << "locked before the first clear";

    auto* player = app->ActiveScene().FindObjectOfType<Player>();
    engine::GameObject* made = app->ActiveScene().Container().Instantiate(
        app->Resources().LoadTemplate(CollectableTemplates::kRewardChest));
    auto* chest = made->GetComponent<RewardChest>();
    // The chest stays locked while it is moved onto the player, so that it opens there and not
    // where it was made.
    chest->LockChest();
    made->GetTransform().SetPosition(player->GetTransform().Position());
    chest->UnlockChest();
    Frames(125);
    ASSERT_TRUE(app->ActiveScene().FindObjectOfType<UIRewardChest>(true)->IsShowing());
    EXPECT_TRUE(prize->IsUnlocked());

    // The next run, with nothing else owned, so every hit is the prize's.
    app->LoadScene(0);
    Frames(2);
    assets.gamePaused->SetValue(false);
    EXPECT_EQ(prize->Level(), 0) << "a new run starts without it";
    EXPECT_TRUE(EverOffered(prize));
    player = app->ActiveScene().FindObjectOfType<Player>();
    spawner = app->ActiveScene().FindObjectOfType<SpawnController>();
    spawner->SpawnEnemy(app->Resources().LoadTemplate(EnemyNameText(EnemyName::Firespire)),
                        player->GetTransform().Position() + engine::Vec3(1.5f, 0.0f, 1.5f), true);
    EnemyBase* enemy = spawner->EnemiesInGame().back();

    auto* upgrades = app->ActiveScene().FindObjectOfType<UpgradeController>();
    auto* panel = app->ActiveScene().FindObjectOfType<UpgradeUI>(true);
    // The panel is given the prize alone, so its front card must be the prize and selecting it
    // takes the level from 0 to 1.
    upgrades->ShowUpgrades({prize}, 1);
    ASSERT_EQ(panel->ActiveUpgrades.size(), 1u);
    panel->ActiveUpgrades.front()->Select();
    EXPECT_EQ(prize->Level(), 1);
    // Waits at most 900 frames, 15 seconds at 60 a second, and stops early at the first loss of
    // life.
    for (int i = 0; i < 60 * 15 && enemy->Life() == enemy->MaxLife(); ++i) {
        Frames(1);
    }
    EXPECT_LT(enemy->Life(), enemy->MaxLife()) << prize->Name() << " never hit the enemy beside the player";
}
