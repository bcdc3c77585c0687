/*
 * Checks which pickup lying on the field the autopilot steers towards. The fixture starts a run
 * with the enemies switched off, so that they do not sway the heading. Each parameter row sets the
 * player's life, drops up to three pickups around the player and compares one frame's heading with
 * a direction. The distances sit just on either side of the limits being tested.
 */
#include "app/headless/Autopilot.h"
#include "engine/di/DiContainer.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "support/GameSceneFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using namespace drenchwick;

namespace {

struct PickupCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    bool hurt;
    float coinEast;  // 0: none
    float lifeNorth; // 0: none
    float coinWest;  // 0: none
    // Of unit length, so that its dot product with a unit heading is the cosine of the angle
    // between them.
    engine::Vec3 expected;
    bool toward = true; // false: anywhere but `expected`
};
// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << c.name;
}

// The pilot on a quiet field: which lying pickup it heads for.
class AutopilotPickupTest : public test::GameSceneTest, public ::testing::WithParamInterface<PickupCase> {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        PressPlay(); // so the menu is left as a player leaves it
        player = app->ActiveScene().FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        // The loop runs over its own copy, so a change to the spawner's list while enemies go
        // inactive cannot upset it.
        std::vector<EnemyBase*> enemies = spawner->EnemiesInGame();
        for (EnemyBase* e : enemies) {
            e->GetGameObject().SetActive(false); // nothing to keep away from or hunt
        }
    }

    void Drop(const char* kind, const engine::Vec3& offset) {
        engine::GameObject* made =
            app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate(kind));
        made->GetTransform().SetPosition(player->GetTransform().Position() + offset);
    }

    // A new pilot for each call carries no earlier heading over, and no tick follows, so the
    // pickups are still where Drop put them.
    engine::Vec3 Heading() {
        app::Autopilot pilot(app::Autopilot::Mode::Drag);
        pilot.BeforeFrame(*app);
        return pilot.LastDirection();
    }

    Player* player = nullptr;
};

} // namespace

// Lives count at half their distance, and only when hurt; the reach is 9 and strict.
TEST_P(AutopilotPickupTest, HeadsForTheNearestPickupInReach) {
    const PickupCase& c = GetParam();
    PlayerLife* life = player->GetComponent<PlayerLife>();
    ASSERT_NE(life, nullptr);
    life->SetLife(c.hurt ? life->MaxLife() * 0.5f : life->MaxLife());
    // The height must not count towards the reach: a coin 8.999 away on the ground is about 9.05
    // away with this one unit added, yet it is expected to be in reach.
    const engine::Vec3 up(0, 1, 0);
    if (c.coinEast > 0.0f) {
        Drop(CollectableTemplates::kCoin, engine::Vec3(c.coinEast, 0, 0) + up);
    }
    if (c.lifeNorth > 0.0f) {
        Drop(CollectableTemplates::kLifePickup, engine::Vec3(0, 0, c.lifeNorth) + up);
    }
    if (c.coinWest > 0.0f) {
        Drop(CollectableTemplates::kCoin, engine::Vec3(-c.coinWest, 0, 0) + up);
    }
    if (c.toward) {
        // A cosine of 0.99 allows about 8 degrees, far less than the 90 between neighbouring
        // directions. A pilot that stands still gives 0 and so passes the rows that expect a
        // pickup to be ignored.
        EXPECT_GT(glm::dot(Heading(), c.expected), 0.99f);
    } else {
        EXPECT_LT(glm::dot(Heading(), c.expected), 0.99f);
    }
}

const engine::Vec3 kEast(1, 0, 0);
const engine::Vec3 kNorth(0, 0, 1);
const engine::Vec3 kWest(-1, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Choices, AutopilotPickupTest,
    ::testing::Values(PickupCase{"LifeHalfAsFarWinsWhenHurt", true, 8.5f, 16.9f, 0.0f, kNorth},
                      PickupCase{"LifePassedOverWhenWhole", false, 8.5f, 16.9f, 0.0f, kEast},
                      PickupCase{"LifeOverTwiceAsFarLoses", true, 8.5f, 17.1f, 0.0f, kEast},
                      PickupCase{"LifeJustInsideTwiceTheReach", true, 0.0f, 17.95f, 8.99f, kNorth},
                      PickupCase{"NearerOfTwoCoins", false, 8.99f, 0.0f, 8.9f, kWest},
                      PickupCase{"CoinJustOutOfReachLoses", false, 9.01f, 0.0f, 8.98f, kWest},
                      PickupCase{"CoinJustInReach", false, 8.999f, 0.0f, 0.0f, kEast},
                      PickupCase{"CoinJustOutOfReachIgnored", false, 9.001f, 0.0f, 0.0f, kEast, false},
                      PickupCase{"LifeJustOutOfTwiceTheReachIgnored", true, 0.0f, 18.002f, 0.0f, kNorth,
                                 false}),
    [](const ::testing::TestParamInfo<PickupCase>& info) { return std::string(info.param.name); });
