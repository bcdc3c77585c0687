/*
 * Starts the full game scene and puts out a building's fires by hand, following the chain from a
 * fire's TakeDamage through the building's OnRescued to the upgrade panel. The game has to be
 * started before SetUp collects the buildings and the panel, and the delayed steps are counted in
 * frames at sixty a second.
 */
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/civilians/CivilianBase.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/ui/UpgradeItemUI.h"
#include "game/ui/UpgradeUI.h"
#include "game/upgrades/UpgradeDataBase.h"

#include "support/GameSceneFixture.h"
#include <algorithm>

using namespace drenchwick;

namespace {

class BuildingTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        controller->StartGame();
        Frames(2);
        std::vector<EnemyBuilding*> all;
        app->ActiveScene().FindObjectsOfType(all);
        ASSERT_FALSE(all.empty());
        building = all.front();
        panel = app->ActiveScene().FindObjectOfType<UpgradeUI>(true);
    }
    EnemyBuilding* building = nullptr;
    UpgradeUI* panel = nullptr;
};

} // namespace

TEST_F(BuildingTest, PuttingOutTheLastFireRescuesOnceAndOffersTwoOfItsUpgrades) {
    int rescued = 0;
    building->OnRescued.Add(this, 0, [&](EnemyBuilding*) { ++rescued; });
    for (CivilianBase* c : building->m_Civilians) {
        EXPECT_TRUE(c->GetGameObject().ActiveSelf()) << "the civilians show once the building is lit";
    }
    // A copy of the list, so the loop does not depend on what the building does with its own as
    // fires go out. The loop stops one short, leaving the last fire to trigger the rescue.
    std::vector<EnemyBuildingFire*> fires = building->m_BuildingFires;
    ASSERT_GE(fires.size(), 2u);
    engine::LogCapture capture;
    for (std::size_t i = 0; i + 1 < fires.size(); ++i) {
        fires[i]->TakeDamage(1e9f);
    }
    EXPECT_EQ(rescued, 0);
    fires.back()->TakeDamage(1e9f);
    EXPECT_EQ(rescued, 1);
    EXPECT_TRUE(capture.Contains("Building extinguised"));
    EXPECT_EQ(capture.Count("[CivilianBase] Happy"), building->CivilianAmount());

    // Two seconds are 120 frames: 118 stop just before the reward and 4 more go just past it.
    Frames(118);
    EXPECT_FALSE(panel->IsShowing());
    Frames(4);
    ASSERT_TRUE(panel->IsShowing()) << "the reward comes two seconds after the rescue";
    EXPECT_EQ(panel->ActiveUpgrades.size(), 2u);
    for (UpgradeItemUI* card : panel->ActiveUpgrades) {
        EXPECT_NE(
            std::find(building->m_UpgradesAvailable.begin(), building->m_UpgradesAvailable.end(), card->Data),
            building->m_UpgradesAvailable.end());
    }
    Frames(122); // the panel pauses the game, but scene time runs on
    for (CivilianBase* c : building->m_Civilians) {
        EXPECT_FALSE(c->GetGameObject().ActiveSelf()) << "the civilians leave two seconds later";
    }
    // Read before Select, so the analytics check does not depend on what the panel does with its
    // cards afterwards.
    UpgradeDataBase* chosen = panel->ActiveUpgrades.front()->Data;
    panel->ActiveUpgrades.front()->Select();
    EXPECT_TRUE(analytics.HasDesign("Level001:Rescue:PowerUp_" + chosen->m_Title + "00"));
}

TEST_F(BuildingTest, FlamesThinWithTheFiresLife) {
    EnemyBuildingFire* fire = building->m_BuildingFires.front();
    float rate = fire->m_FireInitialComponents.front().InitialEmissionRate;
    // Taking 60% of a full life leaves 40%, and the emission rate is expected to shrink to the
    // same share of its initial value.
    fire->TakeDamage(fire->MaxLife() * 0.6f);
    EXPECT_NEAR(fire->m_Fire.front()->EmissionRate(), rate * 0.4f, 1e-4f);
}
