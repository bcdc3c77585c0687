/*
 * Runs one wave for each activation of its object. Play switches the object on, OnEnable starts
 * the routine, and the routine grows the target along three curves before it waits for the spray
 * and switches the object off. The trigger is enabled only for the sweep, so the wait deals no
 * more hits.
 */
#include "game/weapons/Tsunami.h"

#include "engine/core/FrameTime.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void Tsunami::Play() {
    // A wave still out is started over where it now stands, hitting everyone afresh.
    if (GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(false);
    }
    GetGameObject().SetActive(true);
}

void Tsunami::OnEnable() {
    StartRoutine(Animate());
}

void Tsunami::OnDisable() {
    m_Sweeping = false; // its routine stopped with it
}

engine::Routine Tsunami::Animate() {
    if (!m_Target) {
        m_Target = &GetTransform();
    }
    if (m_Particles) {
        m_Particles->Play(true);
    }
    float counter = 0.0f;
    m_Collider = GetGameObject().GetComponentInChildren<engine::Collider>(true);
    if (m_Collider) {
        // The previous sweep left the trigger disabled, so a reused wave has to enable it again.
        m_Collider->SetEnabled(true);
    }
    m_Sweeping = true;
    while (counter < m_Duration) {
        counter += Time().DeltaTime();
        const float t = counter / m_Duration;
        const float w = engine::Lerp(0.5f, m_MaxRadius, m_XZCurve.Evaluate(t));
        const float h = engine::Lerp(0.2f, 1.5f, m_YCurve.Evaluate(t));
        m_Target->SetLocalScale(engine::Vec3(w, h, w));
        const engine::Vec3 p = m_Target->Position();
        // Only the height is set, between -1 and 0 in world space. The x and z just read are
        // written back, so the wave keeps any sideways movement its parent gives it.
        m_Target->SetPosition(engine::Vec3(p.x, engine::Lerp(-1.0f, 0.0f, m_YPosCurve.Evaluate(t)), p.z));
        co_await engine::NextFrame{};
    }
    m_Sweeping = false;
    if (m_Collider) {
        m_Collider->SetEnabled(false);
    }
    m_Emitters.clear();
    if (m_Particles) {
        m_Particles->GetGameObject().GetComponentsInChildren(m_Emitters, true);
    }
    // With no emitters, or none with particles left, the first look already switches the object
    // off.
    for (;;) {
        bool alive = false;
        for (engine::ParticleSystem* e : m_Emitters) {
            alive = alive || e->ParticleCount() > 0;
        }
        if (!alive) {
            GetGameObject().SetActive(false);
            co_return;
        }
        co_await engine::WaitForSeconds(c_ParticleCheckInterval);
    }
}

} // namespace drenchwick
