/*
 * Checks components that act on a key press, such as merges, a knockback, a camera shake and a
 * spawner, and a civilian that runs from the player. Most tests build their objects by hand in a
 * bare scene, wire the fields themselves and step frames to look at a movement midway and at its
 * end. Merges and spawns go through a counting factory, so a test can reach what was made. The
 * last test loads the real capture scene and checks that the same keys work with the scene's own
 * wiring.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/creatives/CaptureScene.h"
#include "game/creatives/EnemyCivilian_Creative.h"
#include "game/creatives/FakeKnockback.h"
#include "game/creatives/FakeMergePresetOnInput.h"
#include "game/creatives/FakeMergeTriggerOnInput.h"
#include "game/creatives/ShakeOnInput.h"
#include "game/creatives/SpawnOnInput.h"
#include "game/data/BoolVariable.h"
#include "game/player/Player.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/TemplateFactory.h"
#include "support/GameSceneFixture.h"

using namespace drenchwick;

namespace {

// Differs from layer 0, which the off-layer body in the trigger test is given.
constexpr int kTargetLayer = 10;

// Makes instances as the scene's factory does, and remembers them.
class CountingFactory : public TemplateFactory {
public:
    explicit CountingFactory(engine::Application& app) : m_App(&app) {}
    engine::GameObject* Create(const engine::Template& source) override {
        engine::GameObject* made = m_App->Instantiate(source);
        made->SetActive(false); // as a template instance stays until it is placed
        created.push_back(made);
        return made;
    }
    // Holds the instances in the order of creation; the tests read both their number and their
    // state from it.
    std::vector<engine::GameObject*> created;

private:
    engine::Application* m_App;
};

class CaptureTriggersTest : public test::GameTest {
protected:
    void SetUp() override {
        result = app->Resources().RegisterTemplate(
            "Result", [](engine::Scene& s) { return s.CreateGameObject("Result"); });
        fx = app->Resources().RegisterTemplate(
            "MergeFX", [](engine::Scene& s) { return s.CreateGameObject("MergeFX"); });
    }

    // The key is down for exactly one frame. The release is set without running another, so the
    // components first see it in the caller's next frame.
    void Press(engine::Key key) {
        app->Input().SetKey(key, true);
        Frames(1);
        app->Input().SetKey(key, false);
    }

    engine::GameObject* At(const char* name, const engine::Vec3& p) {
        engine::GameObject* o = app->ActiveScene().CreateGameObject(name);
        o->GetTransform().SetPosition(p);
        return o;
    }

    // Works for both merge components because they share these field names. Flying in and growing
    // take 0.5 s each, 30 frames apiece, and the frame counts in the merge tests build on that.
    template <class Merge> Merge* MergeAt(const engine::Vec3& p) {
        engine::GameObject* point = At("MergePoint", p);
        auto* merge = point->AddComponent<Merge>();
        merge->m_MergeKey = engine::Key::M;
        merge->m_MergePosition = &point->GetTransform();
        merge->m_MergeFX = fx;
        merge->m_Result = result;
        merge->m_Factory = &factory;
        merge->m_TimeToMerge = 0.5f;
        merge->m_TimeToGrowResult = 0.5f;
        return merge;
    }

    engine::GameObject* Pooled(const char* name) {
        std::vector<engine::GameObject*> roots = app->ActiveScene().RootObjects();
        for (engine::GameObject* o : roots) {
            // Inactive objects of the same name are passed over, so a result means that the effect
            // is in play now.
            if (o->Name() == name && o->ActiveSelf()) {
                return o;
            }
        }
        return nullptr;
    }

    engine::Template result, fx;
    // Members are built before SetUp runs, so the application must already exist once the base
    // fixture is constructed.
    CountingFactory factory{*app};
};

} // namespace

TEST_F(CaptureTriggersTest, APresetMergeFliesTheTargetsInThenGrowsTheResult) {
    const engine::Vec3 p(0.0f, 0.0f, 5.0f);
    auto* merge = MergeAt<FakeMergePresetOnInput>(p);
    std::vector<engine::GameObject*> targets = {
        At("A", engine::Vec3(-3, 0, 5)), At("B", engine::Vec3(3, 0, 5)), At("C", engine::Vec3(0, 0, 9))};
    for (engine::GameObject* t : targets) {
        merge->m_Targets.push_back(&t->GetTransform());
    }
    Frames(1);
    Press(engine::Key::N); // not its key
    // 40 frames are longer than a whole flight of 30, so a merge started by the wrong key would
    // have made its result by now.
    Frames(40);
    EXPECT_TRUE(factory.created.empty());

    Press(engine::Key::M);
    // With the frame inside Press this is 15 of 30 frames. The targets start 3, 3 and 4 units
    // away, so an even flight would leave them at 1.5, 1.5 and 2; the wide bounds do not tie the
    // test to one motion curve.
    Frames(14); // about half way
    for (engine::GameObject* t : targets) {
        EXPECT_TRUE(t->ActiveSelf());
        EXPECT_LT(glm::distance(t->GetTransform().Position(), p), 2.5f);
        EXPECT_GT(glm::distance(t->GetTransform().Position(), p), 0.5f);
    }
    // Now 32 frames after the press: the flight is over and the result has just begun to grow,
    // which is why its scale must lie strictly between 0 and 1.
    Frames(17);
    for (engine::GameObject* t : targets) {
        EXPECT_FALSE(t->ActiveSelf()) << t->Name();
        EXPECT_NEAR(glm::distance(t->GetTransform().Position(), p), 0.0f, 1e-4f);
    }
    ASSERT_EQ(factory.created.size(), 1u);
    engine::GameObject* made = factory.created[0];
    EXPECT_TRUE(made->ActiveSelf());
    EXPECT_EQ(made->GetTransform().Position(), p);
    ASSERT_NE(Pooled("MergeFX"), nullptr);
    EXPECT_EQ(Pooled("MergeFX")->GetTransform().Position(), p);
    const float growing = made->GetTransform().LocalScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    Frames(40);
    EXPECT_NEAR(made->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(CaptureTriggersTest, ATriggerMergeTakesWhatIsOnItsLayerWithinTheRadius) {
    const engine::Vec3 p(0.0f);
    auto* merge = MergeAt<FakeMergeTriggerOnInput>(p);
    merge->m_Radius = 3.0f;
    merge->m_TargetLayer = engine::LayerMask::Of(kTargetLayer);
    auto body = [&](const char* name, const engine::Vec3& at, int layer) {
        engine::GameObject* o = At(name, at);
        o->SetLayer(layer);
        o->AddComponent<engine::SphereCollider>(0.5f);
        return o;
    };
    // Near lies within the radius of 3. Far is still 5.5 away at the closest point of its sphere,
    // and Other is near enough but on the wrong layer, so each of the two fails a single
    // condition.
    engine::GameObject* near = body("Near", engine::Vec3(2, 0, 0), kTargetLayer);
    engine::GameObject* far = body("Far", engine::Vec3(6, 0, 0), kTargetLayer);
    engine::GameObject* other = body("Other", engine::Vec3(0, 0, 2), 0);
    Frames(2);
    Press(engine::Key::M);
    Frames(40);
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_TRUE(far->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    EXPECT_EQ(far->GetTransform().Position(), engine::Vec3(6, 0, 0));
    EXPECT_EQ(factory.created.size(), 1u);
}

TEST_F(CaptureTriggersTest, ATriggerMergeOverNothingStillPlaysAndGrowsTheResult) {
    const engine::Vec3 p(1.0f, 0.0f, 2.0f);
    auto* merge = MergeAt<FakeMergeTriggerOnInput>(p);
    merge->m_TargetLayer = engine::LayerMask::Of(kTargetLayer);
    Frames(1);
    Press(engine::Key::M);
    // This comes while the first merge is still running, and each press makes its own result. The
    // 80 frames below cover the full second that flight and growth take.
    Press(engine::Key::M); // a second merge of its own
    Frames(80);
    ASSERT_EQ(factory.created.size(), 2u);
    for (engine::GameObject* made : factory.created) {
        EXPECT_EQ(made->GetTransform().Position(), p);
        EXPECT_NEAR(made->GetTransform().LocalScale().y, 1.0f, 1e-4f);
    }
    EXPECT_NE(Pooled("MergeFX"), nullptr);
}

TEST_F(CaptureTriggersTest, AKnockbackSlidesAgainstTheFacingAndASecondPressGoesOnFromThere) {
    engine::GameObject* o = At("Knocked", engine::Vec3(1.0f, 0.5f, 1.0f));
    o->GetTransform().SetEulerAngles(engine::Vec3(0.0f, 90.0f, 0.0f)); // facing +x
    auto* knock = o->AddComponent<FakeKnockback>();
    knock->m_KnockbackForce = 2.0f;
    knock->m_KeyToPress = engine::Key::B;
    Frames(1);
    Press(engine::Key::B);
    // The object faces +x, so a force of 2 takes it from x = 1 to x = -1, and the slide is over
    // within 11 frames.
    Frames(10);
    EXPECT_NEAR(glm::distance(o->GetTransform().Position(), engine::Vec3(-1.0f, 0.5f, 1.0f)), 0.0f, 1e-4f);

    Press(engine::Key::B);
    Frames(1); // two frames into the slide
    const float midway = o->GetTransform().Position().x;
    EXPECT_LT(midway, -1.0f);
    EXPECT_GT(midway, -3.0f);
    Press(engine::Key::B);
    // The new slide is measured from the place reached, so it ends at midway - 2. Adding it to the
    // earlier goal of -3 would end at -5 instead.
    Frames(10);
    EXPECT_NEAR(o->GetTransform().Position().x, midway - 2.0f, 1e-3f)
        << "from where the slide had brought it";
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 0.5f);
}

TEST_F(CaptureTriggersTest, AShakeKeyPlaysTheShieldBreakShake) {
    engine::GameObject* camera = At("Camera", engine::Vec3(0.0f));
    auto* feedbacks = camera->AddComponent<CameraFeedbacks>();
    feedbacks->BuildDefaultShakes(*camera);
    auto* shake = At("Shake", engine::Vec3(0.0f))->AddComponent<ShakeOnInput>();
    shake->m_CameraFeedbacks = feedbacks;
    shake->m_ShakeKey = engine::Key::K;
    Frames(1);
    ASSERT_NE(feedbacks->m_ShieldBreakShake, nullptr);
    EXPECT_FALSE(feedbacks->m_ShieldBreakShake->IsPlaying());
    Press(engine::Key::K);
    EXPECT_TRUE(feedbacks->m_ShieldBreakShake->IsPlaying());
    // The other shake stays still, which shows that the key starts this one and not the whole set.
    EXPECT_FALSE(feedbacks->m_EnemyDeathShake->IsPlaying());
}

TEST_F(CaptureTriggersTest, ASpawnKeyMakesTheTemplateWhereTheSpawnerStands) {
    auto* spawn = At("Spawner", engine::Vec3(4.0f, 0.0f, -2.0f))->AddComponent<SpawnOnInput>();
    spawn->m_SpawnKey = engine::Key::E;
    spawn->m_TemplateToSpawn = result;
    spawn->m_Factory = &factory;
    Frames(1);
    Press(engine::Key::E);
    // This frame runs with the key up and must make nothing, or the count below would be more than
    // two.
    Frames(1);
    Press(engine::Key::E);
    ASSERT_EQ(factory.created.size(), 2u);
    for (engine::GameObject* made : factory.created) {
        EXPECT_TRUE(made->ActiveSelf());
        EXPECT_EQ(made->GetTransform().Position(), engine::Vec3(4.0f, 0.0f, -2.0f));
    }
}

TEST_F(CaptureTriggersTest, TheCivilianFleesOnOneAndStandsStillWhilePaused) {
    auto* paused = app->Resources().Asset<BoolVariable>("Paused");
    auto* player = At("Player", engine::Vec3(0.0f))->AddComponent<Player>();
    engine::GameObject* o = At("Civilian", engine::Vec3(3.0f, 0.0f, 4.0f));
    auto* body = o->AddComponent<engine::Rigidbody>();
    o->AddComponent<engine::SphereCollider>(0.4f);
    auto* civilian = o->AddComponent<EnemyCivilian_Creative>();
    civilian->m_Player = player;
    civilian->m_GamePaused = paused;
    Frames(5);
    EXPECT_EQ(body->Velocity(), engine::Vec3(0.0f)) << "it waits for its key";

    Press(engine::Key::Alpha1);
    Frames(3);
    // Taken after the frames have run, from where both stand now. At the start it is (3, 0, 4) / 5
    // = (0.6, 0, 0.8), and running straight away from the player keeps that direction.
    const engine::Vec3 away =
        glm::normalize(o->GetTransform().Position() - player->GetTransform().Position());
    EXPECT_NEAR(glm::distance(body->Velocity(), away * civilian->m_Speed), 0.0f, 1e-3f);
    // A dot product above 0.5 means less than 60 degrees off, so the turn need not be complete
    // after so few frames.
    EXPECT_GT(glm::dot(o->GetTransform().Forward(), away), 0.5f) << "it turns to run";

    paused->SetValue(true);
    Frames(3);
    EXPECT_EQ(body->Velocity(), engine::Vec3(0.0f));
    const engine::Vec3 held = o->GetTransform().Position();
    Frames(10);
    EXPECT_NEAR(glm::distance(o->GetTransform().Position(), held), 0.0f, 1e-4f);
    paused->SetValue(false);
    // The key is not pressed again: the flight that it started outlasts the pause.
    Frames(3);
    EXPECT_GT(glm::length(body->Velocity()), civilian->m_Speed - 1e-3f) << "it runs again once unpaused";
}

namespace {
class CaptureSceneTest : public test::GameSceneTest {};
} // namespace

// The set-up in the real game scene: the keys reach the components the scene placed.
TEST_F(CaptureSceneTest, TheCaptureKeysWorkInTheGameScene) {
    LoadContent();
    MakeEnemiesInert();
    GameScene::Register(*app, content);
    app->LoadScene(CaptureScene::Register(*app, content));
    Frames(1);
    // The scene was loaded directly instead of through StartScene, so the fixture's controller is
    // looked up here.
    controller = GameScene::FindController(app->ActiveScene());
    ASSERT_NE(controller, nullptr);
    PressPlay();

    // After the one-frame press, 90 more frames give a merge or a flight 1.5 s to show its effect
    // before the checks.
    auto press = [this](engine::Key key) {
        app->Input().SetKey(key, true);
        Frames(1);
        app->Input().SetKey(key, false);
        Frames(90);
    };
    // The targets are collected before the merge and checked through the same pointers afterwards,
    // which works because a merge switches them off and does not destroy them.
    std::vector<engine::GameObject*> flames;
    for (engine::GameObject* o : app->ActiveScene().RootObjects()) {
        if (o->Name() == "CaptureMergeTarget") {
            flames.push_back(o);
        }
    }
    ASSERT_EQ(flames.size(), 3u);
    press(engine::Key::M);
    for (engine::GameObject* f : flames) {
        EXPECT_FALSE(f->ActiveSelf());
    }
    engine::GameObject* brute = app->ActiveScene().Find("Firespire_Brute");
    ASSERT_NE(brute, nullptr) << "the merge made no result";
    EXPECT_NEAR(glm::distance(brute->GetTransform().Position(),
                              app->ActiveScene().Find("CaptureMergePoint")->GetTransform().Position()),
                0.0f, 0.5f);

    auto* civilian = app->ActiveScene().FindObjectOfType<EnemyCivilian_Creative>();
    ASSERT_NE(civilian, nullptr);
    ASSERT_NE(civilian->m_Player, nullptr) << "the player was not injected";
    // The gap is measured between the two objects, so the check does not depend on where the scene
    // puts them.
    const float before =
        glm::distance(civilian->GetTransform().Position(), civilian->m_Player->GetTransform().Position());
    press(engine::Key::Alpha1);
    EXPECT_GT(
        glm::distance(civilian->GetTransform().Position(), civilian->m_Player->GetTransform().Position()),
        before + 3.0f);
}
