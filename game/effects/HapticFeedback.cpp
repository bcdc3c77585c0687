/*
 * Counts the effects applied by the WeaponAOE on the same object and plays one vibration each time
 * the count reaches the threshold.
 */
#include "game/effects/HapticFeedback.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/data/GameSettings.h"
#include "game/weapons/WeaponAOE.h"

namespace drenchwick {

void HapticFeedback::Start() {
    App().Haptics().Initialize();
    m_Effect = GetComponent<WeaponAOE>();
    if (m_Effect) {
        m_Effect->OnEffectApplied.Add(this, &HapticFeedback::EffectApplied);
    }
}

void HapticFeedback::OnDestroy() {
    if (m_Effect) {
        m_Effect->OnEffectApplied.Remove(this, &HapticFeedback::EffectApplied);
    }
}

void HapticFeedback::EffectApplied() {
    EffectCount += 1.0f;
    if (EffectCount >= static_cast<float>(m_EffectsToVibrate)) {
        if (GameSettings::Current().haptics) { // the player may turn vibration off
            App().Haptics().Play(engine::HapticsService::Pattern::Pop);
        }
        // Cleared even when vibration is off, so the count never piles up. With a threshold of 5,
        // the fifth effect pops and the next needs five more.
        EffectCount = 0.0f;
    }
}

} // namespace drenchwick
