/*
 * Checks the list of enemies a weapon can target: who is let in, when they leave and in what order
 * they stand. Enemies are added by hand to a tracker at the origin, so their coordinates give
 * their distances directly. The last test puts an auto aim on the same object and steps a frame
 * after each change so that it can choose again from that list.
 */
#include "game/weapons/WeaponTarget.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTargetPriority.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;

namespace {

struct Dummy : EnemyBase {};

class WeaponTargetTest : public test::GameTest {
protected:
    void SetUp() override {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Tracker");
        tracker = o->AddComponent<WeaponTarget>();
        Frames(1);
    }
    // Position, life and priority are set while the object is inactive, so they are ready when the
    // enemy is enabled.
    EnemyBase* Enemy(engine::Vec3 at, int priority) {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Enemy");
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        auto* e = o->AddComponent<Dummy>();
        e->m_MaxLife = 10.0f;
        o->AddComponent<WeaponTargetPriority>()->m_Priority = priority;
        o->SetActive(true);
        return e;
    }
    WeaponTarget* tracker = nullptr;
};

} // namespace

TEST_F(WeaponTargetTest, AdmissionIsOnceAndNeverForTheDead) {
    EnemyBase* a = Enemy({1, 0, 0}, 1);
    EnemyBase* dead = Enemy({2, 0, 0}, 1);
    // 100 damage against 10 life kills it before it is offered to the tracker, which must then
    // refuse it.
    dead->TakeDamage(100.0f);
    int admitted = 0;
    tracker->OnAddEnemy.Add(this, 0, [&](EnemyBase*) { ++admitted; });
    tracker->AddEnemy(a);
    tracker->AddEnemy(a);
    tracker->AddEnemy(dead);
    EXPECT_EQ(admitted, 1);
    EXPECT_EQ(tracker->EnemiesInRange().size(), 1u);
}

TEST_F(WeaponTargetTest, ADeadEnemyLeavesBeforeItsDeathEventReturns) {
    EnemyBase* a = Enemy({1, 0, 0}, 1);
    tracker->AddEnemy(a);
    bool goneDuringDeath = false;
    // The lambda runs inside TakeDamage, so it records what a listener to the death sees at that
    // moment and not the state afterwards.
    a->OnDead.Add(this, 0, [&](EnemyBase*) { goneDuringDeath = !tracker->IsEnemyInRange(a); });
    a->TakeDamage(100.0f);
    EXPECT_TRUE(goneDuringDeath);
    EXPECT_FALSE(tracker->HasAnyEnemyInRange());
}

TEST_F(WeaponTargetTest, OrdersByModeStablyAndForgetsOnDeactivation) {
    EnemyBase* far1 = Enemy({6, 0, 0}, 2);
    EnemyBase* near5 = Enemy({4, 0, 0}, 1);
    EnemyBase* same = Enemy({0, 0, 6}, 2);
    struct Case {
        WeaponTarget::TargetPriority mode;
        std::vector<EnemyBase*> order;
    };
    // The distances are 6, 4 and 6 and the priorities 2, 1 and 2. In the last mode far1 and same
    // tie at 3, so far1 stays ahead because it was added first.
    const Case cases[] = {
        {WeaponTarget::TargetPriority::NONE, {far1, near5, same}},
        {WeaponTarget::TargetPriority::DISTANCE, {near5, far1, same}}, // equal distances keep their order
        {WeaponTarget::TargetPriority::PRIORITY, {near5, far1, same}}, // smallest number first
        {WeaponTarget::TargetPriority::DISTANCE_PRIORITY, {far1, same, near5}}, // 6/2 = 3 before 4/1
    };
    for (const Case& c : cases) {
        tracker->m_TargetPriority = c.mode;
        // Switching the tracker off and on empties it, so each mode sorts the same three enemies
        // from the start.
        tracker->GetGameObject().SetActive(false);
        tracker->GetGameObject().SetActive(true);
        EXPECT_TRUE(tracker->EnemiesInRange().empty()) << "reactivation starts empty";
        for (EnemyBase* e : {far1, near5, same}) {
            tracker->AddEnemy(e);
        }
        EXPECT_EQ(tracker->EnemiesInRange(), c.order) << static_cast<int>(c.mode);
    }
}

TEST_F(WeaponTargetTest, LockedAimSwitchesOnlyForAStrictlyHigherPriority) {
    tracker->m_TargetPriority = WeaponTarget::TargetPriority::DISTANCE;
    auto* aim = tracker->GetGameObject().AddComponent<WeaponAutoAim>();
    aim->m_LockTarget = true;
    Frames(1);
    EnemyBase* first = Enemy({5, 0, 0}, 2);
    tracker->AddEnemy(first);
    Frames(1);
    EXPECT_EQ(aim->EnemyTarget(), first);
    EnemyBase* nearerSame = Enemy({1, 0, 0}, 2);
    tracker->AddEnemy(nearerSame);
    Frames(1);
    EXPECT_EQ(aim->EnemyTarget(), first) << "equal priority: it keeps its enemy";
    // The lock gives way to the larger number, 3 over 2, although the PRIORITY order above puts
    // the smallest first. Being nearer was not enough for the enemy before it.
    EnemyBase* important = Enemy({0.5f, 0, 0}, 3);
    tracker->AddEnemy(important);
    Frames(1);
    EXPECT_EQ(aim->EnemyTarget(), important);
    tracker->RemoveEnemy(important);
    Frames(1);
    // The aim does not go back to the enemy it held earlier: nearerSame is 1 unit away and first
    // is 5.
    EXPECT_EQ(aim->EnemyTarget(), nearerSame) << "its enemy left: the first of the order";
}
