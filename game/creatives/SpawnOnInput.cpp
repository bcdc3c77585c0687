/*
 * Creates a template instance through the injected factory on a key press and moves it to this
 * object's position. Inject has to run first.
 */
#include "game/creatives/SpawnOnInput.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Transform.h"
#include "game/utils/TemplateFactory.h"

namespace drenchwick {

void SpawnOnInput::Inject(engine::DiContainer& container) {
    // The factory may be missing from the container; the pointer is then null and Update ignores
    // the key.
    m_Factory = container.TryResolve<TemplateFactory>();
}

void SpawnOnInput::Update() {
    if (!Input().GetKeyDown(m_SpawnKey) || !m_Factory || !m_TemplateToSpawn) {
        return;
    }
    if (engine::GameObject* made = m_Factory->Create(m_TemplateToSpawn)) {
        made->SetActive(true);
        made->GetTransform().SetPosition(GetTransform().Position());
    }
}

} // namespace drenchwick
