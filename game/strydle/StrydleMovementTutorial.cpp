/*
 * Hides its own object once the player's movement has a direction. The player comes from
 * injection, so Inject has to run before Start looks up the movement on it.
 */
#include "game/strydle/StrydleMovementTutorial.h"

#include "engine/di/DiContainer.h"
#include "game/player/Player.h"
#include "game/strydle/StrydleMovement.h"

namespace drenchwick {

void StrydleMovementTutorial::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

void StrydleMovementTutorial::Start() {
    if (m_Player) {
        m_Movement = m_Player->GetComponent<StrydleMovement>();
    }
}

void StrydleMovementTutorial::Update() {
    if (m_Movement && engine::SqrLength(m_Movement->MoveDirection) >= 1e-10f) {
        GetGameObject().SetActive(false);
    }
}

} // namespace drenchwick
