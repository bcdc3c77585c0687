/*
 * Checks in which order and in which frame the engine calls a component's hooks, from creation to
 * destruction. Recorder writes a line for each hook into the log that g_Log points to, the fixture
 * owns that log, and Take hands over what has gathered since the last call. Tests change objects,
 * run frames with Tick and compare the lines, so an expected list covers just the steps since the
 * previous Take. Where a hook has to do more than write a line, the test declares its own
 * component.
 */
#include "engine/app/Application.h"
#include "engine/core/Event.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* g_Log = nullptr;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "R") : m_Tag(std::move(tag)) {}
    void Inject(DiContainer&) override { Note("Inject"); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // The pointer is set just between SetUp and TearDown; a hook that runs outside that span
        // writes nothing.
        if (g_Log) {
            g_Log->push_back(m_Tag + "." + hook);
        }
    }
    std::string m_Tag;
};

class Idle : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_Log = &log; }
    // The log is declared after app and so is destroyed before it. With the pointer cleared here,
    // hooks that run while app is torn down do not write into a dead vector.
    void TearDown() override { g_Log = nullptr; }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    Application app;
    std::vector<std::string> log;
};

} // namespace

TEST_F(LifecycleTest, CreationActivationStartStepsInDocumentedOrder) {
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    go->AddComponent<Recorder>("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    app.Tick(0.02f); // exactly one physics step
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));

    app.Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    // A tick of zero seconds still runs a whole frame but no physics step, so FixedUpdate is
    // missing from the list. The object marked for destruction gets its last Update and LateUpdate
    // first.
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveAwakensOnFirstActivation) {
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    go->SetActive(false);
    // The component exists from here on, but none of its hooks run while its object is inactive,
    // not even during the tick below.
    go->AddComponent<Recorder>("A");
    app.Tick(0.02f);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, HierarchyDeactivationKeepsChildFlags) {
    Scene& s = app.ActiveScene();
    GameObject* parent = s.CreateGameObject("parent");
    GameObject* child = s.CreateGameObject("child", &parent->GetTransform());
    GameObject* hidden = s.CreateGameObject("hidden", &parent->GetTransform());
    hidden->SetActive(false);
    child->AddComponent<Recorder>("C");
    hidden->AddComponent<Recorder>("H");
    // Throws away C's Awake and OnEnable. H has not awakened, since its object was switched off
    // before H was added, and it stays silent through the whole test.
    Take();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));

    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    EXPECT_FALSE(hidden->ActiveInHierarchy()) << "a child switched off stays off";
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable"}));
}

TEST_F(LifecycleTest, TemplateInstantiationInjectsBeforeCreation) {
    // The builder only describes the tree. During an instantiation the hooks wait until the whole
    // tree is built, which lets the container inject both P and K before the first Awake.
    app.Resources().RegisterTemplate("Thing", [](Scene& s) {
        GameObject* root = s.CreateGameObject("root");
        root->AddComponent<Recorder>("P");
        GameObject* child = s.CreateGameObject("child", &root->GetTransform());
        child->AddComponent<Recorder>("K");
        return root;
    });
    DiContainer container(app);
    GameObject* made = container.Instantiate(app.Resources().LoadTemplate("Thing"));
    ASSERT_NE(made, nullptr);
    // The builder called its root "root"; the instance takes the template's name instead.
    EXPECT_EQ(made->Name(), "Thing");
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Inject", "K.Inject", "P.Awake", "P.OnEnable", "K.Awake",
                                                "K.OnEnable"}));

    // Goes through the application and not the container, so the same tree comes up without
    // Inject.
    GameObject* plain = app.Instantiate(*made);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Template(), made->Template()) << "a copy is built from the same template";
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Awake", "P.OnEnable", "K.Awake", "K.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakensButDoesNotStartOrStep) {
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>("A");
    // The flag holds back OnEnable, Start and the steps, but not Awake, which follows the object's
    // activation alone.
    r->SetEnabled(false);
    go->SetActive(true);
    app.Tick(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake"}));
    r->SetEnabled(true);
    // OnEnable has already run inside SetEnabled; Start was still owed and comes in this frame,
    // ahead of the first Update.
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStepsFromNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // Without the flag a new Recorder would be added in each frame, and the second list
            // would hold lines from two of them.
            if (!done) {
                done = true;
                GetGameObject().AddComponent<Recorder>("N");
            }
        }
        bool done = false;
    };
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    go->AddComponent<Spawner>();
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"N.Awake", "N.OnEnable"}))
        << "a component made in Update has not started, so its LateUpdate waits too";
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"N.Start", "N.Update", "N.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedTime) {
    struct Counter : Component {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto* c = app.ActiveScene().CreateGameObject("a")->AddComponent<Counter>();
    // A frame of 1/60 s is shorter than a step of 0.02 s, so leftover time must carry over between
    // frames. Dropping it would give no steps, and one step per frame would give 60.
    for (int i = 0; i < 60; ++i) {
        app.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(c->steps, 50) << "one second at 60 frames per second holds 50 physics steps of 0.02 s";
}

TEST_F(LifecycleTest, DestroyedObjectHandleReadsEmptyAfterFrame) {
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    Handle<GameObject> handle(go);
    app.Destroy(go);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    app.Tick(0.0f);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, IdleComponentsAreNotStepped) {
    GameObject* go = app.ActiveScene().CreateGameObject("a");
    go->AddComponent<Idle>();
    // Idle overrides no hook and reads 0, so a frame has nothing to call on it; Recorder overrides
    // all three stepping hooks.
    EXPECT_EQ(detail::PhasesOf<Idle>(), 0u);
    EXPECT_EQ(detail::PhasesOf<Recorder>(), 7u);
}

TEST_F(LifecycleTest, SceneTeardownLetsGoodbyesReachEachOther) {
    struct Host : Component {
        Event<> OnSomething;
    };
    struct Guest : Component {
        Host* host = nullptr;
        void Start() override { host->OnSomething.Add(this, &Guest::Hear); }
        // Uses host through a plain pointer, so the Host must still be alive when the guest's
        // OnDestroy runs, even if it was created and taken down first.
        void OnDestroy() override { host->OnSomething.Remove(this, &Guest::Hear); }
        void Hear() {}
    };
    int sceneIndex = app.RegisterScene("Two", [](Scene& s) {
        // host is assigned after AddComponent has returned, so a hook that runs inside that call
        // would still find it null. Subscribing waits for Start, which runs in the tick.
        auto* host = s.CreateGameObject("host")->AddComponent<Host>();
        s.CreateGameObject("guest")->AddComponent<Guest>()->host = host;
    });
    app.LoadScene(sceneIndex);
    app.Tick(0.0f);
    Host* host = app.ActiveScene().FindObjectOfType<Host>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->OnSomething.ListenerCount(), 1);
    app.LoadScene(sceneIndex); // the host goes first, yet the guest's goodbye still reaches it
    app.Tick(0.0f);
    // This is the new scene's Host: the builder has run again, and the new Guest subscribed in its
    // Start during the tick above.
    EXPECT_EQ(app.ActiveScene().FindObjectOfType<Host>()->OnSomething.ListenerCount(), 1);
}

TEST_F(LifecycleTest, OnlyEnabledComponentsOfActiveObjectsStepAndKeepTheirOrder) {
    struct Stepper : Component {
        explicit Stepper(std::string t) : tag(std::move(t)) {}
        void Update() override {
            // Writes to the log without a null check, so a Stepper may step only while the fixture
            // is set up.
            g_Log->push_back(tag);
            if (toggle) {
                toggle->SetActive(!toggle->ActiveInHierarchy()); // reaches one later in the list
            }
        }
        std::string tag;
        GameObject* toggle = nullptr;
    };
    Scene& scene = app.ActiveScene();
    std::vector<GameObject*> objects;
    std::vector<Stepper*> steppers;
    for (const char* tag : {"A", "B", "C", "D", "E"}) {
        objects.push_back(scene.CreateGameObject(tag));
        steppers.push_back(objects.back()->AddComponent<Stepper>(tag));
    }
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    objects[1]->SetActive(false);   // parked, as in a pool
    steppers[2]->SetEnabled(false); // switched off on a live object
    // A still steps in the next tick and is gone after it. Later lines use index 1 and up, because
    // the first pointers in both vectors are then stale.
    app.Destroy(objects[0]);        // its slot goes: the others move up
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A", "D", "E"}))
        << "destruction waits for the end of the frame";
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"D", "E"}));

    objects[1]->SetActive(true); // taken back out: steps in its old place
    steppers[2]->SetEnabled(true);
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B", "C", "D", "E"}));

    // B flips E once per Update, before E's turn comes. In the first frame E goes off and is
    // skipped at once; in the second it comes back on and steps in that same frame.
    steppers[1]->toggle = objects[4]; // B switches E off, then on again, within the frame
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B", "C", "D"}));
    app.Tick(0.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"B", "C", "D", "E"}));
}
