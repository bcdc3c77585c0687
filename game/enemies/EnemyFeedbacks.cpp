/*
 * Answers an enemy's OnTakeDamage and OnDead with effects. Awake stores the body's scale for
 * OnEnable to put back on each reuse, and Start subscribes until OnDestroy. The punch, particle,
 * body and camera are each optional, and a missing one just skips its own effect.
 */
#include "game/enemies/EnemyFeedbacks.h"

#include "engine/di/DiContainer.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

void EnemyFeedbacks::Inject(engine::DiContainer& container) {
    m_CameraFeedbacks = container.TryResolve<CameraFeedbacks>();
}

void EnemyFeedbacks::Awake() {
    if (m_BodyToResetScale) {
        m_BodyOriginalScale = m_BodyToResetScale->LocalScale();
    }
}

// A pooled enemy comes back at full size, whatever its last punch left behind.
void EnemyFeedbacks::OnEnable() {
    if (m_BodyToResetScale) {
        m_BodyToResetScale->SetLocalScale(m_BodyOriginalScale);
    }
}

// Once per instance: the subscriptions last as long as the object.
void EnemyFeedbacks::Start() {
    m_Enemy = GetComponent<EnemyBase>();
    if (m_Enemy) {
        m_Enemy->OnTakeDamage.Add(this, &EnemyFeedbacks::HandleDamage);
        m_Enemy->OnDead.Add(this, &EnemyFeedbacks::HandleDeath);
    }
}

void EnemyFeedbacks::OnDestroy() {
    if (m_Enemy) {
        m_Enemy->OnTakeDamage.Remove(this, &EnemyFeedbacks::HandleDamage);
        m_Enemy->OnDead.Remove(this, &EnemyFeedbacks::HandleDeath);
    }
}

void EnemyFeedbacks::HandleDamage(EnemyBase*) {
    // A hit during a running punch is ignored, so rapid hits neither stack nor restart it, and an
    // inactive object is not asked to play.
    if (m_DamageFeedback && !m_DamageFeedback->IsPlaying() &&
        m_DamageFeedback->GetGameObject().ActiveInHierarchy()) {
        m_DamageFeedback->PlayFeedbacks();
    }
}

void EnemyFeedbacks::HandleDeath(EnemyBase* enemy) {
    if (m_ShakeCameraOnDeath && m_CameraFeedbacks) {
        m_CameraFeedbacks->PlayEnemyDeathShake();
    }
    if (m_DeathParticle) {
        if (engine::GameObject* burst = ObjectPoolingSystem::Get(m_DeathParticle)) {
            // The burst is a pooled object of its own, not attached to the enemy here, so it does
            // not depend on the enemy staying in play.
            burst->GetTransform().SetPosition(enemy ? enemy->GetTransform().Position()
                                                    : GetTransform().Position());
        }
    }
}

} // namespace drenchwick
