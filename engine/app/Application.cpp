/*
 * Runs the frame loop and owns the scenes, the component lists, the timed resumes and the start
 * and destroy queues. Each phase keeps a list of components plus one bit per slot telling whether
 * that component steps now; leaving makes a null hole that is closed up after a walk. Tick wakes
 * and starts components, runs the fixed steps, then the per-frame phases, and last the queued
 * destruction and scene change. Work that would pull objects from under running code is queued,
 * and handles let queued entries outlive their targets.
 */
#include "engine/app/Application.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace engine {

namespace {
constexpr float kMaximumDeltaTime = 1.0f / 3.0f; // a longer stall is not caught up
// Forgives rounding in the summed frame times: 0.01999995 gathered still counts as a full step of
// 0.02.
constexpr double kStepSlack = 1e-7;
} // namespace

// One seed feeds two generators, the second altered by the XOR, so cosmetic draws do not shift the
// main sequence. The scenes come last because they take a reference to this application, and index
// -1 marks them as not built from a registered recipe.
Application::Application(ApplicationConfig config)
    : m_Config(std::move(config)), m_Random(m_Config.seed),
      m_CosmeticRandom(m_Config.seed ^ 0x9e3779b97f4a7c15ULL), m_Resources(*this), m_Routines(m_Time),
      m_Delayed(m_Time), m_Physics(std::make_unique<PhysicsWorld>(*this)),
      m_Ui(std::make_unique<UiSystem>(*this)) {
    m_Time.m_FixedDelta = m_Config.fixedDeltaTime;
    m_Mixer.SetTarget(&m_NullAudio);
    if (m_Config.preferences) {
        PlayerPrefs::SetStore(m_Config.preferences);
    }
    m_PersistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    m_ActiveScene = std::make_unique<Scene>(*this, "Untitled", -1);
}

Application::~Application() {
    // Scenes go by hand, while the physics, routines and other members their objects may use still
    // exist.
    m_ActiveScene.reset();
    m_PersistentScene.reset();
    // The store is shared by the whole program, so it is cleared only if it is still the one
    // installed here.
    if (m_Config.preferences && PlayerPrefs::Store() == m_Config.preferences) {
        PlayerPrefs::SetStore(nullptr);
    }
}

// [SECTION] Frame loop

void Application::Tick(float deltaTime) {
    RunStartup();
    // A negative delta becomes 0 and a 2-second stall becomes a third of a second, which at a step
    // of 0.02 is 16 or 17 fixed steps at most.
    deltaTime = std::clamp(deltaTime, 0.0f, kMaximumDeltaTime);
    m_InFrame = true;
    m_Time.m_Delta = deltaTime;
    m_Time.m_Time += deltaTime;
    m_Time.m_Frame += 1;

    // Resumes and starts come before the phases, so a component due now already steps in this
    // frame.
    ResumeDue();
    FlushStarts();

    m_Accumulator += deltaTime;
    const double fixed = m_Time.m_FixedDelta;
    // A delta of 0.05 with a step of 0.02 runs two steps and carries 0.01 to the next frame.
    // Without the test for a positive step, a step of zero would loop forever.
    while (fixed > 0.0 && m_Accumulator + kStepSlack >= fixed) {
        m_Time.m_InFixedStep = true;
        RunPhase<0>();
        m_Physics->Step(m_Time.m_FixedDelta);
        m_Time.m_InFixedStep = false;
        m_Accumulator -= fixed;
        // Components queued during this step start before the next fixed step or Update.
        FlushStarts();
    }

    m_Ui->ProcessInput();
    RunPhase<1>();
    // Routines and delayed calls run between Update and LateUpdate, so LateUpdate sees what they
    // changed.
    m_Routines.RunFramePhase();
    m_Delayed.RunDue();
    RunPhase<2>();
    if (m_Draw) {
        m_Draw(*this);
    }
    m_Time.m_InEndOfFrame = true;
    m_Routines.RunEndOfFramePhase();
    m_Time.m_InEndOfFrame = false;

    ProcessDestroyQueue();
    if (m_PendingSceneLoad >= 0) {
        int index = m_PendingSceneLoad;
        // Cleared before loading, so a LoadScene call made by the new scene's recipe is kept for
        // the next frame instead of being wiped.
        m_PendingSceneLoad = -1;
        DoLoadScene(index);
    }
    m_ActiveScene->Compact();
    m_PersistentScene->Compact();
    m_Input.EndFrame();
    m_InFrame = false;
}

namespace {
constexpr std::size_t kSlotBits = 64;
// Slot 70 is bit 6 of word 1. The word must already exist.
inline void SetSlotBit(std::vector<std::uint64_t>& bits, std::uint32_t slot, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (slot % kSlotBits);
    std::uint64_t& word = bits[slot / kSlotBits];
    word = on ? (word | bit) : (word & ~bit);
}
} // namespace

// Appends the component to the list of each phase in its mask: bit 0 FixedUpdate, bit 1 Update,
// bit 2 LateUpdate. Its step bit is set only if it is enabled, started and not paused; otherwise
// it holds a slot without being called.
void Application::Enrol(Component* c) {
    for (unsigned p = 0; p < 3; ++p) {
        if (c->m_Phases & (1u << p)) {
            const auto slot = static_cast<std::uint32_t>(m_Phases[p].size());
            c->m_PhaseSlot[p] = slot;
            m_Phases[p].push_back(c);
            // Slot 64 is the first to need a second word.
            if (slot / kSlotBits >= m_PhaseSteps[p].size()) {
                m_PhaseSteps[p].push_back(0);
            }
            SetSlotBit(m_PhaseSteps[p], slot,
                       c->m_EnableCalled && c->m_Started && c->m_Enabled && !c->m_StepsPaused);
        }
    }
}

namespace {
// The standard heap keeps its greatest element in front, so ordering by "later" brings the
// earliest time there, with the older ticket first on a tie.
struct LaterResume {
    template <class R> bool operator()(const R& a, const R& b) const {
        return a.time != b.time ? a.time > b.time : a.ticket > b.ticket;
    }
};
} // namespace

// Reserves room so that scheduling need not allocate in play. Superseded entries stay until their
// time comes, so a component that reschedules often can still make the buffers grow.
void Application::ReserveTimedResumes(std::size_t components) {
    m_ResumeSlots.reserve(components);
    m_FreeResumeSlots.reserve(components);
    m_TimedResumes.reserve(components);
    m_ResumeRun.reserve(components);
}

// Schedules a resume and returns its ticket. The component's m_WakeTicket must hold that ticket
// when the time comes, or ResumeDue drops the entry; this is how a newer request replaces an older
// one without a search.
std::uint64_t Application::ResumeAt(Component* c, double sceneTime) {
    if (c->m_WakeSlot == ~0u) {
        if (m_FreeResumeSlots.empty()) {
            c->m_WakeSlot = static_cast<std::uint32_t>(m_ResumeSlots.size());
            m_ResumeSlots.push_back(c);
        } else {
            c->m_WakeSlot = m_FreeResumeSlots.back();
            m_FreeResumeSlots.pop_back();
            m_ResumeSlots[c->m_WakeSlot] = c;
        }
    }
    const std::uint64_t ticket = ++m_LastResumeTicket;
    const TimedResume resume{sceneTime, ticket, c->m_WakeSlot};
    // Times that arrive in order are appended to a sorted run, which is cheaper than the heap.
    // With 5 and 7 waiting in the run, 8 is appended and 6 goes to the heap.
    if (m_ResumeRunHead == m_ResumeRun.size() || m_ResumeRun.back().time <= sceneTime) {
        if (m_ResumeRunHead == m_ResumeRun.size()) {
            m_ResumeRun.clear();
            m_ResumeRunHead = 0;
        } else if (m_ResumeRun.size() == m_ResumeRun.capacity() && m_ResumeRunHead > 0) {
            // Full: the spent front makes room instead of a bigger buffer.
            m_ResumeRun.erase(m_ResumeRun.begin(),
                              m_ResumeRun.begin() + static_cast<std::ptrdiff_t>(m_ResumeRunHead));
            m_ResumeRunHead = 0;
        }
        m_ResumeRun.push_back(resume);
    } else {
        m_TimedResumes.push_back(resume);
        std::push_heap(m_TimedResumes.begin(), m_TimedResumes.end(), LaterResume{});
    }
    return ticket;
}

void Application::ResumeDue() {
    // A resume only lets its own component step again, so the order they are taken in
    // does not show: the in-order run first, then the heap.
    auto resume = [this](const TimedResume& due) {
        Component* c = m_ResumeSlots[due.slot];
        // The slot may be empty or reused by another component by now. Tickets are not repeated,
        // so a stale entry cannot wake the new holder.
        if (c && c->m_WakeTicket == due.ticket) {
            c->ResumeSteps();
        }
    };
    while (m_ResumeRunHead < m_ResumeRun.size() && m_ResumeRun[m_ResumeRunHead].time <= m_Time.m_Time) {
        // The head moves past the entry before the component is resumed, so scheduling again from
        // there finds the run consistent.
        resume(m_ResumeRun[m_ResumeRunHead++]);
    }
    while (!m_TimedResumes.empty() && m_TimedResumes.front().time <= m_Time.m_Time) {
        std::pop_heap(m_TimedResumes.begin(), m_TimedResumes.end(), LaterResume{});
        const TimedResume due = m_TimedResumes.back();
        m_TimedResumes.pop_back();
        resume(due);
    }
}

// Leaves null holes instead of erasing, so the slots of other components stay valid even in the
// middle of a walk. Clearing the bit keeps the walk from reaching the hole, and a second call does
// nothing.
void Application::Unenrol(Component* c) {
    if (c->m_WakeSlot != ~0u) {
        m_ResumeSlots[c->m_WakeSlot] = nullptr;
        m_FreeResumeSlots.push_back(c->m_WakeSlot);
        c->m_WakeSlot = ~0u;
        c->m_WakeTicket = 0;
    }
    for (unsigned p = 0; p < 3; ++p) {
        if (c->m_PhaseSlot[p] != ~0u) {
            m_Phases[p][c->m_PhaseSlot[p]] = nullptr;
            SetSlotBit(m_PhaseSteps[p], c->m_PhaseSlot[p], false);
            c->m_PhaseSlot[p] = ~0u;
            ++m_PhaseHoles[p];
        }
    }
}

template <unsigned p> void Application::RunPhase() {
    auto& list = m_Phases[p];
    auto& steps = m_PhaseSteps[p];
    // Components enrolled during the phase wait for the next one. A step may start or stop
    // others, so a word is read again after every step: each slot is asked when reached.
    const std::size_t count = list.size();
    // Rounded up: 130 components need 3 words.
    const std::size_t words = (count + kSlotBits - 1) / kSlotBits;
    for (std::size_t w = 0; w < words; ++w) {
        const std::size_t left = count - w * kSlotBits;
        // The last word may be partly used: with 2 slots left the mask is binary 11. A full word
        // is handled apart because shifting by 64 is undefined.
        const std::uint64_t inRange = left >= kSlotBits ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
        std::uint64_t ahead = inRange; // the slots of this word not reached yet
        // Indexing the vector afresh also holds up when a step enrols components and the words are
        // reallocated.
        for (std::uint64_t due = steps[w] & ahead; due != 0; due = steps[w] & ahead) {
            const int b = std::countr_zero(due);
            // With b = 3 this clears bits 0 to 3, so a component that turns an earlier slot back
            // on waits for the next walk.
            ahead &= ~std::uint64_t{1} << b; // this slot and those before it
            Component* c = list[w * kSlotBits + static_cast<std::size_t>(b)];
            // A set bit promises all of this, so whatever changes one of these states must also
            // refresh the bit.
            assert(c && c->m_Started && c->m_Enabled && c->m_GameObject->m_ActiveInHierarchy);
            if constexpr (p == 0) {
                c->FixedUpdate();
            } else if constexpr (p == 1) {
                c->Update();
            } else {
                c->LateUpdate();
            }
        }
    }
    // Closing holes moves components to other slots, so it waits until the walk is over.
    CompactPhase(p);
}

void Application::CompactPhase(unsigned p) {
    // Holes cost a bit each in the walk; closing them up touches every component enrolled, so
    // it waits until they are a quarter of the list, or until the list would soon have to grow
    // (objects taken from a pool enrol again at the end) and allocate in play.
    auto& list = m_Phases[p];
    // With 400 slots, 100 holes trigger the work; 99 do not while there is spare capacity for at
    // least 64 more.
    if (m_PhaseHoles[p] == 0 ||
        (m_PhaseHoles[p] * 4 < list.size() && list.capacity() - list.size() >= kSlotBits)) {
        return;
    }
    auto& steps = m_PhaseSteps[p];
    std::size_t write = 0;
    // The write position does not pass the read position, so entries and bits are overwritten only
    // after they were read, and the stepping order is kept.
    for (std::size_t read = 0; read < list.size(); ++read) {
        if (Component* c = list[read]) {
            const bool stepping = (steps[read / kSlotBits] >> (read % kSlotBits)) & 1u;
            const auto slot = static_cast<std::uint32_t>(write++);
            c->m_PhaseSlot[p] = slot;
            list[slot] = c;
            SetSlotBit(steps, slot, stepping);
        }
    }
    list.resize(write);
    steps.resize((write + kSlotBits - 1) / kSlotBits);
    if (write % kSlotBits != 0) {
        steps.back() &= (std::uint64_t{1} << (write % kSlotBits)) - 1; // slots past the end step never
    }
    m_PhaseHoles[p] = 0;
}

// The flag keeps a component from being queued twice, and a started one is not queued again.
void Application::QueueStart(Component* c) {
    if (c->m_Started || c->m_StartQueued) {
        return;
    }
    c->m_StartQueued = true;
    m_StartQueue.emplace_back(c);
}

void Application::FlushStarts() {
    while (!m_StartQueue.empty()) {
        // The batch is swapped out because Start may queue more components; those land in the
        // other vector and are taken on the next pass, until none are left.
        m_StartBatch.swap(m_StartQueue);
        for (Handle<Component>& h : m_StartBatch) {
            Component* c = h.Get();
            if (!c) {
                continue;
            }
            c->m_StartQueued = false;
            // A component that is inactive now leaves the queue unstarted and has to be queued
            // again to start.
            if (!c->m_Started && !c->m_Destroying && c->IsActiveAndEnabled()) {
                // Set before stepping is refreshed, since only started components may step, and
                // before Start, so queueing itself from there has no effect.
                c->m_Started = true;
                c->RefreshStepping();
                c->Start();
            }
        }
        m_StartBatch.clear();
    }
}

// [SECTION] Scenes

int Application::RegisterScene(std::string name, SceneRecipe recipe) {
    m_SceneRecipes.push_back({std::move(name), std::move(recipe)});
    return static_cast<int>(m_SceneRecipes.size()) - 1;
}

void Application::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_SceneRecipes.size())) {
        Log::Error("[Application] There is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // During a frame the load waits for its end. Only one index is kept, so the last request wins.
    if (m_InFrame) {
        m_PendingSceneLoad = buildIndex;
        return;
    }
    DoLoadScene(buildIndex);
}

void Application::DoLoadScene(int buildIndex) {
    // A scene loaded before the first Tick still gets the start-up list run ahead of it.
    RunStartup();
    // Tear down the old scene first, so its objects say goodbye before the new ones wake.
    DestroyImmediate(m_ActiveScene->RootObjects());
    m_ActiveScene.reset();
    m_Routines.ForgetPlans(); // what made ahead planned its routines is gone with the scene
    const SceneEntry& entry = m_SceneRecipes[static_cast<std::size_t>(buildIndex)];
    m_ActiveScene = std::make_unique<Scene>(*this, entry.name, buildIndex);
    m_Time.m_LevelLoadTime = m_Time.m_Time;
    ++m_SceneLoads;

    Scene& scene = *m_ActiveScene;
    // The recipe runs first because it creates the installers. Their bindings go in before the
    // container becomes the injector and construction ends, so injection at that point can find
    // them.
    scene.BeginConstruction(nullptr);
    entry.recipe(scene);
    std::vector<Installer*> installers;
    scene.FindObjectsOfType<Installer>(installers, true);
    for (Installer* installer : installers) {
        installer->InstallBindings(scene.Container());
    }
    scene.SetConstructionInjector(&scene.Container());
    scene.EndConstruction();
}

void Application::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, starting at the root, even when a child was passed in.
    GameObject* root = &object.GetTransform().Root()->Owner();
    if (root->m_Scene == m_PersistentScene.get()) {
        return;
    }
    Scene& from = *root->m_Scene;
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&root->GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->Owner());
        for (Transform* c : t->Children()) {
            stack.push_back(c);
        }
    }
    for (GameObject* o : subtree) {
        // Ownership passes straight from the old scene to the persistent one, so the object is not
        // destroyed in between.
        m_PersistentScene->Adopt(from.Release(o));
        o->m_Persistent = true;
    }
}

// [SECTION] Start-up list

void Application::AddStartup(std::string name, std::function<void(Application&)> operation) {
    m_Startup.push_back({std::move(name), std::move(operation)});
}

void Application::RunStartup() {
    if (m_StartupDone) {
        return;
    }
    // Set before the operations run: one that loads a scene comes back here and must not start the
    // list again.
    m_StartupDone = true;
    for (Startup& s : m_Startup) {
        s.operation(*this);
    }
}

// [SECTION] Objects

GameObject* Application::Instantiate(const Template& source, Transform* parent, DiContainer* injector) {
    if (!source || !source.Entry()->recipe) {
        Log::Error("[Application] Instantiate was given no template");
        return nullptr;
    }
    // The new object belongs to its parent's scene, or to the active scene when it has no parent.
    Scene& scene = parent ? parent->Owner().GetScene() : *m_ActiveScene;
    scene.BeginConstruction(injector);
    GameObject* root = source.Entry()->recipe(scene);
    if (root) {
        root->SetTemplate(source.Entry());
        root->SetName(source.Name());
        if (parent) {
            root->GetTransform().SetParent(parent, false);
        }
    } else {
        Log::Error("[Application] The template \"" + source.Name() + "\" built nothing");
    }
    // Reached even when the recipe built nothing, so each BeginConstruction is matched.
    scene.EndConstruction();
    return root;
}

GameObject* Application::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.Template()) {
        Log::Error("[Application] \"" + original.Name() +
                   "\" was not built from a template and cannot be copied");
        return nullptr;
    }
    // Runs the template's recipe again, so changes made to the original since it was built are not
    // carried over.
    return Instantiate(Template(original.Template()), parent, nullptr);
}

void Application::Destroy(GameObject* object) {
    if (!object || object->m_DestroyQueued) {
        return;
    }
    // Only the queue flag is set here. m_Destroying must stay false until SayGoodbye, which skips
    // objects that already have it.
    object->m_DestroyQueued = true;
    m_DestroyObjects.emplace_back(object);
}

void Application::Destroy(Component* component) {
    if (!component || component->m_Destroying) {
        return;
    }
    component->m_Destroying = true;
    m_DestroyComponents.emplace_back(component);
}

void Application::ProcessDestroyQueue() {
    // OnDisable and OnDestroy hooks may queue more, so both queues are swapped out and the loop
    // repeats until they stay empty. Handles whose target has already gone resolve to null and are
    // skipped.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(m_DestroyComponents);
        for (auto& h : components) {
            if (Component* c = h.Get()) {
                DestroyComponentNow(c);
            }
        }
        std::vector<Handle<GameObject>> objects;
        objects.swap(m_DestroyObjects);
        std::vector<GameObject*> batch;
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) {
                batch.push_back(o);
            }
        }
        DestroyImmediate(batch);
    }
}

void Application::DestroyComponentNow(Component* c) {
    GameObject& owner = *c->m_GameObject;
    if (c->m_EnableCalled) {
        c->SetEnableCalled(false);
        c->OnDisable();
    }
    m_Routines.StopAll(c);
    if (c->m_Awoken) {
        c->OnDestroy();
    }
    // Stopped a second time because OnDestroy may have started new routines.
    m_Routines.StopAll(c);
    m_Delayed.Cancel(c);
    // The phase lists and resume slots hold raw pointers, so they must let go before the erase
    // below frees the component.
    Unenrol(c);
    owner.GetScene().Unregister(c);
    auto& list = owner.m_Components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        list.erase(it);
        owner.RecountPhases();
    }
}

void Application::DestroyImmediate(GameObject* object) {
    if (object) {
        DestroyImmediate(std::vector<GameObject*>{object});
    }
}

void Application::DestroyImmediate(const std::vector<GameObject*>& objects) {
    // Hooks run for one object may delete another in the list, so each is looked up again at its
    // turn. A child already taken along with its parent is skipped.
    std::vector<Handle<GameObject>> handles(objects.begin(), objects.end());
    std::vector<GameObject*> doomed;
    for (Handle<GameObject>& h : handles) {
        if (GameObject* o = h.Get(); o && !o->m_Destroying) {
            SayGoodbye(o, doomed);
        }
    }
    Delete(doomed);
}

// Deactivates the tree while it is still whole, marks every object in it, and only then calls the
// OnDestroy hooks. Nothing is freed here; the objects are added to doomed for Delete.
void Application::SayGoodbye(GameObject* object, std::vector<GameObject*>& doomed) {
    if (object->m_ActiveInHierarchy) {
        object->RunDeactivation();
    }
    const std::size_t first = doomed.size(); // those before said goodbye in an earlier call
    std::vector<Transform*> stack{&object->GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = &t->Owner();
        if (o->m_Destroying) {
            continue;
        }
        o->m_Destroying = true;
        o->m_DestroyQueued = true;
        // A parent is added before its descendants, and Delete relies on that order.
        doomed.push_back(o);
        for (Transform* child : t->Children()) {
            stack.push_back(child);
        }
    }
    // Goodbyes run parent first; a hook may still reach any object of the batch.
    for (std::size_t i = first; i < doomed.size(); ++i) {
        GameObject* o = doomed[i];
        if (!o->m_GoodbyeSaid) {
            o->m_GoodbyeSaid = true;
            for (auto& c : o->m_Components) {
                // Makes a Destroy call on this component from its own hook do nothing.
                c->m_Destroying = true;
                m_Routines.StopAll(c.get());
                if (c->m_Awoken) {
                    c->OnDestroy();
                }
                m_Routines.StopAll(c.get());
                m_Delayed.Cancel(c.get());
                Unenrol(c.get());
            }
        }
    }
}

void Application::Delete(const std::vector<GameObject*>& doomed) {
    // Detach the tops from surviving parents, then delete children before their parents.
    for (GameObject* o : doomed) {
        Transform* parent = o->GetTransform().Parent();
        // Only the top of a doomed tree can have a surviving parent, which must not keep a pointer
        // to a deleted child.
        if (parent && !parent->Owner().m_Destroying) {
            o->GetTransform().SetParent(nullptr, true);
        }
    }
    // Walking backwards turns parent, child, grandchild into grandchild, child, parent.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* o = *it;
        std::unique_ptr<GameObject> owned = o->m_Scene->Release(o);
        owned.reset();
    }
}

void Application::SetApplicationPaused(bool paused) {
    ForEachComponent([paused](Component& c) {
        if (c.IsActiveAndEnabled()) {
            c.OnApplicationPause(paused);
        }
    });
}

void Application::ForEachComponent(const std::function<void(Component&)>& fn) {
    for (Scene* scene : {m_PersistentScene.get(), m_ActiveScene.get()}) {
        // Indexes and sizes are read afresh because the callback may add objects or components,
        // which could invalidate iterators. Ones appended during the walk are visited too.
        for (std::size_t i = 0; i < scene->m_Objects.size(); ++i) {
            GameObject* o = scene->m_Objects[i].get();
            if (!o) {
                continue;
            }
            for (std::size_t k = 0; k < o->m_Components.size(); ++k) {
                fn(*o->m_Components[k]);
            }
        }
    }
}

} // namespace engine
