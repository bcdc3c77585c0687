/*
 * Calls the collision handlers of an EnemyDamage by hand and counts frames to see when, and how
 * hard, a touching player is hurt. MakeFire builds the component around the shared pause flag and
 * damage bonus, Touch begins or ends a contact, and Frames lets time pass. With the bonus at 1.5 a
 * fire of damage 10 costs 15 life, so the life left tells how many hits have landed.
 */
#include "engine/di/DiContainer.h"
#include "engine/physics/Collision.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyDamage.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {

class ContactDamageTest : public test::GameTest {
protected:
    void SetUp() override {
        paused = app->Resources().Asset<BoolVariable>("Paused");
        bonus = app->Resources().Asset<FloatVariable>("DamageBonus");
        bonus->SetValue(1.5f);
        engine::GameObject* p = app->ActiveScene().CreateGameObject("Player");
        player = p->AddComponent<Player>();
        life = p->AddComponent<PlayerLife>();
        // Far more than any test here takes away, which is 30 at most, so the player outlives them
        // all.
        life->m_MaxLife = 1000.0f;
        child = app->ActiveScene().CreateGameObject("Hose", &p->GetTransform());
        app->ActiveScene().Container().BindInstance<Player>(player);
    }

    EnemyDamage* MakeFire(float damage, float interval) {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Fire");
        // Kept inactive until the fields are set and the dependencies injected, so nothing that
        // runs on activation meets a half-built component.
        o->SetActive(false);
        auto* d = o->AddComponent<EnemyDamage>();
        d->m_Damage = damage;
        d->m_DamageInterval = interval;
        d->m_GamePaused = paused;
        d->m_DamageBonus = bonus;
        d->Inject(app->ActiveScene().Container());
        o->SetActive(true);
        return d;
    }

    // Only the touched object is filled in, so the handlers can be tested without colliders: a
    // contact lasts from the begin call to the end call, wherever the objects stand.
    void Touch(EnemyDamage* d, engine::GameObject* other, bool begin) {
        engine::Collision c;
        c.gameObject = other;
        begin ? d->OnCollisionEnter(c) : d->OnCollisionExit(c);
    }

    BoolVariable* paused = nullptr;
    FloatVariable* bonus = nullptr;
    Player* player = nullptr;
    PlayerLife* life = nullptr;
    engine::GameObject* child = nullptr;
};

} // namespace

TEST_F(ContactDamageTest, LastingContactHurtsOncePerIntervalScaledByTheBonus) {
    EnemyDamage* fire = MakeFire(10.0f, 1.0f);
    Frames(1);
    Touch(fire, &player->GetGameObject(), true);
    Frames(59); // the first interval since the first frame
    EXPECT_FLOAT_EQ(life->Life(), 1000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(life->Life(), 985.0f);
    Frames(61); // one second of sixtieths, give or take the rounding of their sum
    EXPECT_FLOAT_EQ(life->Life(), 970.0f);
}

TEST_F(ContactDamageTest, TouchingAgainWithinTheIntervalWaitsForIt) {
    EnemyDamage* fire = MakeFire(10.0f, 1.0f);
    Frames(70);
    Touch(fire, &player->GetGameObject(), true);
    Frames(1);
    EXPECT_FLOAT_EQ(life->Life(), 985.0f) << "after a quiet spell the first frame of contact hurts";
    Touch(fire, &player->GetGameObject(), false);
    Frames(10);
    Touch(fire, &player->GetGameObject(), true);
    // Ten frames apart and thirty touching make 40 since the hit, short of the interval's 60; the
    // 25 that follow bring it to 65, so exactly one more hit lands.
    Frames(30);
    EXPECT_FLOAT_EQ(life->Life(), 985.0f);
    Frames(25);
    EXPECT_FLOAT_EQ(life->Life(), 970.0f);
}

TEST_F(ContactDamageTest, PauseStopsTheTimerAndSeveralFiresAddUp) {
    EnemyDamage* a = MakeFire(10.0f, 1.0f);
    EnemyDamage* b = MakeFire(4.0f, 0.5f);
    Frames(1);
    Touch(a, &player->GetGameObject(), true);
    Touch(b, &player->GetGameObject(), true);
    paused->SetValue(true);
    // Two full intervals of the first fire and four of the second, none of which may count.
    Frames(120);
    EXPECT_FLOAT_EQ(life->Life(), 1000.0f);
    paused->SetValue(false);
    // In one unpaused second the first fire hits once for 15 and the second twice for 4 * 1.5 = 6,
    // leaving 973.
    Frames(60);
    EXPECT_FLOAT_EQ(life->Life(), 1000.0f - 15.0f - 2 * 6.0f);
}

TEST_F(ContactDamageTest, AChildOfThePlayerIsNotThePlayer) {
    EnemyDamage* fire = MakeFire(10.0f, 1.0f);
    // More than one interval passes first, so a touch by the player itself would hurt on the next
    // frame.
    Frames(61);
    Touch(fire, child, true);
    Frames(60);
    EXPECT_FLOAT_EQ(life->Life(), 1000.0f);
}
