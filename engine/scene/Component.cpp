/*
 * Carries a component through its enabled, paused and disabled states, and hands its routines and
 * delayed calls to the application's schedulers. SetEnabled runs the hooks when the owner is live
 * and active; otherwise it only records the flag for a later activation. Those transitions pass
 * through SetEnableCalled, and they and the pauses end in RefreshStepping, which reports a single
 * yes or no to the frame loop.
 */
#include "engine/scene/Component.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Scene& Component::GetScene() const {
    return m_GameObject->GetScene();
}
const InputState& Component::Input() const {
    return App().Input();
}
Random& Component::Rng() const {
    return App().Rng();
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->ActiveInHierarchy();
}

void Component::RefreshStepping() {
    if (m_Phases & (detail::kFixedUpdate | detail::kUpdate | detail::kLateUpdate)) {
        // A component that is enabled but not yet started reports false, so this has to run again
        // once m_Started changes.
        App().SetStepping(this, m_EnableCalled && m_Started && m_Enabled && !m_StepsPaused);
    }
}

void Component::SetEnableCalled(bool called) {
    m_EnableCalled = called;
    // Both directions drop a pause and its ticket, so a timed resume asked for before a
    // deactivation does not apply to the next activation.
    m_StepsPaused = false;
    m_WakeTicket = 0;
    RefreshStepping();
    Scene& scene = m_GameObject->GetScene();
    if (scene.m_EnabledBuilt.empty()) {
        return; // no registry asked for yet: nothing to join or leave
    }
    if (called) {
        scene.Enlist(this);
    } else {
        scene.Delist(this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    if (!m_GameObject || !m_GameObject->m_Live || !m_GameObject->ActiveInHierarchy() || m_Destroying) {
        if (m_GameObject) {
            RefreshStepping(); // one switched off on its way out stops stepping all the same
        }
        return;
    }
    if (enabled && !m_EnableCalled) {
        // Still unawoken when an earlier component's hook enables this one before RunActivation
        // reaches it; the flags set in this branch make that walk skip its Awake and OnEnable.
        if (!m_Awoken) {
            m_Awoken = true;
            Awake();
        }
        SetEnableCalled(true);
        OnEnable();
        App().QueueStart(this);
    } else if (!enabled && m_EnableCalled) {
        SetEnableCalled(false);
        OnDisable();
    }
}

void Component::PauseSteps() {
    if (!m_EnableCalled) {
        return; // switched off already; the next activation steps again
    }
    // Cleared even when already paused, so a plain PauseSteps replaces an earlier PauseStepsUntil.
    m_WakeTicket = 0;
    if (!m_StepsPaused) {
        m_StepsPaused = true;
        RefreshStepping();
    }
}

void Component::PauseStepsUntil(double sceneTime) {
    PauseSteps();
    if (m_StepsPaused) {
        m_WakeTicket = App().ResumeAt(this, sceneTime);
    }
}

void Component::ResumeSteps() {
    if (!m_StepsPaused) {
        return;
    }
    m_StepsPaused = false;
    m_WakeTicket = 0;
    RefreshStepping();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object may still start
    // a routine.
    if (!m_GameObject || !m_GameObject->ActiveInHierarchy()) {
        Log::Warning("[Component] A routine cannot start on the inactive object \"" +
                     (m_GameObject ? m_GameObject->Name() : std::string("?")) + "\"");
        return {};
    }
    return App().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) {
        App().Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    App().Routines().StopAll(this);
}

bool Component::IsRunning(RoutineHandle handle) const {
    return handle && App().Routines().IsRunning(handle);
}

// `method` points at a parameter of Invoke, which is gone before the call is due, so Schedule
// copies the bytes instead of keeping the pointer.
void Component::ScheduleInvoke(void (*thunk)(Component*, const unsigned char*), const void* method,
                               std::size_t size, float seconds) {
    App().Delayed().Schedule(this, thunk, method, size, seconds);
}

void Component::CancelInvoke() {
    App().Delayed().Cancel(this);
}
bool Component::IsInvoking() const {
    return App().Delayed().HasPending(this);
}

} // namespace engine
