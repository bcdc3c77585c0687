#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/input/InputState.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/services/HapticsService.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class DiContainer;
class GameObject;
class PreferenceStore;

struct ApplicationConfig {
    std::uint64_t seed = 1; // the run's random seed
    PreferenceStore* preferences =
        nullptr;                       // becomes the store behind PlayerPrefs while the application lives
    std::string version = "0.0.0";     // the application's version text
    float fixedDeltaTime = 0.02f;      // length of one physics step
    Vec2 screenSize{1080.0f, 1920.0f}; // pixels
};

// The engine: owns time, input, randomness, resources, physics, routines and the scenes,
// and runs the frame loop. Nothing in it reads a clock: time moves by the deltas handed in.
class Application {
public:
    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // [SECTION] Frame loop
    // One frame: starts, fixed steps (components, physics, contacts) as the accumulated time
    // asks, pointer events of the user interface, Update, timed routines and delayed calls, LateUpdate,
    // drawing, end-of-frame routines, deferred destruction, a pending scene load.
    void Tick(float deltaTime);
    void SetDrawHook(std::function<void(Application&)> draw) { m_Draw = std::move(draw); }
    bool InFrame() const { return m_InFrame; }

    // [SECTION] Systems
    const FrameTime& Time() const { return m_Time; }
    InputState& Input() { return m_Input; }
    Random& Rng() { return m_Random; }
    // For looks only (particles, jitter), so an effect added or removed never changes a run.
    Random& CosmeticRng() { return m_CosmeticRandom; }
    ResourceStore& Resources() { return m_Resources; }
    PhysicsWorld& Physics() { return *m_Physics; }
    UiSystem& Ui() { return *m_Ui; }
    AudioBackend& Audio() { return m_Mixer; } // every sound passes the mixer's channel volumes
    AudioMixer& Mixer() { return m_Mixer; }
    // Not owned; it must outlive the application or be taken back first. nullptr: silence again.
    void SetAudioBackend(AudioBackend* backend) { m_Mixer.SetTarget(backend ? backend : &m_NullAudio); }
    HapticsService& Haptics() { return *m_Haptics; }
    // Not owned, as the audio backend. nullptr: vibrations go nowhere again.
    void SetHaptics(HapticsService* haptics) { m_Haptics = haptics ? haptics : &m_NullHaptics; }
    RoutineScheduler& Routines() { return m_Routines; }
    DelayedCalls& Delayed() { return m_Delayed; }
    PreferenceStore* Preferences() const { return m_Config.preferences; }
    const std::string& Version() const { return m_Config.version; }
    const Vec2& ScreenSize() const { return m_Config.screenSize; }
    void SetScreenSize(const Vec2& pixels) { m_Config.screenSize = pixels; }

    // [SECTION] Scenes
    int RegisterScene(std::string name, SceneRecipe recipe); // returns the build index
    void LoadScene(int buildIndex);                          // at the end of the frame when called in one
    Scene& ActiveScene() { return *m_ActiveScene; }
    Scene& PersistentScene() { return *m_PersistentScene; }
    void DontDestroyOnLoad(GameObject& object);
    int SceneLoadCount() const { return m_SceneLoads; }

    // [SECTION] Start-up list: run once, before the first scene loads
    void AddStartup(std::string name, std::function<void(Application&)> operation);
    void RunStartup();

    // [SECTION] Objects
    // Builds the template again; the new object is named after it and remembers it.
    GameObject* Instantiate(const Template& source, Transform* parent = nullptr,
                            DiContainer* injector = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr); // through its template
    void Destroy(GameObject* object);   // at the end of the frame
    void Destroy(Component* component); // at the end of the frame
    void DestroyImmediate(GameObject* object);
    // Destroys several objects at once: every one says goodbye (OnDisable, OnDestroy) before
    // any is deleted, so their hooks may still reach each other.
    void DestroyImmediate(const std::vector<GameObject*>& objects);

    // Sent to every component when the application goes to or comes back from the background.
    void SetApplicationPaused(bool paused);

    // Room for that many components pausing their steps until a time at once (objects made
    // ahead that pause as they wake), so their pauses never grow the tables in play.
    void ReserveTimedResumes(std::size_t components);

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;

    void Enrol(Component* component);
    void Unenrol(Component* component);
    inline void SetStepping(Component* component, bool stepping);   // mirrors its OnEnable/OnDisable
    std::uint64_t ResumeAt(Component* component, double sceneTime); // returns the resume's ticket
    void ResumeDue();                                               // pauses run out by this frame's time
    void QueueStart(Component* component);
    void FlushStarts();
    template <unsigned phaseIndex> void RunPhase(); // one walk a phase, so a step is one call
    void CompactPhase(unsigned phaseIndex);
    void DestroyComponentNow(Component* component);
    void SayGoodbye(GameObject* object, std::vector<GameObject*>& subtree);
    void Delete(const std::vector<GameObject*>& subtree);
    void ProcessDestroyQueue();
    void DoLoadScene(int buildIndex);
    void ForEachComponent(const std::function<void(Component&)>& fn);

    ApplicationConfig m_Config;
    FrameTime m_Time;
    InputState m_Input;
    Random m_Random;
    Random m_CosmeticRandom;
    ResourceStore m_Resources;
    RoutineScheduler m_Routines;
    DelayedCalls m_Delayed;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<UiSystem> m_Ui;
    NullAudioBackend m_NullAudio;
    AudioMixer m_Mixer;
    NullHaptics m_NullHaptics;
    HapticsService* m_Haptics = &m_NullHaptics;
    std::unique_ptr<Scene> m_PersistentScene;
    std::unique_ptr<Scene> m_ActiveScene;

    struct SceneEntry {
        std::string name;
        SceneRecipe recipe;
    };
    std::vector<SceneEntry> m_SceneRecipes;
    int m_PendingSceneLoad = -1;
    int m_SceneLoads = 0;

    struct Startup {
        std::string name;
        std::function<void(Application&)> operation;
    };
    std::vector<Startup> m_Startup;
    bool m_StartupDone = false;

    std::vector<Component*> m_Phases[3]; // in the order enrolled; destruction leaves holes
    // Beside each list, one bit a slot: whether the component steps now. The walk finds the set
    // bits a word at a time, so parked objects (a pool holds thousands) cost next to nothing.
    std::vector<std::uint64_t> m_PhaseSteps[3];
    std::size_t m_PhaseHoles[3] = {0, 0, 0}; // closed up once they are a fair share of the list
    // Timed resumes name their component by a slot that destruction empties, so a resume
    // never reaches a deleted component, and by a ticket that a later pause outdates.
    struct TimedResume {
        double time;
        std::uint64_t ticket; // also breaks ties: earlier first
        std::uint32_t slot;
    };
    std::vector<TimedResume> m_TimedResumes; // a min-heap on (time, ticket)
    // Resumes asked in the order of their times (the usual case: waits of one length) queue
    // here instead, from m_ResumeRunHead on, and skip the heap.
    std::vector<TimedResume> m_ResumeRun;
    std::size_t m_ResumeRunHead = 0;
    std::vector<Component*> m_ResumeSlots;
    std::vector<std::uint32_t> m_FreeResumeSlots;
    std::uint64_t m_LastResumeTicket = 0;
    std::vector<Handle<Component>> m_StartQueue;
    std::vector<Handle<Component>> m_StartBatch;
    std::vector<Handle<GameObject>> m_DestroyObjects;
    std::vector<Handle<Component>> m_DestroyComponents;
    std::function<void(Application&)> m_Draw;
    double m_Accumulator = 0.0;
    bool m_InFrame = false;
};

// Asked on every switch and pause of a component that steps, hundreds of times a frame: inline.
inline void Application::SetStepping(Component* c, bool stepping) {
    for (unsigned p = 0; p < 3; ++p) {
        const std::uint32_t slot = c->m_PhaseSlot[p];
        if (slot != ~0u) {
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64u);
            std::uint64_t& word = m_PhaseSteps[p][slot / 64u];
            word = stepping ? (word | bit) : (word & ~bit);
        }
    }
}

} // namespace engine
