// A scene's registry of enabled components of a set of classes: after every change of the
// scene it must hold exactly what a plain walk finds (active in the hierarchy, enabled, of one
// of the classes), in scene order, and in the right scene.
#include "engine/app/Application.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The common base lets Walk search for one class and lets Labels read any member's label through
// one cast. Bystander derives from it as well, so a plain search finds components that the
// registry has to leave out.
class Labelled : public Component {
public:
    explicit Labelled(std::string label) : label(std::move(label)) {}
    std::string label;
};
class Sprite : public Labelled {
    using Labelled::Labelled;
};
class BigSprite : public Sprite { // a subclass belongs with its class
    using Sprite::Sprite;
};
class Ribbon : public Labelled {
    using Labelled::Labelled;
};
class Bystander : public Labelled { // of no class the registry asks for
    using Labelled::Labelled;
};
// Switches itself off again as soon as it is switched on.
class Shy : public Sprite {
public:
    using Sprite::Sprite;
    // Runs while the component is being switched on, so the registry sees an enable and a disable
    // nested in one change. Shy is a Sprite: if the inner disable were lost, "c.shy" would show up
    // in the lists.
    void OnEnable() override { SetEnabled(false); }
};

std::vector<std::string> Labels(const std::vector<Component*>& members) {
    std::vector<std::string> out;
    for (Component* c : members) {
        // The cast result is used without a null check, so this may only be given lists whose
        // members derive from Labelled. The Sprite and Ribbon lists meet that.
        out.push_back(c->As<Labelled>()->label);
    }
    return out;
}

// What the registry must hold: every component of the scene, in scene order, filtered.
std::vector<std::string> Walk(const Scene& scene) {
    std::vector<Labelled*> all;
    scene.FindObjectsOfType<Labelled>(all, true);
    std::vector<std::string> out;
    for (Labelled* c : all) {
        // The search by base class also brings in Bystander, which this class test drops.
        // BigSprite and Shy pass as Sprites.
        if (c->IsActiveAndEnabled() && (c->As<Sprite>() || c->As<Ribbon>())) {
            out.push_back(c->label);
        }
    }
    return out;
}

std::vector<std::string> Registry(const Scene& scene) {
    return Labels(scene.EnabledComponents<Sprite, Ribbon>());
}

// Starts with a holding a Sprite and a Bystander, its child b holding a Ribbon, and a separate c
// holding a BigSprite. Scene order is therefore "a.sprite", "b.ribbon", "c.big".
struct Fixture {
    Fixture() {
        // The builder captures this and reads made on each run, so the Fixture must stay at one
        // address while the template is in use. Both labels take the same number before it goes
        // up: the first Instantiate gives "pooled0" and "trail0", the second "pooled1" and
        // "trail1".
        pooled = app.Resources().RegisterTemplate("Pooled", [this](Scene& s) {
            GameObject* o = s.CreateGameObject("Pooled");
            o->AddComponent<Sprite>("pooled" + std::to_string(made));
            s.CreateGameObject("Trail", &o->GetTransform())
                ->AddComponent<Ribbon>("trail" + std::to_string(made));
            ++made;
            return o;
        });
        Scene& s = app.ActiveScene();
        a = s.CreateGameObject("a");
        aSprite = a->AddComponent<Sprite>("a.sprite");
        a->AddComponent<Bystander>("a.bystander");
        b = s.CreateGameObject("b", &a->GetTransform());
        bRibbon = b->AddComponent<Ribbon>("b.ribbon");
        c = s.CreateGameObject("c");
        c->AddComponent<BigSprite>("c.big");
    }
    // What a pool does with an object it takes back, and with one it hands out again.
    void Park(GameObject* o) {
        o->SetActive(false);
        // The pooled objects were created without a parent, so this must leave their place in the
        // scene order alone: a later step parks pooled0, switches it on and expects it ahead of
        // pooled1 again.
        o->GetTransform().SetParent(nullptr, true);
    }

    Application app;
    Template pooled;
    int made = 0;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    Sprite* aSprite = nullptr;
    Ribbon* bRibbon = nullptr;
    std::vector<GameObject*> fromPool;
};

using Strings = std::vector<std::string>;

// The steps run in sequence on one Fixture, so each expected list rests on what the earlier steps
// left behind. Inserting, removing or reordering a step changes the lists of those after it.
struct Step {
    const char* what;
    std::function<void(Fixture&)> act;
    Strings active;     // the active scene's registry afterwards
    Strings persistent; // the persistent scene's
};

} // namespace

TEST(EnabledRegistryTest, FollowsEveryChangeOfTheScene) {
    const std::vector<Step> steps = {
        {"built on the first call", [](Fixture&) {}, {"a.sprite", "b.ribbon", "c.big"}, {}},
        {"a component disabled", [](Fixture& f) { f.aSprite->SetEnabled(false); }, {"b.ribbon", "c.big"}, {}},
        {"enabled again: back in its place",
         [](Fixture& f) { f.aSprite->SetEnabled(true); },
         {"a.sprite", "b.ribbon", "c.big"},
         {}},
        {"a parent deactivated takes its child", [](Fixture& f) { f.a->SetActive(false); }, {"c.big"}, {}},
        {"a disabled component stays out when its object comes back",
         [](Fixture& f) {
             // Disabled while its object is still inactive, so no visible change happens at this
             // point. Reactivating a must then bring back "b.ribbon" but not "a.sprite".
             f.aSprite->SetEnabled(false);
             f.a->SetActive(true);
         },
         {"b.ribbon", "c.big"},
         {}},
        {"enabled on an active object",
         [](Fixture& f) { f.aSprite->SetEnabled(true); },
         {"a.sprite", "b.ribbon", "c.big"},
         {}},
        {"enabled under an inactive parent: still out",
         [](Fixture& f) {
             // With a inactive, b's ribbon goes off and on again and ends with its own flag set.
             // Joining on that flag alone would list "b.ribbon" too early; the next step shows
             // that it returns with the parent.
             f.a->SetActive(false);
             f.bRibbon->SetEnabled(false);
             f.bRibbon->SetEnabled(true);
         },
         {"c.big"},
         {}},
        {"the parent back", [](Fixture& f) { f.a->SetActive(true); }, {"a.sprite", "b.ribbon", "c.big"}, {}},
        {"a component added to an older object goes in object order",
         [](Fixture& f) { f.a->AddComponent<Ribbon>("a.late"); },
         {"a.sprite", "a.late", "b.ribbon", "c.big"},
         {}},
        {"one that switches itself off in OnEnable",
         [](Fixture& f) { f.c->AddComponent<Shy>("c.shy"); },
         {"a.sprite", "a.late", "b.ribbon", "c.big"},
         {}},
        {"a component queued for destruction stays until the frame ends",
         [](Fixture& f) { f.app.Destroy(f.bRibbon); },
         {"a.sprite", "a.late", "b.ribbon", "c.big"},
         {}},
        {"then it is gone", [](Fixture& f) { f.app.Tick(0.02f); }, {"a.sprite", "a.late", "c.big"}, {}},
        {"objects from a template",
         [](Fixture& f) {
             // The three objects are kept because later steps pick them by index: 0 is parked and
             // reborn, 1 moves to the persistent scene, 2 moves there while inactive.
             for (int i = 0; i < 3; ++i) {
                 f.fromPool.push_back(f.app.Instantiate(f.pooled));
             }
         },
         {"a.sprite", "a.late", "c.big", "pooled0", "trail0", "pooled1", "trail1", "pooled2", "trail2"},
         {}},
        {"one parked in the pool",
         [](Fixture& f) { f.Park(f.fromPool[0]); },
         {"a.sprite", "a.late", "c.big", "pooled1", "trail1", "pooled2", "trail2"},
         {}},
        {"handed out again: back in its old place",
         [](Fixture& f) { f.fromPool[0]->SetActive(true); },
         {"a.sprite", "a.late", "c.big", "pooled0", "trail0", "pooled1", "trail1", "pooled2", "trail2"},
         {}},
        {"made to stand where a build now would: last",
         [](Fixture& f) { f.app.ActiveScene().Rebirth(*f.fromPool[0]); },
         {"a.sprite", "a.late", "c.big", "pooled1", "trail1", "pooled2", "trail2", "pooled0", "trail0"},
         {}},
        {"moved to the persistent scene with its child",
         [](Fixture& f) { f.app.DontDestroyOnLoad(*f.fromPool[1]); },
         {"a.sprite", "a.late", "c.big", "pooled2", "trail2", "pooled0", "trail0"},
         {"pooled1", "trail1"}},
        {"an inactive object moved does not join",
         [](Fixture& f) {
             // Parked before the move, so pooled2 leaves the active scene's list and enters
             // neither. The next step switches it on, and it must then join the persistent scene's
             // list, not the one it came from.
             f.Park(f.fromPool[2]);
             f.app.DontDestroyOnLoad(*f.fromPool[2]);
         },
         {"a.sprite", "a.late", "c.big", "pooled0", "trail0"},
         {"pooled1", "trail1"}},
        {"and joins there when taken again",
         [](Fixture& f) { f.fromPool[2]->SetActive(true); },
         {"a.sprite", "a.late", "c.big", "pooled0", "trail0"},
         {"pooled1", "trail1", "pooled2", "trail2"}},
        {"a child given to a parent in the other scene goes with it",
         [](Fixture& f) { f.c->GetTransform().SetParent(&f.fromPool[1]->GetTransform(), false); },
         {"a.sprite", "a.late", "pooled0", "trail0"},
         {"pooled1", "trail1", "pooled2", "trail2", "c.big"}},
        {"an object queued for destruction, then deleted with its child",
         [](Fixture& f) {
             // Destroy only queues the object; the Tick carries the deletion out, which is why
             // both calls belong to one step. "a.sprite" and "a.late" leave the list together.
             f.app.Destroy(f.a);
             f.app.Tick(0.02f);
         },
         {"pooled0", "trail0"},
         {"pooled1", "trail1", "pooled2", "trail2", "c.big"}},
        {"destroyed at once",
         [](Fixture& f) { f.app.DestroyImmediate(f.fromPool[2]); },
         {"pooled0", "trail0"},
         {"pooled1", "trail1", "c.big"}},
    };

    Fixture f;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(f);
        // Reading both registries after every step means that the next change meets lists already
        // built, so it tests their upkeep and not just a first build.
        EXPECT_EQ(Registry(f.app.ActiveScene()), step.active);
        EXPECT_EQ(Registry(f.app.PersistentScene()), step.persistent);
        // The same state is asked for a second time and compared with the walk. The handwritten
        // lists above catch a mistake that the walk and the registry might share; the walk catches
        // a list written down wrongly.
        EXPECT_EQ(Registry(f.app.ActiveScene()), Walk(f.app.ActiveScene()));
        EXPECT_EQ(Registry(f.app.PersistentScene()), Walk(f.app.PersistentScene()));
    }
}

TEST(EnabledRegistryTest, ASceneLoadEmptiesTheActiveSceneAndKeepsThePersistentOne) {
    Application app;
    int level = app.RegisterScene("Level", [](Scene& s) {
        s.CreateGameObject("fresh")->AddComponent<Ribbon>("fresh");
        // Switched off while the scene is being built, so "off" must be missing from the list
        // after the load.
        s.CreateGameObject("off")->AddComponent<Sprite>("off")->SetEnabled(false);
    });
    GameObject* kept = app.ActiveScene().CreateGameObject("kept");
    kept->AddComponent<Sprite>("kept");
    app.ActiveScene().CreateGameObject("old")->AddComponent<Sprite>("old");
    app.DontDestroyOnLoad(*kept);
    // Besides showing that "kept" has left, this read builds the active scene's list before the
    // load, so the load has an existing list to empty.
    EXPECT_EQ(Registry(app.ActiveScene()), Strings{"old"});
    app.LoadScene(level);
    // No Tick comes between the load and this check: the new scene's components must be listed as
    // soon as LoadScene returns.
    EXPECT_EQ(Registry(app.ActiveScene()), Strings{"fresh"});
    EXPECT_EQ(Registry(app.PersistentScene()), Strings{"kept"});
}

TEST(EnabledRegistryTest, ListsOfDifferentClassSetsAreKeptApart) {
    Application app;
    Scene& s = app.ActiveScene();
    GameObject* o = s.CreateGameObject("o");
    Ribbon* ribbon = o->AddComponent<Ribbon>("ribbon");
    o->AddComponent<BigSprite>("big");
    // The two single-class lists are both asked for before anything changes, so the changes below
    // must reach each of them separately.
    EXPECT_EQ(Labels(s.EnabledComponents<Sprite>()), Strings{"big"});
    EXPECT_EQ(Labels(s.EnabledComponents<Ribbon>()), Strings{"ribbon"});
    ribbon->SetEnabled(false);
    o->AddComponent<Sprite>("late");
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ(Labels(s.EnabledComponents<Sprite>()), (Strings{"big", "late"}));
    EXPECT_EQ(Labels(s.EnabledComponents<Ribbon>()), Strings{});
    // First request for this pair of classes, made after the changes: it must come from the
    // present state, without the disabled ribbon.
    EXPECT_EQ(Labels(s.EnabledComponents<Sprite, Ribbon>()), (Strings{"big", "late"}));
}
