// Lookups by type answer from lists the scene keeps as components and objects come and go;
// each check compares them with a plain walk of the scene, the way lookups used to be done.
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class Widget : public Component {};
class Knob : public Widget {}; // found as a Widget too
class Other : public Component {};
class Marker { // an interface beside Component
public:
    virtual ~Marker() = default;
};
class MarkedOther : public Other, public Marker {};

// The objects in the order they were made, walked with a dynamic_cast on every component.
template <class T>
std::vector<T*> Walk(const std::vector<Handle<GameObject>>& made, const Scene& scene, bool includeInactive) {
    std::vector<T*> out;
    for (const Handle<GameObject>& h : made) {
        const GameObject* o = h.Get();
        if (!o || &o->GetScene() != &scene || o->IsDestroyed() ||
            (!includeInactive && !o->ActiveInHierarchy())) {
            continue;
        }
        for (const auto& c : o->Components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <class T> std::vector<T*> Found(const Scene& scene, bool includeInactive) {
    std::vector<T*> out;
    scene.FindObjectsOfType<T>(out, includeInactive);
    return out;
}

class TypeLookupTest : public ::testing::Test {
protected:
    Scene& scene() { return app.ActiveScene(); }
    GameObject* Make(Scene& s, const char* name, GameObject* parent = nullptr) {
        GameObject* o = s.CreateGameObject(name, parent ? &parent->GetTransform() : nullptr);
        made.emplace_back(o);
        return o;
    }

    // Every class, active only and with inactive objects, against the plain walk.
    void ExpectAgree(const char* when) {
        SCOPED_TRACE(when);
        for (bool inactive : {false, true}) {
            EXPECT_EQ(Found<Widget>(scene(), inactive), Walk<Widget>(made, scene(), inactive));
            EXPECT_EQ(Found<Knob>(scene(), inactive), Walk<Knob>(made, scene(), inactive));
            EXPECT_EQ(Found<Other>(scene(), inactive), Walk<Other>(made, scene(), inactive));
            EXPECT_EQ(Found<Marker>(scene(), inactive), Walk<Marker>(made, scene(), inactive));
        }
        std::vector<Widget*> widgets = Walk<Widget>(made, scene(), false);
        EXPECT_EQ(scene().FindObjectOfType<Widget>(), widgets.empty() ? nullptr : widgets.front());
    }

    Application app;
    std::vector<Handle<GameObject>> made;
};

} // namespace

TEST_F(TypeLookupTest, ListsFollowActivationDestructionAndLateComponents) {
    GameObject* a = Make(scene(), "a");
    a->AddComponent<Widget>();
    GameObject* b = Make(scene(), "b");
    b->AddComponent<Knob>();
    b->AddComponent<MarkedOther>();
    ExpectAgree("built on the first lookup");
    ASSERT_EQ(Found<Widget>(scene(), false),
              (std::vector<Widget*>{a->GetComponent<Widget>(), b->GetComponent<Knob>()}));

    GameObject* c = Make(scene(), "c", a);
    Knob* childKnob = c->AddComponent<Knob>();
    Knob* lateKnob = a->AddComponent<Knob>(); // added to an older object: still in object order
    ExpectAgree("components added after the lists exist");
    EXPECT_EQ(Found<Knob>(scene(), false),
              (std::vector<Knob*>{lateKnob, b->GetComponent<Knob>(), childKnob}));

    lateKnob->SetEnabled(false); // a disabled component on an active object is still found
    ExpectAgree("a component disabled");
    lateKnob->SetEnabled(true);

    a->SetActive(false); // its child goes with it
    ExpectAgree("a parent deactivated");
    EXPECT_EQ(Found<Knob>(scene(), false), (std::vector<Knob*>{b->GetComponent<Knob>()}));
    a->SetActive(true);
    ExpectAgree("reactivated");

    app.Destroy(b->GetComponent<Knob>());
    app.Tick(0.02f);
    ExpectAgree("a component destroyed");
    app.Destroy(a);
    ExpectAgree("an object queued for destruction");
    app.Tick(0.02f);
    ExpectAgree("the object and its child deleted");
    EXPECT_EQ(Found<Knob>(scene(), true), std::vector<Knob*>{});
    EXPECT_EQ(Found<Other>(scene(), true).size(), 1u);
}

TEST_F(TypeLookupTest, ParkedAndReusedTemplateObjectsAndSceneMoves) {
    Template knobs = app.Resources().RegisterTemplate("Knob", [this](Scene& s) {
        GameObject* o = Make(s, "Knob");
        o->AddComponent<Knob>();
        Make(s, "Handle", o)->AddComponent<MarkedOther>();
        return o;
    });
    EXPECT_EQ(Found<Knob>(scene(), false), std::vector<Knob*>{}); // the list exists before any knob
    GameObject* first = app.Instantiate(knobs);
    GameObject* second = app.Instantiate(knobs);
    ExpectAgree("built from a template");

    first->SetActive(false); // parked, as a pool does
    ExpectAgree("parked");
    GameObject* third = app.Instantiate(knobs);
    first->SetActive(true); // taken again
    ExpectAgree("reused");
    EXPECT_EQ(Found<Knob>(scene(), false).front(), first->GetComponent<Knob>()); // its old place

    app.DontDestroyOnLoad(*second);
    ExpectAgree("one moved to the persistent scene");
    std::vector<Knob*> kept;
    app.PersistentScene().FindObjectsOfType(kept);
    EXPECT_EQ(kept, (std::vector<Knob*>{second->GetComponent<Knob>()}));
    EXPECT_EQ(Found<Knob>(scene(), false),
              (std::vector<Knob*>{first->GetComponent<Knob>(), third->GetComponent<Knob>()}));

    app.DestroyImmediate(third);
    ExpectAgree("destroyed at once");
}

namespace {
class LateWidget : public Component {};
class LateKnob : public LateWidget {};
class LateOther : public Component, public Marker {};
} // namespace

// Classes numbered after the answer table is full are still told apart, by asking each time.
TEST(TypeAnswersTest, ClassesNumberedPastTheTableAreStillToldApart) {
    while (detail::NewComponentTypeId() < detail::kTypeAnswers) {
    }
    Application app;
    GameObject* o = app.ActiveScene().CreateGameObject("late");
    LateKnob* knob = o->AddComponent<LateKnob>();
    LateOther* other = o->AddComponent<LateOther>();
    ASSERT_GE(knob->TypeId(), detail::kTypeAnswers);
    for (int ask = 0; ask < 2; ++ask) { // the second time would read a cached answer
        EXPECT_EQ(o->GetComponent<LateWidget>(), knob);
        EXPECT_EQ(o->GetComponent<LateKnob>(), knob);
        EXPECT_EQ(o->GetComponent<LateOther>(), other);
        EXPECT_EQ(o->GetComponent<Marker>(), other);
        EXPECT_EQ(other->As<LateWidget>(), nullptr);
        EXPECT_EQ(knob->As<Marker>(), nullptr);
    }
}
