// The frame loop's walk over the components that step, held against a plain model of it: the
// components in the order they were enrolled (taking an object from a pool moves it last), each
// stepping when it is enabled on an active object and not paused, asked when the walk reaches
// it. Hundreds of objects, most of them parked at any time, so the walk crosses many words of
// its bit set and closes up the holes destruction leaves; the scene's registry of enabled
// components is held to the same order.
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

struct Harness;

struct Stepper : Component {
    Stepper(Harness& h, int i) : harness(&h), id(i) {}
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    Harness* harness;
    int id;
};

// What the model knows of one component.
struct Entry {
    Stepper* component = nullptr;
    int object = -1;
    bool enabled = true;
    bool paused = false;
    bool alive = true;
    bool started = false;
    int target = -1; // the component whose switch it flips in its Update, if any
};

struct ObjectEntry {
    GameObject* object = nullptr;
    bool self = true;   // its own flag
    bool active = true; // in the hierarchy: one queued for destruction wakes no more
    bool alive = true;
    bool doomed = false; // destroyed at the end of the next frame
    std::vector<int> components;
};

struct Harness {
    Application app;
    std::vector<Entry> entries;
    std::vector<ObjectEntry> objects;
    std::vector<int> order; // the model's walk order, by component id
    std::vector<int> seen[3];
    std::uint32_t state = 0x9e3779b9u;

    std::uint32_t Next() { // xorshift32: the test's own choices, the same every run
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Pick(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

    bool Steps(int id) const {
        const Entry& e = entries[static_cast<std::size_t>(id)];
        return e.alive && e.started && e.enabled && !e.paused &&
               objects[static_cast<std::size_t>(e.object)].active;
    }

    void MakeObject() {
        const int index = static_cast<int>(objects.size());
        ObjectEntry o;
        o.object = app.ActiveScene().CreateGameObject("o");
        const int parts = index % 5 == 0 ? 2 : 1;
        for (int k = 0; k < parts; ++k) {
            const int id = static_cast<int>(entries.size());
            Entry e;
            e.component = o.object->AddComponent<Stepper>(*this, id);
            e.object = index;
            entries.push_back(e);
            o.components.push_back(id);
            order.push_back(id);
        }
        objects.push_back(o);
    }

    // Flips the switch of a component from another's Update: on the scene, or in the model only.
    void Flip(int id, bool live) {
        Entry& e = entries[static_cast<std::size_t>(id)];
        ObjectEntry& o = objects[static_cast<std::size_t>(e.object)];
        if (!e.alive) {
            return;
        }
        if (id % 2 == 0) {
            e.enabled = !e.enabled;
            e.paused = false;
            if (live) {
                e.component->SetEnabled(e.enabled);
            }
        } else {
            o.self = !o.self;
            const bool was = o.active;
            o.active = o.self && !o.doomed;
            if (o.active != was) {
                for (int c : o.components) {
                    entries[static_cast<std::size_t>(c)].paused = false;
                }
            }
            if (live) {
                o.object->SetActive(o.self);
            }
        }
    }

    void Record(unsigned phase, int id) {
        seen[phase].push_back(id);
        if (phase == 1 && entries[static_cast<std::size_t>(id)].target >= 0) {
            Flip(entries[static_cast<std::size_t>(id)].target, true);
        }
    }

    // The model's walk of one phase; in Update it makes the same flips as the components.
    std::vector<int> Walk(unsigned phase) {
        std::vector<int> out;
        const std::vector<int> snapshot = order;
        for (int id : snapshot) {
            if (Steps(id)) {
                out.push_back(id);
                if (phase == 1 && entries[static_cast<std::size_t>(id)].target >= 0) {
                    Flip(entries[static_cast<std::size_t>(id)].target, false);
                }
            }
        }
        return out;
    }

    void Forget(int object) {
        ObjectEntry& o = objects[static_cast<std::size_t>(object)];
        o.alive = false;
        for (int c : o.components) {
            entries[static_cast<std::size_t>(c)].alive = false;
            order.erase(std::find(order.begin(), order.end(), c));
        }
    }

    // Between frames: what a game does to its objects.
    void Shuffle() {
        for (int n = 0; n < 12; ++n) {
            const int i = Pick(static_cast<int>(objects.size()));
            ObjectEntry& o = objects[static_cast<std::size_t>(i)];
            if (!o.alive || o.doomed) {
                continue;
            }
            const int c = o.components[static_cast<std::size_t>(Pick(static_cast<int>(o.components.size())))];
            Entry& e = entries[static_cast<std::size_t>(c)];
            switch (Pick(8)) {
            case 0: // parked, as in a pool
            case 1:
                if (o.active) {
                    o.self = o.active = false;
                    o.object->SetActive(false);
                    for (int k : o.components) {
                        entries[static_cast<std::size_t>(k)].paused = false;
                    }
                }
                break;
            case 2: // taken from the pool: it moves last, as if built now
            case 3:
                if (!o.active) {
                    app.ActiveScene().Rebirth(*o.object);
                    for (int k : o.components) {
                        order.erase(std::find(order.begin(), order.end(), k));
                        order.push_back(k);
                    }
                    o.self = o.active = true;
                    o.object->SetActive(true);
                }
                break;
            case 4:
                if (e.enabled && o.active) {
                    e.paused = !e.paused;
                    if (e.paused) {
                        e.component->PauseSteps();
                    } else {
                        e.component->ResumeSteps();
                    }
                }
                break;
            case 5:
                e.target = Pick(3) == 0 ? -1 : Pick(static_cast<int>(entries.size()));
                break;
            case 6:
                if (Pick(2) == 0) {
                    app.DestroyImmediate(o.object);
                    Forget(i);
                } else {
                    app.Destroy(o.object); // steps once more, then goes
                    o.doomed = true;
                }
                break;
            default:
                MakeObject();
                break;
            }
        }
    }

    void Frame(int frame) {
        for (Entry& e : entries) { // the frame's first starts
            e.started =
                e.started || (e.alive && e.enabled && objects[static_cast<std::size_t>(e.object)].active);
        }
        const std::vector<Entry> entriesBefore = entries;
        const std::vector<ObjectEntry> objectsBefore = objects;
        std::vector<int> expected[3];
        expected[0] = Walk(0);
        expected[1] = Walk(1);
        expected[2] = Walk(2);
        entries = entriesBefore; // the frame itself flips them again, through Record
        objects = objectsBefore;
        for (auto& s : seen) {
            s.clear();
        }
        app.Tick(app.Time().FixedDeltaTime()); // one fixed step a frame
        for (unsigned p = 0; p < 3; ++p) {
            ASSERT_EQ(seen[p], expected[p]) << "frame " << frame << ", phase " << p;
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i].alive && objects[i].doomed) {
                Forget(static_cast<int>(i));
            }
        }
        // The scene's registry of the enabled ones keeps the same order.
        std::vector<int> enabled;
        std::vector<int> expectedEnabled;
        for (Component* c : app.ActiveScene().EnabledComponents<Stepper>()) {
            enabled.push_back(static_cast<Stepper*>(c)->id);
        }
        for (int id : order) {
            const Entry& e = entries[static_cast<std::size_t>(id)];
            if (e.alive && e.enabled && objects[static_cast<std::size_t>(e.object)].active) {
                expectedEnabled.push_back(id);
            }
        }
        ASSERT_EQ(enabled, expectedEnabled) << "frame " << frame;
    }
};

void Stepper::FixedUpdate() {
    harness->Record(0, id);
}
void Stepper::Update() {
    harness->Record(1, id);
}
void Stepper::LateUpdate() {
    harness->Record(2, id);
}

} // namespace

TEST(StepOrderTest, TheWalkMatchesTheModelThroughParkingReuseSwitchesAndDestruction) {
    Harness h;
    for (int i = 0; i < 300; ++i) {
        h.MakeObject();
    }
    for (int i = 0; i < 300; i += 3) { // most of a pool lies parked
        h.objects[static_cast<std::size_t>(i)].self = h.objects[static_cast<std::size_t>(i)].active = false;
        h.objects[static_cast<std::size_t>(i)].object->SetActive(false);
    }
    for (int i = 0; i < 360; i += 7) { // flips reach earlier and later ones, near and far
        h.entries[static_cast<std::size_t>(i)].target = (i * 37 + 11) % 360;
    }
    std::size_t walked = 0;
    for (int frame = 0; frame < 400; ++frame) {
        h.Shuffle();
        h.Frame(frame);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        walked += h.seen[1].size();
    }
    EXPECT_GT(walked, 400u * 50u) << "the model let too few step to tell anything";
}
