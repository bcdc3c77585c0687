/*
 * Keeps the bubble's life and moves it between standing and recharging. Changes go through
 * SetLife, which updates the bar, animates a loss and bursts a standing bubble at zero.
 * ActivateShield redirects the player's damage to TakeDamage; DeactivateShield gives it back and
 * starts Recharge, which raises the life again and ends in ActivateShield. The routine handles let
 * a new fill, tint or recharge stop the one before it.
 */
#include "game/weapons/PlayerShield.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/math/MathUtil.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponBubble.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <algorithm>

namespace drenchwick {

void PlayerShield::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
    m_CameraFeedbacks = container.Resolve<CameraFeedbacks>();
}

float PlayerShield::HP() const {
    return m_Upgrade ? m_Upgrade->CurrentBonus().m_HP : 0.0f;
}

float PlayerShield::Cooldown() const {
    return m_Upgrade ? m_Upgrade->CurrentBonus().m_Cooldown : 0.0f;
}

// [SECTION] Activation and first frame

void PlayerShield::OnEnable() {
    if (m_Upgrade && m_Upgrade->Level() > 0) {
        ActivateShield();
    }
}

void PlayerShield::Start() {
    if (m_Upgrade) {
        m_Upgrade->OnUpgraded.Add(this, &PlayerShield::OnUpgraded);
        // The baseline for OnUpgraded, which adds the new level's HP minus this value.
        MaxLife = m_Upgrade->m_Levels.empty() ? 0.0f : m_Upgrade->m_Levels.front().m_HP;
    }
    if (m_Model) {
        std::vector<engine::MeshRenderer*> renderers;
        m_Model->GetComponentsInChildren(renderers, true);
        if (!renderers.empty()) {
            Material = renderers.front()->GetMaterial();
            Material->SetFloat(c_DamageOpacity, 0.0f);
            Material->SetFloat(c_HitShake, 0.0f);
        }
    }
    m_DeathSource = GetGameObject().GetComponentInParent<PlayerLife>();
    if (m_DeathSource) {
        m_DeathSource->OnDied.Add(this, &PlayerShield::RemoveShield);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &PlayerShield::RemoveShield);
    }
}

void PlayerShield::OnDestroy() {
    if (m_Upgrade) {
        m_Upgrade->OnUpgraded.Remove(this, &PlayerShield::OnUpgraded);
    }
    if (m_DeathSource) {
        m_DeathSource->OnDied.Remove(this, &PlayerShield::RemoveShield);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &PlayerShield::RemoveShield);
    }
}

// [SECTION] Life

void PlayerShield::SetLife(float value) {
    const float old = m_Life;
    m_Life = std::max(value, 0.0f); // no upper clamp
    const float hp = HP();
    const float fraction = hp > 0.0f ? m_Life / hp : 0.0f;
    // A loss glides the bar down and tints the model. A gain writes the bar directly, which suits
    // Recharge: it raises the life frame by frame, and an animation started each time would keep
    // restarting.
    if (m_Life < old) {
        if (FillRoutine) {
            StopRoutine(FillRoutine);
        }
        FillRoutine = StartRoutine(AnimateFill(fraction));
        if (DamageRoutine) {
            StopRoutine(DamageRoutine);
        }
        DamageRoutine = StartRoutine(HitTint());
    } else if (m_ShieldFill) {
        m_ShieldFill->SetFillAmount(fraction);
    }
    if (m_Life <= 0.0f && m_Standing) {
        DeactivateShield();
    }
}

void PlayerShield::TakeDamage(float damage) {
    SetLife(m_Life - damage); // what is beyond the bubble's life is lost with it
}

// [SECTION] States

void PlayerShield::ActivateShield() {
    if (m_ActivateShieldFeedbacks) {
        m_ActivateShieldFeedbacks->PlayFeedbacks();
    }
    SetLife(HP());
    SetBarColor(m_ActiveColor);
    if (m_ShieldBar) {
        m_ShieldBar->SetActive(true);
    }
    if (m_Model) {
        m_Model->SetActive(true);
    }
    if (m_PlayerLife) {
        m_PlayerLife->ChangeTakeDamageDelegate([this](float damage) { TakeDamage(damage); });
    }
    // Set last: after a recharge the bubble still counts as down while SetLife runs above, so an
    // HP of 0 cannot burst it in the middle of its activation.
    m_Standing = true;
}

void PlayerShield::DeactivateShield() {
    m_Standing = false;
    if (m_Model) {
        m_Model->SetActive(false);
    }
    SetBarColor(m_CooldownColor); // the bar stays, refilling in this colour
    if (m_PlayerLife) {
        m_PlayerLife->RestoreOriginalTakeDamageDelegate();
    }
    const engine::Vec3 here = GetTransform().Position();
    if (m_ExplosionAOEDamage) {
        if (engine::GameObject* blast = ObjectPoolingSystem::Get(m_ExplosionAOEDamage)) {
            blast->GetTransform().SetPosition(here);
        }
    }
    if (m_ExplosionParticle) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_ExplosionParticle)) {
            fx->GetTransform().SetPosition(here);
        }
    }
    if (m_CameraFeedbacks) {
        m_CameraFeedbacks->PlayShieldBreakShake();
    }
    if (m_RechargeRoutine) {
        StopRoutine(m_RechargeRoutine);
    }
    m_RechargeRoutine = StartRoutine(Recharge());
}

// Unlike DeactivateShield, this spawns no blast and starts no recharge.
void PlayerShield::RemoveShield() {
    if (m_Model) {
        m_Model->SetActive(false);
    }
    // The handles are cleared along with the routines, so later code does not try to stop routines
    // that are gone.
    StopAllRoutines();
    FillRoutine.Reset();
    DamageRoutine.Reset();
    m_RechargeRoutine.Reset();
}

void PlayerShield::OnUpgraded() {
    const float hp = HP();
    // With 30 life left, going from 50 to 80 HP gives 60, so damage already taken still counts.
    // During a recharge the routine's next write replaces this value.
    SetLife(m_Life + (hp - MaxLife)); // a stronger level adds the difference
    MaxLife = hp;
    if (OriginalMaxLife == 0.0f) {
        OriginalMaxLife = hp;
    }
    if (m_ShieldBar && OriginalMaxLife > 0.0f) {
        engine::Vec3 scale = m_ShieldBar->GetTransform().LocalScale();
        // The bar widens by 40% of the growth in strength: at twice the original life the scale is
        // 1 + 0.4 * (2 - 1) = 1.4.
        scale.x = 1.0f + 0.4f * (MaxLife / OriginalMaxLife - 1.0f);
        m_ShieldBar->GetTransform().SetLocalScale(scale);
    }
}

void PlayerShield::SetBarColor(const glm::vec4& color) {
    if (m_ShieldFill) {
        m_ShieldFill->SetColor(color);
    }
}

// [SECTION] Routines

engine::Routine PlayerShield::Recharge() {
    float counter = 0.0f;
    for (;;) {
        const float cooldown = Cooldown(); // a level taken meanwhile counts at once
        // Checked before the division below, so a cooldown of 0 activates the bubble at once and
        // is never divided by.
        if (counter >= cooldown) {
            m_RechargeRoutine.Reset();
            ActivateShield();
            co_return;
        }
        if (!(m_GamePaused && m_GamePaused->Value())) {
            counter += Time().DeltaTime();
        }
        // With 60 HP and a cooldown of 10 s, 2.5 s of counting gives 15 life, a quarter of the
        // bar. While the game is paused the counter stands still and the same value is written
        // again.
        SetLife(HP() * counter / cooldown); // a last step past the cooldown overshoots a little
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayerShield::AnimateFill(float to) {
    constexpr float kDuration = 0.2f;
    const float from = m_ShieldFill ? m_ShieldFill->FillAmount() : to;
    float counter = 0.0f;
    while (counter < kDuration) {
        counter += Time().DeltaTime();
        if (m_ShieldFill) {
            // The counter is advanced before this, so its last step can pass the end, as in 0.21 /
            // 0.2 = 1.05; the clamp keeps the bar from running past its goal.
            m_ShieldFill->SetFillAmount(from +
                                        (to - from) * engine::Clamp01(Curve.Evaluate(counter / kDuration)));
        }
        co_await engine::NextFrame{};
    }
    if (m_ShieldFill) {
        m_ShieldFill->SetFillAmount(to);
    }
    FillRoutine.Reset();
}

engine::Routine PlayerShield::HitTint() {
    if (!Material) {
        co_return;
    }
    Material->SetFloat(c_HitShake, 1.0f);
    // Begins at the opacity a stopped tint left behind, so a second hit carries on from there
    // instead of dropping to zero.
    float current = Material->GetFloat(c_DamageOpacity);
    const float target = m_MaxDamageOpacity;
    while (current < target) {
        // With the defaults the opacity rises by 1.0 / 0.05 = 20 a second and is full after 0.05
        // s. Adding the hold of 0.05 s and the fade of 0.1 s, a hit shows for about 0.2 s.
        current += m_MaxDamageOpacity / m_TimeToChangeColor * Time().DeltaTime();
        Material->SetFloat(c_DamageOpacity, current);
        co_await engine::NextFrame{};
    }
    current = target;
    Material->SetFloat(c_DamageOpacity, current);
    co_await engine::WaitForSeconds(m_TimeWithColorChanged);
    while (current > 0.0f) {
        current -= m_MaxDamageOpacity / m_TimeToChangeColorBack * Time().DeltaTime();
        Material->SetFloat(c_DamageOpacity, current);
        co_await engine::NextFrame{};
    }
    Material->SetFloat(c_DamageOpacity, 0.0f);
    Material->SetFloat(c_HitShake, 0.0f);
    DamageRoutine.Reset();
}

} // namespace drenchwick
