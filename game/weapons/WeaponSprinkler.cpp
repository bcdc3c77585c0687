/*
 * Switches its whole object off once the SpawnController announces that the chest spawn begins;
 * nothing here switches it back on.
 */
#include "game/weapons/WeaponSprinkler.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"

namespace drenchwick {

void WeaponSprinkler::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
}

void WeaponSprinkler::Start() {
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponSprinkler::DisableSprinkler);
    }
}

// Undoes the subscription made in Start, so the event keeps no handler to a destroyed component.
void WeaponSprinkler::OnDestroy() {
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &WeaponSprinkler::DisableSprinkler);
    }
}

void WeaponSprinkler::DisableSprinkler() {
    GetGameObject().SetActive(false);
}

} // namespace drenchwick
