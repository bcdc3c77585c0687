/*
 * Follows patches of fire through decay, hits by water, spreading, the scorch marks they leave and
 * the walkers that lay them. Tests change the tuning in the content first, then start the stage,
 * spawn a trail and step time by frames or seconds. What happened is read from the trail's life,
 * the spawner's list and kill counts, and the object pools. A trail can end by burning out or by
 * being put out, and much of the checking is about keeping those two apart.
 */
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/effects/EffectTemplates.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "support/HazardFixture.h"

using namespace drenchwick;

namespace {

const engine::Vec3 kFar(20.0f, 0.0f, 20.0f); // out of the player's way

class FireTrailTest : public test::HazardTest {
protected:
    void SetUp() override {
        LoadContent();
        MakeEnemiesInert();
        // With these values an untouched trail waits 1 s and then loses 4 life a second, so its 8
        // life is gone 3 s after spawning. The waits in the tests are chosen around that figure. A
        // spawn chance of zero keeps a burnt-out trail from leaving an enemy behind, unless a test
        // raises it.
        EnemyTuning& t = content.enemies["FireTrail"];
        t.life = 8.0f;
        t.trail.delayToDecay = 1.0f;
        t.trail.decayFactor = 4.0f;
        t.trail.spawnChance = 0.0f;
        t.trail.spawns = "Firespire";
    }

    EnemyFireTrail* Trail(const engine::Vec3& at = kFar) {
        return dynamic_cast<EnemyFireTrail*>(Spawn("FireTrail", at));
    }

    std::vector<EffectFloorBurned*> Marks() const { return Active<EffectFloorBurned>(); }

    // A stage whose Flamering walks at 4 units a second laying a patch every `spacing` units.
    void LayingWalkerStage(float spacing, float delayToDecay) {
        // The walker gets its movement back here because SetUp made the enemies inert. The stage
        // is started last, after the tuning is in place, so tests that use this helper must not
        // call StartHazards themselves.
        content.enemies["Flamering"].movement.type = EnemyTuning::Movement::Type::Follow;
        content.enemies["Flamering"].movement.speed = 4.0f;
        content.enemies["Flamering"].trailDropper.spacing = spacing;
        content.enemies["FireTrail"].trail.delayToDecay = delayToDecay;
        StartHazards();
    }

    // Counts by type, since the spawner's list also holds the walkers that lay the patches.
    int TrailsInGame() const {
        int trails = 0;
        for (EnemyBase* e : spawner->EnemiesInGame()) {
            trails += dynamic_cast<EnemyFireTrail*>(e) ? 1 : 0;
        }
        return trails;
    }
};

} // namespace

// Eight hits of 0.25 take 2 life over 3.2 s, well past the delay, yet no decay is added because
// 0.4 s between hits is inside the half-second grace. After the last hit, 1.0 s passes, of which
// 0.5 s is decay: 5 - 4 × 0.5 = 3. The tolerance is one and a half frames of decay. The 3 life
// left needs 0.75 s, so the final second is enough to burn it out.
TEST_F(FireTrailTest, DecaysAfterItsDelayButNeverWithinHalfASecondOfAHit) {
    StartHazards();
    EnemyFireTrail* trail = Trail();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(trail->Life(), 8.0f) << "no decay before its delay";
    // Steady water every 0.4 s: only the hits take life.
    for (int i = 0; i < 8; ++i) {
        trail->TakeDamage(0.25f);
        Seconds(0.4f);
    }
    EXPECT_FLOAT_EQ(trail->Life(), 6.0f);
    trail->TakeDamage(1.0f);
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(trail->Life(), 5.0f) << "still within the grace after the last hit";
    Seconds(0.55f);
    EXPECT_NEAR(trail->Life(), 5.0f - 4.0f * 0.5f, 4.0f / 60.0f * 1.5f) << "decays once the grace is over";

    Pause(true);
    float held = trail->Life();
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(trail->Life(), held) << "a pause holds the decay";
    Pause(false);
    Seconds(1.0f);
    EXPECT_FALSE(InPlay(trail)) << "left alone it burns out";
    EXPECT_EQ(spawner->KillCount(), 0);
    EXPECT_EQ(spawner->FireKillCount(), 0) << "a burn-out is no kill";
}

TEST_F(FireTrailTest, PausedDelayDoesNotCount) {
    StartHazards();
    EnemyFireTrail* trail = Trail();
    // If the paused 3 s counted, the 1 s delay would be long over. Only 0.9 s of running time
    // passes, so the life must be untouched.
    Pause(true);
    Seconds(3.0f);
    Pause(false);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(trail->Life(), 8.0f) << "the delay counts unpaused time only";
}

TEST_F(FireTrailTest, FlamesFollowItsLife) {
    StartHazards();
    EnemyFireTrail* trail = Trail();
    ASSERT_FALSE(trail->m_Fire.empty());
    engine::ParticleSystem* flames = trail->m_Fire.front();
    // The recorded values share their index with the particle systems, so the front of one list
    // belongs to the front of the other. Taking 0.75 of the life leaves a factor of 0.25, applied
    // to the recorded value and not to the current one.
    const ParticleComponents& recorded = trail->m_FireInitialComponents.front();
    EXPECT_FLOAT_EQ(flames->EmissionRate(), recorded.InitialEmissionRate);
    trail->TakeDamage(trail->MaxLife() * 0.75f);
    EXPECT_FLOAT_EQ(flames->EmissionRate(), 0.25f * recorded.InitialEmissionRate);
    EXPECT_FLOAT_EQ(flames->StartSizeMax(), 0.25f * recorded.InitialStartSizeMax);
    EXPECT_FLOAT_EQ(flames->GravityModifier(), 0.25f * recorded.InitialGravityModifier);
    ASSERT_NE(trail->m_SmokeParticle, nullptr);
    EXPECT_EQ(trail->m_SmokeParticle->ParticleCount(), 3) << "a hit puffs three of smoke";
}

// A trail with a sure chance to spread ends one way or another; says what took its place.
class FireTrailSpreadTest : public FireTrailTest {
protected:
    // Runs one ending: putOut kills the trail with damage instead of waiting, atCap crowds the
    // stage first, and spreads says whether a new enemy is expected. The spawn chance is 1, so a
    // missing enemy can't be put down to luck.
    void End(bool putOut, bool atCap, bool spreads) {
        content.enemies["FireTrail"].trail.spawnChance = 1.0f;
        StartHazards();
        const engine::Vec3 away(-30.0f, 0.0f, -30.0f);
        if (atCap) {
            // Fills the stage far from the trail, leaving one place below the cap for the trail
            // itself.
            while (static_cast<int>(spawner->EnemiesInGame().size()) < SpawnController::c_MaxEnemies - 1) {
                Spawn("Firespire", away);
            }
        }
        EnemyFireTrail* trail = Trail(engine::Vec3(12.0f, 0.0f, -9.0f));
        if (atCap) {
            Spawn("Firespire", away); // the last room goes
        }
        std::size_t before = spawner->EnemiesInGame().size();
        if (putOut) {
            trail->TakeDamage(1000.0f);
        } else {
            // One second more than the 3 s an untouched trail lasts.
            Seconds(4.0f);
        }
        ASSERT_FALSE(InPlay(trail));
        EXPECT_EQ(spawner->FireKillCount(), putOut ? 1 : 0) << "only water makes a fire kill";
        EXPECT_EQ(spawner->KillCount(), 0) << "a trail is never an ordinary kill";
        // The count before still includes the trail, hence the minus one. A spread enemy makes up
        // for it and stands last in the list, at the trail's position and not at that of the
        // fillers.
        ASSERT_EQ(spawner->EnemiesInGame().size(), before - 1 + (spreads ? 1 : 0));
        if (spreads) {
            EnemyBase* spread = spawner->EnemiesInGame().back();
            EXPECT_EQ(spread->GetGameObject().Name(), "Firespire");
            EXPECT_FLOAT_EQ(spread->GetTransform().Position().x, 12.0f);
            EXPECT_FLOAT_EQ(spread->GetTransform().Position().z, -9.0f);
        }
    }
};

TEST_F(FireTrailSpreadTest, BurningOutSpawnsItsEnemyWhereItStood) {
    End(false, false, true);
}

TEST_F(FireTrailSpreadTest, PutOutByWaterItNeverSpreads) {
    End(true, false, false);
}

TEST_F(FireTrailSpreadTest, AtTheEnemyCapTheSpreadIsDropped) {
    End(false, true, false);
}

TEST_F(FireTrailTest, ScorchMarkFadesInUnderTheTrailAndAwayOnItsOwn) {
    StartHazards();
    EnemyFireTrail* early = Trail(engine::Vec3(10.0f, 0.0f, 10.0f));
    // No frame has run since this trail was spawned. The mark is laid in a trail's first frame, so
    // one that dies earlier leaves none, and the single mark found below belongs to the second
    // trail.
    early->TakeDamage(1000.0f);
    Frames(2);
    EXPECT_TRUE(Marks().empty()) << "a trail put out in its first frame leaves no mark";

    EnemyFireTrail* trail = Trail();
    Frames(1);
    ASSERT_EQ(Marks().size(), 1u);
    EffectFloorBurned* mark = Marks().front();
    engine::Vec3 at = mark->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, kFar.x);
    EXPECT_FLOAT_EQ(at.y, 0.01f);
    // Seven frames in all are about 0.12 s. A fade of one to two seconds has then reached roughly
    // 0.06 to 0.12, above zero and under the limit of 0.2.
    Frames(6);
    float partly = mark->Amount();
    EXPECT_GT(partly, 0.0f);
    EXPECT_LT(partly, 0.2f) << "it fades in over one to two seconds";
    trail->TakeDamage(1000.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(mark->Amount(), partly) << "a trail put out meanwhile leaves it partly burned";
    EXPECT_FLOAT_EQ(mark->Material->GetFloat(EffectFloorBurned::c_Alpha), partly);

    // It fades on its own clock after its delay, and goes back to the pool at zero.
    Seconds(mark->m_DelayToDecay + 0.5f);
    EXPECT_LT(mark->Amount(), partly);
    // Dividing the amount by the decay factor gives the time of the whole fade, so this wait is
    // long enough even without the part that has already gone by.
    Seconds(partly / mark->m_DecayFactor + 0.1f);
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount(EffectTemplates::kBurnedFloor), 1);
}

TEST_F(FireTrailTest, ScorchMarkReachesFullStrengthUnderALiveTrail) {
    // The long delay keeps decay out of the way, and 2.1 s is just more than the longest fade-in
    // of two seconds.
    content.enemies["FireTrail"].trail.delayToDecay = 100.0f;
    StartHazards();
    Trail();
    Seconds(2.1f);
    ASSERT_EQ(Marks().size(), 1u);
    EXPECT_FLOAT_EQ(Marks().front()->Amount(), 1.0f);
    Marks().front()->ChangeAlpha(0.0f);
    EXPECT_TRUE(Marks().empty()) << "alpha zero sends it back to the pool at once";
}

TEST_F(FireTrailTest, WalkingEnemiesLayTrailsBehindThem) {
    LayingWalkerStage(2.0f, 100.0f);
    Spawn("Flamering", engine::Vec3(0.0f, 0.0f, 14.0f)); // walks toward the player
    // At 4 units a second the walker covers 8.8 units, which is four full spacings of 2. The long
    // delay keeps all four patches burning while they are counted.
    Seconds(2.2f);
    const int trails = TrailsInGame();
    EXPECT_EQ(trails, 4) << "one patch every two units of its walk";
    Pause(true);
    Seconds(2.0f);
    EXPECT_EQ(static_cast<int>(spawner->EnemiesInGame().size()), 1 + trails) << "none while paused";
}

// Patches burn long after their walker has moved on: the pool made ahead for the stage's
// walkers holds every patch one lays while its first still burn, so none is built in play.
TEST_F(FireTrailTest, PatchesMadeAheadHoldAWalkersWholeBurningTrail) {
    LayingWalkerStage(1.0f, 10.0f);
    ASSERT_GT(ObjectPoolingSystem::ReservedCount("FireTrail"), 0) << "the stage's walkers lay patches";
    Spawn("Flamering", engine::Vec3(0.0f, 0.0f, 14.0f)); // walks toward the player
    // Three seconds at 4 units a second make 12 units, so up to about twelve patches; asking for
    // ten leaves some slack. Each lasts at least its 10 s delay, so none can go back to the pool
    // and be used again during the walk.
    Seconds(3.0f);
    const int trails = TrailsInGame();
    EXPECT_GE(trails, 10) << "a patch every unit of its walk, all still burning";
    EXPECT_GT(ObjectPoolingSystem::ReservedCount("FireTrail"), 0) << "each one came from the reserve";
}

TEST_F(FireTrailTest, TheHosePutsOutATrailInItsReachAsAFireKill) {
    StartScene();
    PressPlay(); // the run hands out the hose
    Player* firefighter = app->ActiveScene().FindObjectOfType<Player>();
    EnemyFireTrail* trail = Trail(firefighter->GetTransform().Position() + engine::Vec3(0.0f, 0.0f, 2.5f));
    // An untouched trail would also be gone by about now, so its absence alone proves little. The
    // fire kill is what shows that the water did it, as a burn-out counts for none.
    Seconds(3.0f);
    EXPECT_FALSE(InPlay(trail));
    EXPECT_EQ(spawner->FireKillCount(), 1);
}
