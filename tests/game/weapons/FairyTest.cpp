/*
 * Checks a weapon that keeps fairies on a ring around itself, and the fairies' cycle of resting,
 * chasing an enemy and striking it. SetUp builds the data assets, templates and weapon by hand;
 * Level then adds an upgrade, which the weapon answers by laying out its fairies, and Enemy places
 * a target in the tracker. As frames run, rested fairies take enemies that no other fairy chases
 * and drop Strike objects near them, which the tests collect through StrikeProbe. The weapon and
 * its fairies share one pause variable and one upgrade asset, so a change to either reaches them
 * all.
 */
#include "engine/physics/SphereCollider.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponOceanFairyFixed.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"
#include "support/GameTestFixture.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace drenchwick;

namespace {

// Marks a strike the fairies dropped, where and when (a parked one is dropped by its activation).
struct StrikeProbe : engine::Component {
    float at = 0.0f;
    void OnEnable() override { at = Time().Time(); }
};

// The weapon and its fairies, built by hand; enemies join its tracker directly.
class FairyTest : public test::GameTest {
protected:
    using Item = UpgradeDataWeaponOceanFairyFixed::UpgradeItem;

    void SetUp() override {
        paused = app->Resources().Asset<BoolVariable>("Paused");
        upgrade = app->Resources().Asset<UpgradeDataWeaponOceanFairyFixed>("Fairies");
        // fairies, attack interval, damage, cooldown, time attacking
        upgrade->m_Levels = {Item{{}, 0, 0.5f, 0.0f, 0.5f, 4.0f}}; // each test adds the levels it takes
        bonus = app->Resources().Asset<UpgradeDataPermanentPassive>("Projectiles");
        bonus->m_Levels.resize(2);
        // Level 0 grants nothing; the value of level 1 is left to the test that buys it.
        bonus->m_Levels[0].m_Value = 0.0f;
        app->Resources().RegisterTemplate("Strike", [](engine::Scene& s) {
            engine::GameObject* o = s.CreateGameObject("Strike");
            o->AddComponent<StrikeProbe>();
            return o;
        });
        app->Resources().RegisterTemplate("Fairy", [this](engine::Scene& s) {
            engine::GameObject* o = s.CreateGameObject("Fairy");
            auto* f = o->AddComponent<OceanFairyFixed>();
            f->m_GamePaused = paused;
            f->m_FairyAttack = s.App().Resources().LoadTemplate("Strike");
            f->m_WeaponUpgrade = upgrade;
            // The test of short cooldowns uses values on both sides of this one: 0.5 leads
            // straight to the next enemy, 2.0 to a rest.
            f->m_MinCooldown = 1.0f;
            return o;
        });
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Fairies");
        // Away from the origin, so that a ring laid out around the world's centre instead of the
        // weapon would be noticed.
        o->GetTransform().SetPosition(engine::Vec3(2.0f, 1.5f, -1.0f));
        o->AddComponent<engine::SphereCollider>(7.0f)->SetTrigger(true);
        tracker = o->AddComponent<WeaponTarget>();
        weapon = o->AddComponent<WeaponOceanFairyFixed>();
        weapon->m_GamePaused = paused;
        weapon->m_FairyTemplate = app->Resources().LoadTemplate("Fairy");
        weapon->m_WeaponUpgrade = upgrade;
        weapon->m_ProjectileBonusPermanent = bonus;
        Frames(1);
    }

    // Appends a level and steps onto it, so repeated calls climb one level at a time. Item takes
    // its values in another order than these parameters: interval and damage come before cooldown.
    void Level(int fairies, float cooldown, float interval = 0.5f, float timeAttacking = 4.0f) {
        upgrade->m_Levels.push_back(Item{{}, fairies, interval, 10.0f, cooldown, timeAttacking});
        upgrade->Upgrade();
    }

    EnemyBase* Enemy(const engine::Vec3& at, int priority = 1) {
        engine::GameObject* o = app->ActiveScene().CreateGameObject("Enemy");
        // Kept inactive until life and priority are set, so activation already finds them. With
        // 1e6 life against strikes of 10 damage, an enemy dies only when a test deals the blow
        // itself.
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        auto* e = o->AddComponent<EnemyBase>();
        e->m_MaxLife = 1e6f;
        o->AddComponent<WeaponTargetPriority>()->m_Priority = priority;
        o->SetActive(true);
        tracker->AddEnemy(e);
        return e;
    }

    // Finds active probes only. The Strike template carries nothing but the probe, so the strikes
    // add up over a test.
    std::vector<StrikeProbe*> Strikes() {
        std::vector<StrikeProbe*> found;
        app->ActiveScene().FindObjectsOfType(found);
        return found;
    }

    OceanFairyFixed* Fairy(int i) { return weapon->m_Fairies.at(static_cast<std::size_t>(i)); }

    BoolVariable* paused = nullptr;
    UpgradeDataWeaponOceanFairyFixed* upgrade = nullptr;
    UpgradeDataPermanentPassive* bonus = nullptr;
    WeaponTarget* tracker = nullptr;
    WeaponOceanFairyFixed* weapon = nullptr;
};

} // namespace

TEST_F(FairyTest, FairiesRestEvenlyOnARingThatEveryLevelLaysOutAfresh) {
    EXPECT_TRUE(weapon->m_Fairies.empty()) << "no fairy before the first level";
    Level(3, 5.0f);
    ASSERT_EQ(weapon->m_Fairies.size(), 3u);
    const engine::Vec3 centre = weapon->GetTransform().Position();
    for (int i = 0; i < 3; ++i) {
        // Three fairies stand 360 / 3 = 120 degrees apart, one unit out, with the first along +z.
        // For i = 1 the offset is (0.87, 0, -0.5). No frame has run since Level, so new fairies
        // must be placed at once.
        const float yaw = glm::radians(120.0f * static_cast<float>(i));
        const engine::Vec3 expected = centre + engine::Vec3(std::sin(yaw), 0.0f, std::cos(yaw));
        EXPECT_NEAR(glm::distance(Fairy(i)->GetTransform().Position(), expected), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::distance(Fairy(i)->RestingPosition(), expected), 0.0f, 1e-4f) << i;
    }
    // A bought extra projectile adds a fairy (1.9 counts as 1), and all four are laid out again.
    bonus->m_Levels[1].m_Value = 1.9f;
    // Raising the bonus is not enough in itself here: the extra fairy is looked for after the next
    // Level, as 3 + 1 = 4.
    bonus->SetLevel(1);
    OceanFairyFixed* first = Fairy(0);
    Level(3, 5.0f);
    ASSERT_EQ(weapon->m_Fairies.size(), 4u);
    EXPECT_EQ(Fairy(0), first) << "the fairies already out are kept";
    for (int i = 0; i < 4; ++i) {
        const float yaw = glm::radians(90.0f * static_cast<float>(i));
        EXPECT_NEAR(glm::distance(Fairy(i)->RestingPosition(),
                                  centre + engine::Vec3(std::sin(yaw), 0, std::cos(yaw))),
                    0.0f, 1e-4f)
            << i;
    }
}

TEST_F(FairyTest, TwoFairiesNeverChaseOneEnemyWhileAnotherIsFree) {
    Level(2, 0.5f);
    EnemyBase* only = Enemy(engine::Vec3(4.0f, 0.0f, 0.0f));
    // The 0.5 s cooldown takes 30 frames, which leaves ten to spare. The chase may last 4 s, so
    // the chaser still holds its enemy through the 60 frames below.
    Frames(40); // both have rested their cooldown
    const bool firstChases = Fairy(0)->Target() == only;
    // Which fairy gets the enemy is left open; comparing the two answers for inequality demands
    // exactly one.
    EXPECT_NE(firstChases, Fairy(1)->Target() == only) << "exactly one of them chases it";
    OceanFairyFixed* idle = firstChases ? Fairy(1) : Fairy(0);
    EXPECT_EQ(idle->Target(), nullptr);
    Frames(60);
    EXPECT_EQ(idle->Target(), nullptr) << "the other keeps resting";
    EXPECT_LT(glm::distance(idle->GetTransform().Position(), idle->RestingPosition()), 0.05f);

    EnemyBase* second = Enemy(engine::Vec3(-4.0f, 0.0f, 2.0f));
    // One frame is enough, because a fairy that found no free enemy does not begin its cooldown
    // again.
    Frames(1);
    EXPECT_EQ(idle->Target(), second) << "a free enemy goes to the free fairy";
}

TEST_F(FairyTest, OnlyTheHighestPriorityIsDrawnAndEachOfThoseAboutEquallyOften) {
    Level(1, 100.0f); // the fairy stays at rest: the draw is the weapon's alone
    EnemyBase* low = Enemy(engine::Vec3(1, 0, 0), 1);
    EnemyBase* a = Enemy(engine::Vec3(2, 0, 0), 3);
    EnemyBase* b = Enemy(engine::Vec3(3, 0, 0), 3);
    std::map<EnemyBase*, int> drawn;
    // Drawing does not claim an enemy, so the same two stay available throughout. Each should come
    // up about 300 times; 240 is roughly five standard deviations below that, so chance alone
    // hardly ever fails the test.
    for (int i = 0; i < 600; ++i) {
        ++drawn[weapon->GetAvailableTarget()];
    }
    EXPECT_EQ(drawn.count(low), 0u);
    // The sum also rules out draws that returned no enemy.
    EXPECT_EQ(drawn[a] + drawn[b], 600);
    EXPECT_GT(drawn[a], 240);
    EXPECT_GT(drawn[b], 240);

    Fairy(0)->SetTarget(a);
    // Repeated because a wrong draw between two enemies would still give the right one half of the
    // time.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(weapon->GetAvailableTarget(), b) << "an enemy already chased is no candidate";
    }
    Fairy(0)->SetTarget(b);
    EXPECT_EQ(weapon->GetAvailableTarget(), a) << "a new target frees the old one";
}

TEST_F(FairyTest, StrikesOnlyWithinOneUnitAndNoSoonerThanItsInterval) {
    Level(1, 0.1f, 0.02f); // the interval works out below its floor of 0.1 s
    EnemyBase* runner = Enemy(engine::Vec3(6.0f, 0.0f, 0.0f));
    // The 0.1 s cooldown is six frames, so the fairy has just set off and is still several units
    // away.
    Frames(8);
    ASSERT_EQ(Fairy(0)->Target(), runner);
    // Fleeing at 10 units a second, it stays out of reach of the smoothed flight.
    for (int i = 0; i < 60; ++i) {
        runner->GetTransform().SetPosition(runner->GetTransform().Position() +
                                           engine::Vec3(10.0f / 60.0f, 0, 0));
        Frames(1);
    }
    EXPECT_TRUE(Strikes().empty());
    // It stops: the fairy catches up and strikes on its interval, each strike on the enemy.
    while (Strikes().empty() && app->Time().Time() < 10.0f) {
        Frames(1);
    }
    Frames(60);
    std::vector<StrikeProbe*> strikes = Strikes();
    // One second at 0.1 s apart gives about ten strikes; eight leaves room for intervals that
    // round up to a seventh frame.
    EXPECT_GE(strikes.size(), 8u);
    std::vector<float> times;
    for (StrikeProbe* s : strikes) {
        times.push_back(s->at);
        // The enemy has stood still since before the first strike, so its present position holds
        // for the earlier ones too.
        EXPECT_NEAR(glm::distance(s->GetTransform().Position(), runner->GetTransform().Position()), 0.0f,
                    1e-4f);
    }
    // Gaps are taken between neighbours in time, so the order in which the scene lists the strikes
    // must not matter.
    std::sort(times.begin(), times.end());
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.1f - 1e-4f);
    }
}

TEST_F(FairyTest, AChaseEndsAfterItsTimeAndALaterDeathLeavesTheFairyAlone) {
    Level(1, 2.0f, 0.5f, 1.0f);
    EnemyBase* e = Enemy(engine::Vec3(3.0f, 0.0f, 0.0f));
    Frames(125); // rested 2 s
    ASSERT_EQ(Fairy(0)->Target(), e);
    const float began = Fairy(0)->StartAttackTime;
    while (Fairy(0)->Target()) {
        Frames(1);
    }
    // The tolerance is slightly more than one frame of 0.0167 s, as the chase can only end on a
    // frame.
    EXPECT_NEAR(app->Time().Time() - began, 1.0f, 0.02f) << "let go after its attacking time";
    // Letting go must also remove the death handler, or the blow below would still reach a fairy
    // that is resting.
    EXPECT_FALSE(e->OnDead.Contains(Fairy(0), &OceanFairyFixed::HandleTargetDied));
    e->TakeDamage(1e9f);
    Frames(10);
    EXPECT_EQ(Fairy(0)->Target(), nullptr) << "it rests out its cooldown";
}

TEST_F(FairyTest, AShortCooldownGoesStraightForTheNextFreeEnemyWhenTheTargetDies) {
    struct Case {
        float cooldown;
        int enemies;
        bool retargets;
    };
    for (Case c : {Case{0.5f, 2, true}, Case{0.5f, 1, false}, Case{2.0f, 2, false}}) {
        SCOPED_TRACE(c.cooldown);
        SCOPED_TRACE(c.enemies);
        Level(1, c.cooldown);
        std::vector<EnemyBase*> enemies;
        for (int i = 0; i < c.enemies; ++i) {
            enemies.push_back(Enemy(engine::Vec3(3.0f + i, 0.0f, 0.0f)));
        }
        // Long enough for the longest cooldown (2 s, 120 frames), yet with 0.5 s the chase is only
        // about 1.6 s old and well within its 4 s.
        Frames(125);
        EnemyBase* chased = Fairy(0)->Target();
        ASSERT_NE(chased, nullptr);
        chased->TakeDamage(1e9f);
        // Read without a frame in between: the next target must be picked while the death is being
        // handled.
        EnemyBase* next = Fairy(0)->Target();
        if (c.retargets) {
            EXPECT_NE(next, nullptr);
            EXPECT_NE(next, chased);
        } else {
            EXPECT_EQ(next, nullptr);
        }
        // Empties the field, since the one fairy and the tracker carry over and the next case must
        // meet only its own enemies.
        for (EnemyBase* e : enemies) {
            e->TakeDamage(1e9f);
        }
        Frames(1);
    }
}

TEST_F(FairyTest, WhileThePauseLastsFairiesNeitherMoveNorCountNorStrike) {
    Level(2, 0.5f, 0.2f);
    EnemyBase* e = Enemy(engine::Vec3(0.0f, 0.0f, 3.0f));
    Frames(90);
    OceanFairyFixed* chaser = Fairy(0)->Target() ? Fairy(0) : Fairy(1);
    OceanFairyFixed* rester = chaser == Fairy(0) ? Fairy(1) : Fairy(0);
    ASSERT_EQ(chaser->Target(), e);
    // A value inside the 0.5 s cooldown, so that any counting during the pause would show.
    rester->m_CounterCooldown = 0.3f;
    paused->SetValue(true);
    const std::size_t strikes = Strikes().size();
    const engine::Vec3 at = chaser->GetTransform().Position();
    const float cooldown = rester->m_CounterCooldown;
    const float attack = chaser->m_CounterAttackTime;
    // The chased enemy moves away and a free one appears, giving both fairies a reason to act
    // during the pause.
    e->GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, -3.0f));
    Enemy(engine::Vec3(-3.0f, 0.0f, 0.0f));
    Frames(120);
    EXPECT_EQ(Strikes().size(), strikes);
    EXPECT_EQ(chaser->GetTransform().Position(), at);
    EXPECT_EQ(rester->m_CounterCooldown, cooldown);
    EXPECT_EQ(rester->Target(), nullptr);
    EXPECT_EQ(chaser->m_CounterAttackTime, attack);
    paused->SetValue(false);
    // One second covers what can remain of the rester's cooldown and the chaser's flight to the
    // enemy's new place.
    Frames(60);
    EXPECT_GT(Strikes().size(), strikes);
    EXPECT_NE(rester->Target(), nullptr);
}
