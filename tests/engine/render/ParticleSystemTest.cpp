/*
 * Checks how a particle system emits, ages, moves and removes its particles as frames tick, and
 * how its playing state relates to them. Steady gives a fixed lifetime, so counts can be worked
 * out from rate and time; several tests set the rate to zero so that Emit is the one source. Stop
 * ends emission and lets live particles run out, while Clear removes them at once. A system with
 * nothing left to do pauses its steps until Play or Emit wakes it.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// A steady emitter whose particles all live exactly `lifetime` seconds.
ParticleSettings Steady(float rate, float lifetime) {
    ParticleSettings s;
    s.emissionRate = rate;
    // Equal bounds take the randomness out of the lifetime; without that, the times by which
    // particles must be gone could not be worked out.
    s.startLifetimeMin = s.startLifetimeMax = lifetime;
    s.startSpeedMin = s.startSpeedMax = 1.0f;
    s.shapeRadius = 0.5f;
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // playOnAwake acts as soon as the component is added, so it must be set in s before this call.
    ParticleSystem* Make(const ParticleSettings& s, const char* name = "fx", Transform* parent = nullptr) {
        return app.ActiveScene().CreateGameObject(name, parent)->AddComponent<ParticleSystem>(s);
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            app.Tick(dt);
        }
    }
    Application app;
};

} // namespace

TEST_F(ParticleSystemTest, CountRisesWithEmissionAndFallsAsParticlesDie) {
    const float rate = 10.0f;
    const float dt = 0.125f;
    ParticleSystem* ps = Make(Steady(rate, 1.0f));
    EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
    EXPECT_EQ(ps->ParticleCount(), 0);

    // 10 a second is 1.25 a frame, so the fraction has to carry over: running totals of 1.25, 2.5,
    // 3.75 and 5 give 5 particles, where rounding each frame down would give 4. None has reached
    // its 1 s lifetime yet.
    Run(4, dt); // half a second
    EXPECT_EQ(ps->ParticleCount(), static_cast<int>(std::floor(rate * 4 * dt)));
    int before = ps->ParticleCount();
    Run(2, dt);
    EXPECT_GT(ps->ParticleCount(), before);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    int atStop = ps->ParticleCount();
    Run(1, dt);
    EXPECT_LE(ps->ParticleCount(), atStop) << "nothing new after Stop";
    EXPECT_GT(ps->ParticleCount(), 0) << "live particles fade out on their own";
    // Emission stopped at 0.75 s, so the last particle is gone by 1.75 s; this run ends at 1.875
    // s.
    Run(8, dt); // past every lifetime
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitGivesExactlyThatManyUpToTheCapacity) {
    ParticleSettings s = Steady(0.0f, 2.0f);
    s.playOnAwake = false;
    s.maxParticles = 5;
    ParticleSystem* ps = Make(s);
    ps->Emit(3);
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_FALSE(ps->IsPlaying()) << "Emit works without playing";
    // Two places are left, so 2 of these 10 are made and the rest are dropped.
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDurationAndStopsPlayingWhenEmpty) {
    ParticleSettings s = Steady(8.0f, 0.5f);
    s.looping = false;
    s.duration = 0.5f;
    ParticleSystem* ps = Make(s);
    // 8 a second for 0.5 s makes 4 particles, and none has lived out its 0.5 s when they are
    // counted.
    Run(4, 0.125f);
    int emitted = ps->ParticleCount();
    EXPECT_EQ(emitted, static_cast<int>(s.emissionRate * s.duration));
    // A one-shot still counts as playing while its particles live, though emission is over. After
    // an explicit Stop, IsPlaying is false at once even with particles left.
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    Run(4, 0.125f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFallWithGravityInWorldSpace) {
    ParticleSettings s = Steady(0.0f, 10.0f);
    // With no start speed and no radius the particle begins exactly at the emitter and moves by
    // gravity alone. Its 10 s lifetime outlasts the run.
    s.startSpeedMin = s.startSpeedMax = 0.0f;
    s.shapeRadius = 0.0f;
    s.gravityModifier = 2.0f;
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    ps->GetTransform().SetPosition(Vec3(3, 5, 0));
    ps->Emit(1);
    ps->GetTransform().SetPosition(Vec3(-100, 0, 0)); // the emitter moves away; its particle stays
    const int frames = 10;
    const float dt = 0.1f;
    Run(frames, dt);
    const Particle& p = ps->Particles()[0];
    // -9.81 * 2 over 1 s gives -19.62. The velocity builds up over ten frames, hence the tolerance
    // for rounding.
    EXPECT_NEAR(p.velocity.y, -9.81f * s.gravityModifier * frames * dt, 1e-3f);
    EXPECT_NEAR(p.position.x, 3.0f, 1e-5f);
    EXPECT_LT(p.position.y, 5.0f);

    ps->SetGravityModifier(0.0f);
    // Copied before the frame runs, to compare with the live value afterwards. The new modifier
    // must reach a particle already in flight, which then keeps its velocity.
    Vec3 v = p.velocity;
    Run(1, dt);
    EXPECT_EQ(ps->Particles()[0].velocity, v);
}

TEST_F(ParticleSystemTest, StartValuesStayWithinTheirRanges) {
    ParticleSettings s = Steady(0.0f, 1.0f);
    s.playOnAwake = false;
    s.startLifetimeMin = 1.0f;
    s.startLifetimeMax = 2.0f;
    s.startSpeedMin = 3.0f;
    s.startSpeedMax = 4.0f;
    s.shapeRadius = 0.5f;
    ParticleSystem* ps = Make(s);
    ps->SetStartSize(0.2f, 0.4f);
    ps->GetTransform().SetPosition(Vec3(1, 2, 3));
    ps->Emit(50);
    // No frame runs between Emit and this loop, so these are still the start values, and the
    // distance is measured from the emitter's position.
    for (const Particle& p : ps->Particles()) {
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.4f);
        EXPECT_GE(p.lifetime, 1.0f);
        EXPECT_LE(p.lifetime, 2.0f);
        float speed = std::sqrt(SqrLength(p.velocity));
        // Speed is worked back from the velocity vector, so it gets a margin for rounding; size
        // and lifetime are compared as stored.
        EXPECT_GE(speed, 3.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        EXPECT_LE(std::sqrt(SqrLength(p.position - Vec3(1, 2, 3))), 0.5f + 1e-5f);
    }
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheSystemsBelow) {
    ParticleSettings s = Steady(10.0f, 5.0f);
    s.playOnAwake = false;
    ParticleSystem* parent = Make(s, "parent");
    ParticleSystem* child = Make(s, "child", &parent->GetTransform());
    ParticleSystem* grandchild = Make(s, "grandchild", &child->GetTransform());
    ParticleSystem* hidden = Make(s, "hidden", &parent->GetTransform());
    hidden->GetGameObject().SetActive(false);

    parent->Play(false);
    EXPECT_TRUE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    // The parent is already playing, yet the call must still pass on to the systems below it.
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    EXPECT_TRUE(grandchild->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying()) << "an inactive child is not started";

    Run(4, 0.125f);
    EXPECT_GT(grandchild->ParticleCount(), 0);
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
    // The parent was already stopped by Stop(false), and this call must still reach the
    // grandchild.
    parent->Stop();
    EXPECT_FALSE(grandchild->IsPlaying());
    // The particles have 5 s to live and are about half a second old at most, so a zero count can
    // come from Clear alone.
    parent->Clear();
    EXPECT_EQ(parent->ParticleCount() + child->ParticleCount() + grandchild->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndReactivationPlaysOnAwakeAgain) {
    ParticleSystem* ps = Make(Steady(20.0f, 5.0f));
    Run(4, 0.125f);
    ASSERT_GT(ps->ParticleCount(), 0);
    ps->GetGameObject().SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->GetGameObject().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, ASpentSystemLeavesTheFrameAndPlayOrEmitBringsItBack) {
    ParticleSettings s = Steady(40.0f, 0.2f);
    s.duration = 0.1f;
    s.looping = false;
    ParticleSystem* ps = Make(s);
    // Emission ends at 0.1 s and the last particle is gone by about 0.3 s, while the run lasts 0.5
    // s.
    Run(10, 0.05f); // the burst and its particles are over
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->StepsPaused()) << "nothing to do: it costs no step";

    ps->Emit(3);
    EXPECT_FALSE(ps->StepsPaused());
    // 0.1 s is under the 0.2 s lifetime; the four frames after it bring the age to 0.3 s.
    Run(2, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 3) << "emitted particles live their lifetime";
    Run(4, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0) << "and die: the system stepped again";
    EXPECT_TRUE(ps->StepsPaused());

    ps->Play();
    Run(1, 0.05f);
    EXPECT_GT(ps->ParticleCount(), 0) << "a replay emits from the next frame on";
}

TEST(ParticleDeterminismTest, SameSeedSameParticlesAndTheRunsRandomnessUntouched) {
    auto run = [](std::vector<Vec3>& out, std::uint32_t& nextGameRandom) {
        ApplicationConfig config;
        config.seed = 42;
        Application app(config);
        ParticleSettings s;
        s.emissionRate = 30.0f;
        s.gravityModifier = 0.5f;
        app.ActiveScene().CreateGameObject("fx")->AddComponent<ParticleSystem>(s);
        for (int i = 0; i < 20; ++i) {
            app.Tick(1.0f / 30.0f);
        }
        auto* ps = app.ActiveScene().FindObjectOfType<ParticleSystem>();
        for (const Particle& p : ps->Particles()) {
            out.push_back(p.position);
        }
        // Drawn after the frames: if particles had taken numbers from the game's generator, this
        // would no longer be the first one that a generator seeded with 42 gives.
        nextGameRandom = app.Rng().NextU32();
    };
    std::vector<Vec3> a;
    std::vector<Vec3> b;
    std::uint32_t ra = 0;
    std::uint32_t rb = 0;
    run(a, ra);
    run(b, rb);
    // Two empty lists would compare equal, so there must be particles for the comparison to mean
    // anything.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_EQ(ra, Random(42).NextU32()) << "particles draw from the cosmetic stream only";
}

TEST_F(ParticleSystemTest, ChangingTheCapKeepsTheLiveParticlesItStillAllows) {
    ParticleSettings s = Steady(0.0f, 5.0f);
    s.playOnAwake = false;
    s.maxParticles = 3;
    ParticleSystem* ps = Make(s);
    // Fills the system to its cap of 3, so raising the cap later has to make new room.
    ps->Emit(3);
    std::vector<Vec3> before;
    for (const Particle& p : ps->Particles()) {
        before.push_back(p.position);
    }

    // Sets the cap, checks the first `kept` particles are the ones emitted first, then fills it.
    auto recap = [&](int cap, int kept) {
        s.maxParticles = cap;
        ps->SetSettings(s);
        // A hard stop, because with a smaller count the loop below would index past the live
        // particles. ASSERT_EQ leaves this lambda, not the test, and needs it to return void.
        ASSERT_EQ(ps->ParticleCount(), kept);
        for (int i = 0; i < kept; ++i) {
            EXPECT_EQ(ps->Particles()[i].position, before[i]) << "cap " << cap << ", particle " << i;
        }
        ps->Emit(10);
        EXPECT_EQ(ps->ParticleCount(), cap);
    };
    recap(6, 3); // the buffer grows under live particles
    // Six are live by now, and the cut must drop the later ones. No frame has run since the first
    // Emit, so the positions still match exactly.
    recap(2, 2); // the first two stay
}
