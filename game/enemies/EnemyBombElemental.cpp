#include "game/enemies/EnemyBombElemental.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBomb.h"
#include "game/player/Player.h"

#include <glm/geometric.hpp>

namespace drenchwick {

void EnemyBombElemental::Inject(engine::DiContainer& container) {
    EnemyBase::Inject(container);
    m_Player = container.TryResolve<Player>();
}

void EnemyBombElemental::Awake() {
    EnemyBase::Awake();
    m_EnemyBomb = GetComponent<EnemyBomb>();
    if (m_EnemyBomb) {
        // Both live on one object, so the subscription lasts as long as either.
        m_EnemyBomb->OnExplode.Add(this, &EnemyBombElemental::HandleBombExploded);
    }
}

void EnemyBombElemental::OnEnable() {
    EnemyBase::OnEnable();
    m_CheckingRoutine = StartRoutine(CheckForPlayer());
}

engine::Routine EnemyBombElemental::CheckForPlayer() {
    // The spawner places an enemy only after activating it: checked at once, a carrier would
    // measure from where it was parked and could light far from the player.
    co_await engine::NextFrame{};
    engine::WaitForSeconds halfSecond(0.5f);
    while (m_EnemyBomb && !m_EnemyBomb->IsCountingDown()) {
        if (m_Player && glm::distance(GetTransform().Position(), m_Player->GetTransform().Position()) <=
                            m_DistanceToActivate) {
            m_EnemyBomb->IgniteBomb();
        }
        co_await halfSecond;
    }
}

void EnemyBombElemental::HandleBombExploded() {
    // Out of play without rewards: not a hit, so no experience, no drop and no kill.
    SetLife(0.0f);
}

void EnemyBombElemental::Dispose() {
    EnemyBase::Dispose();
    if (m_CheckingRoutine) {
        StopRoutine(m_CheckingRoutine);
        m_CheckingRoutine.Reset();
    }
}

} // namespace drenchwick
