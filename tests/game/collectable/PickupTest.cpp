/*
 * Plays currency drops, pickups and the reward chest in a started game scene with inert enemies.
 * The tests make objects from templates, place them near or away from the player, and run frames
 * so that touch, flight and payment happen by themselves. Results are read from the wallet, the
 * player's life and the popup. The wallet is reached by static calls and may already hold coins,
 * so its amounts are compared with a reading taken beforehand.
 */
#include "engine/di/DiContainer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/collectable/CollectableCoin.h"
#include "game/collectable/CollectableLife.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/collectable/CurrencyDropper.h"
#include "game/collectable/RewardChest.h"
#include "game/collectable/UIRewardChest.h"
#include "game/data/BoolVariable.h"
#include "game/data/StageData.h"
#include "game/data/Wallet.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "support/GameSceneFixture.h"

#include <cmath>
#include <cstdint>

using namespace drenchwick;

namespace {

class PickupTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        StartScene();
        controller->StartGame();
        // Looked up only now, as the player comes with the started scene.
        player = app->ActiveScene().FindObjectOfType<Player>();
    }

    std::vector<CollectableCoin*> Coins() {
        std::vector<CollectableCoin*> coins;
        app->ActiveScene().FindObjectsOfType(coins);
        return coins;
    }

    // Made through the scene's container, so the copy can be given what it needs injected.
    engine::GameObject* Make(const char* name) {
        return app->ActiveScene().Container().Instantiate(app->Resources().LoadTemplate(name));
    }

    Player* player = nullptr;
};

} // namespace

TEST_F(PickupTest, CoinDropsCarryTheWholeValueEach) {
    engine::GameObject* fire = Make("Firespire");
    fire->GetTransform().SetPosition(engine::Vec3(20, 0, 20));
    auto* dropper = fire->GetComponent<CurrencyDropper>();
    Frames(1);
    // A value of 3 drops three coins that each carry 3, so collecting them all would pay 9.
    dropper->DropCurrency(Currency::COIN, 3.0f);
    std::vector<CollectableCoin*> coins = Coins();
    ASSERT_EQ(coins.size(), 3u);
    for (CollectableCoin* c : coins) {
        EXPECT_FLOAT_EQ(c->Amount, 3.0f);
        engine::Vec3 p = c->GetTransform().Position();
        EXPECT_NEAR(p.y, 1.0f, 1e-5f);
        EXPECT_LE(std::fabs(p.x - 20.0f), 2.0f);
        EXPECT_LE(std::fabs(p.z - 20.0f), 2.0f);
    }
    dropper->DropCurrency(Currency::COIN, 0.0f);
    EXPECT_EQ(Coins().size(), 3u) << "nothing for no value";
}

TEST_F(PickupTest, APickupFliesToThePlayerAndPaysOnArrival) {
    engine::GameObject* made = Make(CollectableTemplates::kCoin);
    auto* coin = made->GetComponent<CollectableCoin>();
    coin->SetAmount(2.5f);
    made->GetTransform().SetPosition(player->GetTransform().Position() +
                                     engine::Vec3(0.5f, 1.0f, 0.0f)); // within reach
    float before = Wallet::GetCurrency(Currency::COIN);
    // Long enough for the touch but not for the arrival, so the coin is checked in flight.
    Frames(10);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), before) << "paid on arrival, not on touch";
    EXPECT_FALSE(coin->m_Collider->Enabled()) << "it cannot be collected twice";
    Frames(60);
    EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), before + 2.5f);
    EXPECT_FALSE(made->ActiveSelf()) << "back in the pool";
    EXPECT_TRUE(coin->m_Collider->Enabled()) << "ready for its next use";

    PlayerLife* life = player->GetComponent<PlayerLife>();
    // Leaves 50 life, the base of the sum below. The pickup adds 0.3 of the maximum, so a maximum
    // of 100 would end at 80.
    life->TakeDamage(50.0f);
    engine::GameObject* heart = Make(CollectableTemplates::kLifePickup);
    heart->GetTransform().SetPosition(player->GetTransform().Position() + engine::Vec3(0.3f, 1.0f, 0.3f));
    Frames(80);
    EXPECT_NEAR(life->Life(), 50.0f + life->MaxLife() * 0.3f, 1e-3f);
}

// Both pickups are drawn spinning at their own speed, faster as they fly to the player and
// back to it for their next use; lying, they keep still in the scene.
TEST_F(PickupTest, APickupSpinsItsLookFasterInFlightAndKeepsStillLying) {
    for (const char* name : {CollectableTemplates::kCoin, CollectableTemplates::kLifePickup}) {
        SCOPED_TRACE(name);
        engine::GameObject* made = Make(name);
        // Eight units off is out of reach, so the pickup lies still for the first readings.
        const engine::Vec3 away = player->GetTransform().Position() + engine::Vec3(8.0f, 1.0f, 0.0f);
        made->GetTransform().SetPosition(away);
        auto* pickup = made->GetComponent<CollectablePickup>();
        ASSERT_NE(pickup->m_Look, nullptr);
        Frames(1);
        const float lying = pickup->m_Look->SpinSpeed();
        EXPECT_GT(lying, 0.0f);
        // Both stamps are taken after the first frame, so placing and starting the pickup do not
        // count as movement.
        const std::uint64_t still = made->GetTransform().ChangeStamp();
        const std::uint64_t lookStill = pickup->m_Look->GetTransform().ChangeStamp();
        Frames(10);
        EXPECT_EQ(made->GetTransform().ChangeStamp(), still);
        EXPECT_EQ(pickup->m_Look->GetTransform().ChangeStamp(), lookStill);

        // Now within reach: 30 frames catch it still flying, and the next 60 take it through
        // arrival and back to the pool.
        made->GetTransform().SetPosition(player->GetTransform().Position() + engine::Vec3(0.3f, 1.0f, 0.0f));
        Frames(30);
        EXPECT_GT(pickup->m_Look->SpinSpeed(), lying + 200.0f) << "spun up in flight";
        Frames(60);
        EXPECT_FALSE(made->ActiveSelf()) << "back in the pool";
        // Compared exactly, since the lying speed has to be put back and not merely approached.
        EXPECT_EQ(pickup->m_Look->SpinSpeed(), lying);
    }
}

TEST_F(PickupTest, TheChestUnlocksItsPrizeOnceThenPaysCoins) {
    // A stage whose clearing unlocks a weapon that starts locked.
    UpgradeDataBase* prize = content.upgrades.fairies;
    ASSERT_NE(prize, nullptr);
    controller->CurrentStage()->m_UpgradeUnlockAfterClear = prize;
    ASSERT_FALSE(prize->IsUnlocked());
    auto* popup = app->ActiveScene().FindObjectOfType<UIRewardChest>(true);
    // The first round unlocks the prize. The second finds it unlocked already and pays 500 coins
    // instead.
    for (int round = 0; round < 2; ++round) {
        engine::GameObject* made = Make(CollectableTemplates::kRewardChest);
        auto* chest = made->GetComponent<RewardChest>();
        // Locked before it is moved onto the player, or the touch could open it straight away.
        chest->LockChest();
        made->GetTransform().SetPosition(player->GetTransform().Position());
        float coins = Wallet::GetCurrency(Currency::COIN);
        Frames(10);
        EXPECT_FALSE(chest->Collected()) << "a locked chest ignores the player on it";
        chest->UnlockChest();
        // No frame runs after the unlocking, so UnlockChest itself has to notice the player
        // already there.
        EXPECT_TRUE(chest->Collected()) << "a player standing on it opens it the moment it unlocks";
        EXPECT_TRUE(assets.gamePaused->Value());
        // The popup comes after a delay, so it gets a little over two seconds.
        Frames(125);
        ASSERT_TRUE(popup->IsShowing());
        if (round == 0) {
            EXPECT_TRUE(prize->IsUnlocked());
            EXPECT_EQ(popup->m_Title->GetText(), "NEW POWER UNLOCKED");
            EXPECT_FALSE(popup->m_GoldGainedTextContainer->ActiveSelf());
        } else {
            EXPECT_EQ(popup->m_Title->GetText(), "REWARD RECEIVED");
            EXPECT_EQ(popup->m_RewardName->GetText(), "GOLD BAR REWARD");
            EXPECT_FLOAT_EQ(Wallet::GetCurrency(Currency::COIN), coins + 500.0f);
            EXPECT_EQ(popup->m_GoldGainedText->GetText(), "500");
        }
        // Hidden again and the chest removed, so that the next round's checks see only its own
        // popup and chest.
        popup->m_Popup->SetActive(false);
        app->Destroy(made);
        Frames(1);
    }
}
