#include "game/data/BoolVariable.h"
#include "game/data/EnemyName.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponSprinkler.h"
#include "game/weapons/SprinklerSpray.h"
#include "game/weapons/WeaponSprinkler.h"
#include "support/GameSceneFixture.h"

#include <cmath>

using namespace drenchwick;

namespace {
class SprinklerTest : public test::GameSceneTest {};
} // namespace

// The real scene with nothing else owned, so every hit is the sprinkler's.
TEST_F(SprinklerTest, HitsWhatIsWithinItsReachOnItsIntervalAndTheReachGrowsWithRange) {
    LoadContent();
    MakeEnemiesInert();
    for (auto& [name, tuning] : content.enemies) {
        tuning.life = 1e6f;
    }
    StartScene();
    Frames(2);
    assets.gamePaused->SetValue(false);
    auto spawn = [&](float x) {
        spawner->SpawnEnemy(app->Resources().LoadTemplate(EnemyNameText(EnemyName::Firespire)),
                            engine::Vec3(x, 0.0f, 0.0f), true);
        return spawner->EnemiesInGame().back();
    };
    EnemyBase* inside = spawn(2.2f);
    EnemyBase* outside = spawn(-4.0f);
    std::map<EnemyBase*, int> hits;
    for (EnemyBase* e : {inside, outside}) {
        e->OnTakeDamage.Add(this, 0, [&hits](EnemyBase* hit) { ++hits[hit]; });
    }
    UpgradeDataWeaponSprinkler* sprinkler = content.upgrades.sprinkler;
    sprinkler->Upgrade();
    auto* weapon = app->ActiveScene().FindObjectOfType<WeaponSprinkler>(true);
    ASSERT_TRUE(weapon->GetGameObject().ActiveSelf());
    Frames(60 * 3);
    const float interval = sprinkler->CurrentBonus().m_AttackInterval;
    // The entry hit, then one a tick.
    EXPECT_EQ(hits[inside], 1 + static_cast<int>(std::floor(3.0f / interval)));
    EXPECT_EQ(hits[outside], 0);
    EXPECT_FLOAT_EQ(inside->MaxLife() - inside->Life(), hits[inside] * sprinkler->CurrentBonus().m_Damage);

    // Range taken until the reach passes the far enemy: it is hit from then on.
    while (!content.upgrades.range.run->IsAtMaxLevel()) {
        content.upgrades.range.run->Upgrade();
    }
    while (!sprinkler->IsAtMaxLevel()) {
        sprinkler->Upgrade();
    }
    Frames(60);
    EXPECT_GT(hits[outside], 0);
    // The jets land at the edge of the reach, however far it is.
    auto* look = weapon->GetGameObject().GetComponent<SprinklerSpray>();
    ASSERT_FALSE(look->m_Landings.empty());
    engine::Vec3 landing = look->m_Landings[0]->Position() - weapon->GetTransform().Position();
    landing.y = 0.0f;
    EXPECT_GT(std::sqrt(engine::SqrLength(landing)), 4.0f);

    spawner->OnChestSpawnBegin.Raise();
    EXPECT_FALSE(weapon->GetGameObject().ActiveSelf());
}
