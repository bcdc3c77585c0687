/*
 * Exercises the object pool and the effects that return to it by themselves. Templates registered
 * in the setups supply the instances: Get hands out the longest parked one or makes a new one, and
 * Put disposes, detaches, resets and deactivates an object before it joins the queue under its
 * name. The particle tests advance the application's clock and watch an effect park once all its
 * emitters have died out. A global list records disposals for the pool tests and is cleared before
 * each of them.
 */
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/utils/Disposable.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/utils/PoolableComponent.h"
#include "support/GameTestFixture.h"

#include <string>
#include <vector>

using namespace drenchwick;

namespace {

std::vector<std::string> g_Disposed;

// Logs its tag when disposed, so a test can read which components were reached and in what order.
struct Pooled : PoolableComponent, Disposable {
    std::string tag;
    void Dispose() override { g_Disposed.push_back(tag); }
};

class ObjectPoolTest : public test::GameTest {
protected:
    void SetUp() override {
        g_Disposed.clear();
        // Two components on the root and one on the child let the tests tell the root's own
        // components from those below it.
        source = app->Resources().RegisterTemplate("Coin", [](engine::Scene& s) {
            engine::GameObject* root = s.CreateGameObject("Coin");
            // Temporaries, not literals: GCC 12 misreads assigning a literal here (-Wrestrict).
            root->AddComponent<Pooled>()->tag = std::string("a");
            root->AddComponent<Pooled>()->tag = std::string("b");
            engine::GameObject* child = s.CreateGameObject("Shine", &root->GetTransform());
            child->AddComponent<Pooled>()->tag = std::string("child");
            return root;
        });
        // Made directly from the template and not taken from the pool, so the pool is still empty
        // when a test begins.
        original = app->Instantiate(source);
    }
    engine::Template source;
    engine::GameObject* original = nullptr;
};

} // namespace

TEST_F(ObjectPoolTest, TakingFromAnEmptyPoolMakesOneActiveNamedInstance) {
    int before = app->ActiveScene().ObjectCount();
    engine::GameObject* taken = original->GetComponent<Pooled>()->GetFromPool();
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken, original);
    EXPECT_TRUE(taken->ActiveInHierarchy());
    // The name must stay exactly that of the template, because the parked objects are counted
    // under it.
    EXPECT_EQ(taken->Name(), "Coin");
    EXPECT_EQ(app->ActiveScene().ObjectCount(), before + 2) << "one instance: its root and its child";
}

TEST_F(ObjectPoolTest, QueueOrderAndWhatPutResets) {
    engine::GameObject* a = ObjectPoolingSystem::Get(source);
    engine::GameObject* b = ObjectPoolingSystem::Get(source);
    engine::GameObject* parent = app->ActiveScene().CreateGameObject("Holder");
    // A parent and an offset give Put something to undo; on a fresh object the checks below would
    // pass anyway.
    a->GetTransform().SetParent(&parent->GetTransform());
    a->GetTransform().SetLocalPosition(engine::Vec3(3, 0, 4));

    ObjectPoolingSystem::Put(a);
    EXPECT_EQ(g_Disposed, (std::vector<std::string>{"a", "b"})) << "the object's own components, in order";
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().LocalPosition(), engine::Vec3(0.0f));
    b->GetComponent<Pooled>()->ReturnToPool();
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Coin"), 2);

    // If this second return were queued, the same object could later be handed to two users at
    // once.
    a->GetComponent<Pooled>()->ReturnToPool();
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Coin"), 2) << "a parked object is not parked twice";

    EXPECT_EQ(ObjectPoolingSystem::Get(source), a) << "the one returned first comes out first";
    EXPECT_EQ(ObjectPoolingSystem::Get(source), b);
}

TEST_F(ObjectPoolTest, ClearDestroysParkedObjectsAndMissingArgumentsAreReported) {
    engine::GameObject* a = ObjectPoolingSystem::Get(source);
    // The handle can be asked whether its object still exists, while the raw pointer must not be
    // used once the object is destroyed.
    engine::Handle<engine::GameObject> parked(a);
    ObjectPoolingSystem::Put(a);
    ObjectPoolingSystem::Clear();
    // Gives the destruction a frame to take effect before the handle is read.
    Frames(1);
    EXPECT_FALSE(parked);
    EXPECT_EQ(ObjectPoolingSystem::TotalParked(), 0);
    EXPECT_NE(ObjectPoolingSystem::Get(source), nullptr) << "the next take makes a new one";

    engine::LogCapture capture;
    ObjectPoolingSystem::Put(nullptr);
    EXPECT_TRUE(capture.Contains("No Game Object passed as parameter."));
    EXPECT_EQ(ObjectPoolingSystem::Get(engine::Template()), nullptr);
    // One line comes from putting null and one from taking with an empty template. The capture
    // starts after the earlier calls, so their output does not count.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(ObjectPoolTest, CreationCallbackInstancesJoinTheSameQueue) {
    int made = 0;
    auto create = [&]() {
        ++made;
        return app->Instantiate(source);
    };
    // The pool is empty, so the callback makes the instance. Once returned, that instance comes
    // out of a plain Get as well, and the counter shows the callback ran just once.
    engine::GameObject* a = ObjectPoolingSystem::Get(source, create);
    ObjectPoolingSystem::Put(a);
    EXPECT_EQ(ObjectPoolingSystem::Get(source), a);
    EXPECT_EQ(made, 1);
}

// A burst effect: its particles live 0.5 s, emitted in the first 0.1 s.
class ParticlePoolObjectTest : public test::GameTest {
protected:
    void SetUp() override {
        source = app->Resources().RegisterTemplate("Burst", [](engine::Scene& s) {
            engine::GameObject* root = s.CreateGameObject("Burst");
            root->AddComponent<ParticlePoolObject>();
            engine::ParticleSettings settings;
            settings.duration = 0.1f;
            settings.looping = false;
            settings.startLifetimeMin = settings.startLifetimeMax = 0.5f;
            settings.emissionRate = 100.0f;
            // A child's emitter counts too: the effect waits for the longest-lived part.
            engine::GameObject* trail = s.CreateGameObject("Trail", &root->GetTransform());
            root->AddComponent<engine::ParticleSystem>(settings);
            // Raised between the two emitters: the root's particles live 0.5 s and the child's 1
            // s. With emission ending at 0.1 s, the last particle dies at about 1.1 s, and looks
            // every 0.4 s first find the effect finished at about 1.2 s.
            settings.startLifetimeMin = settings.startLifetimeMax = 1.0f;
            trail->AddComponent<engine::ParticleSystem>(settings);
            return root;
        });
    }
    engine::Template source;
};

TEST_F(ParticlePoolObjectTest, ParksItselfOnceEveryEmitterHasDiedOutAndComesBackAlive) {
    engine::GameObject* burst = ObjectPoolingSystem::Get(source);
    ASSERT_NE(burst, nullptr);
    // Stands for whatever an effect is attached to, so that the detaching can be checked.
    engine::GameObject* holder = app->ActiveScene().CreateGameObject("Holder");
    burst->GetTransform().SetParent(&holder->GetTransform());

    Frames(60); // 1 s: the root's particles are gone, the child's are still alive
    EXPECT_TRUE(burst->ActiveSelf());
    Frames(42); // past the child's last particle and the next 0.4 s look
    EXPECT_FALSE(burst->ActiveSelf());
    EXPECT_EQ(burst->GetTransform().Parent(), nullptr) << "detached from what it was shown on";
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Burst"), 1);

    EXPECT_EQ(ObjectPoolingSystem::Get(source), burst);
    // Two frames at 100 particles a second are enough for about three particles.
    Frames(2);
    EXPECT_GT(burst->GetComponentInChildren<engine::ParticleSystem>()->ParticleCount(), 0)
        << "plays again when taken out";
}

// Between its looks the effect costs no step; the looks still come every 0.4 s, late in a
// long run too, where the float times it compares are coarse.
TEST_F(ParticlePoolObjectTest, ParksAtTheFirstLookAfterItsLastParticleEvenLateInARun) {
    const float dt = 1.0f / 60.0f;
    for (double startAt : {0.0, 3000.0}) {
        SCOPED_TRACE(startAt);
        // Large ticks bring the clock to the late start quickly. Around 3000 s neighbouring float
        // values are about 0.00024 s apart, which is the coarseness this case is after.
        while (app->Time().PreciseTime() < startAt) {
            app->Tick(1.0f / 3.0f);
        }
        // In the second pass this is the effect parked by the first, so a reused instance is held
        // to the same timing.
        engine::GameObject* burst = ObjectPoolingSystem::Get(source);
        ASSERT_NE(burst, nullptr);
        std::vector<engine::ParticleSystem*> emitters;
        burst->GetComponentsInChildren(emitters);
        double lastAlive = app->Time().PreciseTime();
        int frames = 0;
        // The bound of 300 frames, or 5 s, ends the loop if the effect never parks, and the
        // assertion after it then reports that.
        for (; burst->ActiveSelf() && frames < 300; ++frames) {
            app->Tick(dt);
            bool alive = false;
            for (engine::ParticleSystem* e : emitters) {
                alive = alive || e->ParticleCount() > 0;
            }
            if (alive) {
                EXPECT_TRUE(burst->ActiveSelf()) << "parked with particles alive";
                // Ends up as the time of the last frame that still had a particle in any emitter,
                // from which the delay is measured.
                lastAlive = app->Time().PreciseTime();
            }
        }
        ASSERT_FALSE(burst->ActiveSelf()) << "never parked";
        const double parkedAfter = app->Time().PreciseTime() - lastAlive;
        EXPECT_GT(parkedAfter, 0.0);
        // The particles may die just after a look, so a whole interval can pass, plus one frame
        // until the look runs and a little for rounding: 0.4 + 0.017 + 0.001 s.
        EXPECT_LE(parkedAfter, ParticlePoolObject::c_IntervalToCheck + dt + 1e-3) << "a look was missed";
    }
}

// Counts its frame steps, to show what the waits between looks cost.
struct CountedPoolObject : ParticlePoolObject {
    int steps = 0;
    // The count comes on top of the real step. Without the call to the base the effect would stop
    // looking at its emitters.
    void Update() override {
        ++steps;
        ParticlePoolObject::Update();
    }
};

TEST_F(ParticlePoolObjectTest, StepsOnlyAroundItsLooksWhileItsParticlesLive) {
    engine::Template lingering = app->Resources().RegisterTemplate("Lingering", [](engine::Scene& s) {
        engine::GameObject* root = s.CreateGameObject("Lingering");
        root->AddComponent<CountedPoolObject>();
        engine::ParticleSettings settings;
        settings.duration = 0.1f;
        settings.looping = false;
        settings.startLifetimeMin = settings.startLifetimeMax = 10.0f; // alive at every look
        root->AddComponent<engine::ParticleSystem>(settings);
        return root;
    });
    engine::GameObject* effect = ObjectPoolingSystem::Get(lingering);
    ASSERT_NE(effect, nullptr);
    // 120 frames are 2 s, and 2 / 0.4 gives the five looks. An effect stepped on every frame would
    // count about 120, far above the limit of 10.
    Frames(120); // five looks
    ASSERT_TRUE(effect->ActiveSelf());
    const int steps = effect->GetComponent<CountedPoolObject>()->steps;
    EXPECT_GE(steps, 5) << "a look was skipped";
    EXPECT_LE(steps, 10) << "steps between looks: at most one early wake before each";
}

TEST_F(ParticlePoolObjectTest, SwitchingTheComponentOffParksTheObject) {
    engine::GameObject* burst = ObjectPoolingSystem::Get(source);
    // Disabling just the component has to park the whole object, and at once, since no frame runs
    // before the checks.
    burst->GetComponent<ParticlePoolObject>()->SetEnabled(false);
    EXPECT_FALSE(burst->ActiveSelf());
    EXPECT_EQ(ObjectPoolingSystem::ParkedCount("Burst"), 1);
}
