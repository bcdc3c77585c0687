/*
 * Turns contact with the player into timed hits. The collision and trigger callbacks only set or
 * clear IsDoingDamage; Update advances the timer, deals the hit when contact and a full interval
 * coincide, and then raises OnAppliedDamage. Start takes PlayerLife from the injected player, and
 * without it no damage is dealt.
 */
#include "game/enemies/EnemyDamage.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"

namespace drenchwick {

void EnemyDamage::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

void EnemyDamage::Start() {
    m_PlayerLife = m_Player ? m_Player->GetComponent<PlayerLife>() : nullptr;
    LastTimeDidDamage = 0.0f; // a new instance cannot hurt during its first interval
}

bool EnemyDamage::IsPlayer(const engine::GameObject* other) const {
    return m_Player &&
           other == &m_Player->GetGameObject(); // a child collider of the player is not the player
}

void EnemyDamage::OnCollisionEnter(const engine::Collision& collision) {
    if (IsPlayer(collision.gameObject)) {
        IsDoingDamage = true;
    }
}

void EnemyDamage::OnCollisionExit(const engine::Collision& collision) {
    if (IsPlayer(collision.gameObject)) {
        IsDoingDamage = false;
    }
}

void EnemyDamage::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(&other.GetGameObject())) {
        IsDoingDamage = true;
    }
}

void EnemyDamage::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(&other.GetGameObject())) {
        IsDoingDamage = false;
    }
}

void EnemyDamage::Update() {
    if (!(m_GamePaused && m_GamePaused->Value())) {
        // Counts without contact too: with an interval of 1, a touch 1.3 seconds after the last
        // hit hurts at the next Update instead of a second later.
        LastTimeDidDamage += Time().DeltaTime();
    }
    if (IsDoingDamage && LastTimeDidDamage >= m_DamageInterval && m_PlayerLife) {
        // A damage of 5 with a bonus of 1.5 takes 7.5; without a bonus variable the factor is 1.
        m_PlayerLife->TakeDamage(m_Damage * (m_DamageBonus ? m_DamageBonus->Value() : 1.0f));
        LastTimeDidDamage = 0.0f;
        OnAppliedDamage.Raise();
    }
}

void EnemyDamage::Dispose() {
    // Contact must not carry over into the next use of this enemy, where the player may be far
    // away.
    IsDoingDamage = false;
}

} // namespace drenchwick
