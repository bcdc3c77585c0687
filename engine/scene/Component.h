#pragma once

#include "engine/core/FrameTime.h"
#include "engine/core/Object.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

class Application;
class Collider;
class DiContainer;
class GameObject;
class InputState;
class Random;
class Scene;
class Transform;
struct Collision;

// Base of every behaviour attached to a scene object. The engine calls the hooks in this
// order: Inject, Awake (when the object is first active), OnEnable (on every activation),
// Start (once, before the first frame step), FixedUpdate (each physics step), Update (each
// frame), LateUpdate (after each frame), the contact hooks, OnDisable, OnDestroy.
//
// Overrides of FixedUpdate, Update and LateUpdate must be public: AddComponent looks at
// them to enrol only the components that step, so idle ones cost nothing per frame.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *m_GameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Application& App() const { return *m_App; } // asked on every routine, pause and switch: no call
    const FrameTime& Time() const { return *m_FrameTime; } // read by thousands a frame: no call
    const InputState& Input() const;
    Random& Rng() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    // This component as a T, or null: answered from the class table, not by a dynamic_cast.
    template <class T> T* As();
    template <class T> const T* As() const;

    // Whether the class overrides the trigger or collision hooks (an override hidden from
    // view counts as one), so the physics can skip contacts nobody hears.
    bool HearsTriggers() const;
    bool HearsCollisions() const;
    bool Steps() const;                               // overrides FixedUpdate, Update or LateUpdate
    std::uint32_t TypeId() const { return m_TypeId; } // of its class; see ComponentType.h

    // [SECTION] Lifecycle hooks
    virtual void Inject(DiContainer&) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool) {
    } // the application went to (true) or came back from the background

    // [SECTION] Timed routines
    // Runs the routine's first step at once. Refused (empty handle, warning) while the
    // object is inactive, because deactivation stops every routine of the object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;
    // Room for `count` routines at once, so starting them later does not allocate.
    void ReserveRoutines(std::size_t count) { m_Routines.reserve(count); }

    // [SECTION] Pausing the frame steps: a component with nothing to do leaves FixedUpdate,
    // Update and LateUpdate but keeps its place among them, so idle ones cost nothing and the
    // others keep their order. Deactivation ends a pause; hooks and routines go on regardless.
    void PauseSteps();                      // until ResumeSteps
    void PauseStepsUntil(double sceneTime); // until the first frame at or past that scene time
    void ResumeSteps();
    bool StepsPaused() const { return m_StepsPaused; }

    // [SECTION] Delayed calls of an own operation, on scene time
    template <class T> void Invoke(void (T::*method)(), float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

private:
    friend class Application;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class Scene;

    // Every change of m_EnableCalled goes through here, so the frame loop knows whether the
    // component steps and the scene's registries follow it.
    void SetEnableCalled(bool called);
    // Tells the frame loop whether the component steps: enabled on an active object, started
    // and not paused. The loop reads only that, not the component nor its object.
    void RefreshStepping();
    void ScheduleInvoke(void (*thunk)(Component*, const unsigned char*), const void* method, std::size_t size,
                        float seconds);

    GameObject* m_GameObject = nullptr;
    Application* m_App = nullptr;           // the owner's, set on attaching; a move to another scene keeps it
    const FrameTime* m_FrameTime = nullptr; // the application's, set on attaching
    std::vector<std::uint32_t> m_Routines;  // slots of the routines this component runs
    unsigned m_Phases = 0;
    std::uint32_t m_TypeId = 0;
    std::uint32_t m_PhaseSlot[3] = {~0u, ~0u, ~0u};
    std::uint32_t m_WakeSlot = ~0u; // in the application's table of timed resumes, once it had one
    std::uint64_t m_WakeTicket = 0; // of the timed resume that still applies; 0: none
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableCalled = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Destroying = false;
    bool m_StepsPaused = false;
};

namespace detail {
enum PhaseBits : unsigned {
    kFixedUpdate = 1u,
    kUpdate = 2u,
    kLateUpdate = 4u,
    kTriggerHooks = 8u,   // overrides OnTriggerEnter or OnTriggerExit
    kCollisionHooks = 16u // overrides OnCollisionEnter or OnCollisionExit
};

// An override that cannot be named from here (private, or overloaded) is taken as one.
template <class T, class = void> struct OverridesTriggerHooks : std::true_type {};
template <class T>
struct OverridesTriggerHooks<T, std::void_t<decltype(&T::OnTriggerEnter), decltype(&T::OnTriggerExit)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                         !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>> {};
template <class T, class = void> struct OverridesCollisionHooks : std::true_type {};
template <class T>
struct OverridesCollisionHooks<T, std::void_t<decltype(&T::OnCollisionEnter), decltype(&T::OnCollisionExit)>>
    : std::bool_constant<
          !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
          !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>> {};

template <class T> constexpr unsigned PhasesOf() {
    unsigned phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        phases |= kFixedUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        phases |= kUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        phases |= kLateUpdate;
    }
    if constexpr (OverridesTriggerHooks<T>::value) {
        phases |= kTriggerHooks;
    }
    if constexpr (OverridesCollisionHooks<T>::value) {
        phases |= kCollisionHooks;
    }
    return phases;
}
} // namespace detail

namespace detail {
inline constexpr std::size_t kTypeAnswers = 1024; // component classes answered from a table
template <class T> bool IsA(const Component& c) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        // By class: 0 not asked yet, 1 yes, -1 no. Fixed, so that the first meeting of a class in
        // play costs no allocation; classes beyond it are asked every time.
        static std::array<signed char, kTypeAnswers> answers{};
        const std::uint32_t id = c.TypeId();
        if (id == 0 || id >= answers.size()) {
            return dynamic_cast<const T*>(&c) != nullptr;
        }
        if (answers[id] == 0) {
            answers[id] = dynamic_cast<const T*>(&c) ? 1 : -1;
        }
        return answers[id] > 0;
    }
}

template <class T> T* CastComponent(Component* c) {
    if (!IsA<T>(*c)) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c); // an interface beside Component
    }
}
} // namespace detail

template <class T> T* Component::As() {
    return detail::CastComponent<T>(this);
}
template <class T> const T* Component::As() const {
    return detail::CastComponent<T>(const_cast<Component*>(this));
}

inline bool Component::Steps() const {
    return (m_Phases & (detail::kFixedUpdate | detail::kUpdate | detail::kLateUpdate)) != 0;
}

inline bool Component::HearsTriggers() const {
    return (m_Phases & detail::kTriggerHooks) != 0;
}
inline bool Component::HearsCollisions() const {
    return (m_Phases & detail::kCollisionHooks) != 0;
}

template <class T> void Component::Invoke(void (T::*method)(), float seconds) {
    static_assert(std::is_base_of_v<Component, T>);
    auto thunk = [](Component* target, const unsigned char* bytes) {
        void (T::*m)();
        std::memcpy(&m, bytes, sizeof(m));
        (static_cast<T*>(target)->*m)();
    };
    ScheduleInvoke(thunk, &method, sizeof(method), seconds);
}

} // namespace engine

// GameObject.h defines Component::GetComponent, whichever of the two is included first.
#include "engine/scene/GameObject.h"
