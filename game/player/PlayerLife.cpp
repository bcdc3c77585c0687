/*
 * Keeps the player's life and shows it on the health bar and through a flash on the damage
 * materials. Damage enters by TakeDamage, passes through a replaceable delegate and normally ends
 * in SetLife, which limits the value, restarts the bar animation and calls Die at zero. Once
 * m_IsDead is set, SetLife ignores writes until RestoreLifePercentage clears it. Upgrades change
 * the maximum through HealthUpdated, always computed from the original maximum that Start records.
 */
#include "game/player/PlayerLife.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <algorithm>

namespace drenchwick {

void PlayerLife::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void PlayerLife::Start() {
    m_LogLine.reserve(64); // the longest line it writes, with a number of any length
    // Private copies, so the hit tints this character only.
    m_MaterialsDamage.clear();
    for (engine::MeshRenderer* r : m_RenderersDamage) {
        if (r) {
            m_MaterialsDamage.push_back(r->GetMaterial());
        }
    }
    // Recorded before any upgrade is applied, because UpgradedMaxLife multiplies this value;
    // taking it later would count the bonuses twice.
    m_OriginalMaxLife = m_MaxLife;
    SetLife(m_MaxLife);
    // Levels bought before the run count from its first frame, not from the first pickup.
    if (UpgradedMaxLife() != m_MaxLife) {
        HealthUpdated();
    }
    for (engine::Event<>* e : {m_HealthUpgrade ? &m_HealthUpgrade->OnUpgraded : nullptr,
                               m_HealthUpgradePermanent ? &m_HealthUpgradePermanent->OnUpgraded : nullptr}) {
        if (e) {
            e->Add(this, &PlayerLife::HealthUpdated);
        }
    }
    // Replaces whatever delegate was installed before Start.
    RestoreOriginalTakeDamageDelegate();
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &PlayerLife::GameStarted);
    }
    if (m_HealthCanvas) {
        m_HealthCanvas->SetActive(false);
    }
}

// Mirrors the subscriptions made in Start, so the events don't call into a destroyed component.
void PlayerLife::OnDestroy() {
    if (m_HealthUpgrade) {
        m_HealthUpgrade->OnUpgraded.Remove(this, &PlayerLife::HealthUpdated);
    }
    if (m_HealthUpgradePermanent) {
        m_HealthUpgradePermanent->OnUpgraded.Remove(this, &PlayerLife::HealthUpdated);
    }
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &PlayerLife::GameStarted);
    }
}

void PlayerLife::GameStarted() {
    if (m_HealthCanvas) {
        m_HealthCanvas->SetActive(true);
    }
}

void PlayerLife::RestoreOriginalTakeDamageDelegate() {
    TakeDamageDelegate = [this](float damage) { TakeDamageLife(damage); };
}

// Keeps m_Life between 0 and m_MaxLife, so a caller raising the maximum has to do that first. The
// running fill is stopped before a new one starts, or two routines would write the same bar. A
// maximum of zero shows an empty bar instead of dividing by it.
void PlayerLife::SetLife(float value) {
    if (m_IsDead) {
        return;
    }
    m_Life = std::clamp(value, 0.0f, m_MaxLife);
    if (FillRoutine) {
        StopRoutine(FillRoutine);
    }
    FillRoutine = StartRoutine(AnimateFill(m_MaxLife > 0.0f ? m_Life / m_MaxLife : 0.0f));
    if (m_Life <= 0.0f) {
        Die();
    }
}

// OnTakeDamage is raised whatever the delegate did, even if it took no life.
void PlayerLife::TakeDamage(float damage) {
    if (TakeDamageDelegate) {
        TakeDamageDelegate(damage);
    }
    OnTakeDamage.Raise();
}

void PlayerLife::TakeDamageLife(float damage) {
    SetLife(m_Life - damage);
    // The flash restarts even when a dead player ignored the write.
    if (DamageRoutine) {
        StopRoutine(DamageRoutine);
    }
    DamageRoutine = StartRoutine(DamageFeedback());
}

void PlayerLife::Die() {
    engine::Log::Info("Player Died");
    // Set before the handler runs, so a handler that revives the player has the last word; set
    // afterwards, it would undo the revival. With a handler installed, OnDied is not raised.
    m_IsDead = true;
    if (DeathDelegate) {
        // Cleared before the call, so the handler may install the next one.
        std::function<void()> handler = std::move(DeathDelegate);
        DeathDelegate = nullptr;
        handler();
        return;
    }
    OnDied.Raise();
}

void PlayerLife::RestoreLifePercentage(float normalizedLifeRestored) {
    float life = m_Life;
    float max = m_MaxLife;
    m_IsDead = false;
    SetLife(life + max * std::min(normalizedLifeRestored, 1.0f));
    HealthUpdated();
}

float PlayerLife::UpgradedMaxLife() const {
    float run = m_HealthUpgrade ? m_HealthUpgrade->CurrentBonus().m_Value : 1.0f;
    float permanent = m_HealthUpgradePermanent ? m_HealthUpgradePermanent->CurrentBonus().m_Value : 1.0f;
    // Bonuses add up: 1.2 and 1.1 on an original 100 give 130.
    return m_OriginalMaxLife * (run + permanent - 1.0f);
}

// Life moves by as much as the maximum does: going from 100 to 130 turns 40 life into 70.
// m_MaxLife is written before SetLife, which would otherwise clamp to the old maximum.
void PlayerLife::HealthUpdated() {
    float newMax = UpgradedMaxLife();
    float difference = newMax - m_MaxLife;
    m_MaxLife = newMax;
    engine::FormatInto(m_LogLine, "Life was increased by {0}", difference);
    engine::Log::Info(m_LogLine);
    SetLife(m_Life + difference);
    if (m_HealthContainer && m_OriginalMaxLife > 0.0f) {
        engine::Vec3 scale = m_HealthContainer->GetTransform().LocalScale();
        // The bar grows at half the rate of the maximum: 130 against an original 100 gives a scale
        // of 1.15.
        scale.x = 1.0f + 0.5f * (m_MaxLife / m_OriginalMaxLife - 1.0f);
        m_HealthContainer->GetTransform().SetLocalScale(scale);
    }
}

// The front bar jumps to the new value, while the back bar waits and then follows over 0.2 s. Its
// start is read from the bar itself, so after an interrupted animation it goes on from where it
// stood.
engine::Routine PlayerLife::AnimateFill(float to) {
    if (m_HealthFill) {
        m_HealthFill->SetFillAmount(to);
    }
    float from = m_HealthBackFill ? m_HealthBackFill->FillAmount() : to;
    const float duration = 0.2f;
    float counter = 0.0f;
    co_await m_BackFillDelay;
    while (counter < duration) {
        counter += Time().DeltaTime();
        if (m_HealthBackFill) {
            m_HealthBackFill->SetFillAmount(from + (to - from) *
                                                       engine::Clamp01(Curve.Evaluate(counter / duration)));
        }
        co_await engine::NextFrame{};
    }
    if (m_HealthBackFill) {
        // Lands exactly on the target, whatever the curve gave on the last frame.
        m_HealthBackFill->SetFillAmount(to);
    }
    // Clears the handle, so the next SetLife doesn't try to stop a finished routine.
    FillRoutine.Reset();
}

// Every material gets the same value, which is why DamageFeedback can read the level from the
// first one alone.
void PlayerLife::WriteDamageOpacity(float value) {
    for (auto& m : m_MaterialsDamage) {
        m->SetFloat(c_DamageOpacity, value);
    }
}

engine::Routine PlayerLife::DamageFeedback() {
    co_await engine::NextFrame{};
    // A flash that interrupts another continues from its level.
    float current = m_MaterialsDamage.empty() ? 0.0f : m_MaterialsDamage.front()->GetFloat(c_DamageOpacity);
    while (current < 1.0f) {
        // The step depends on frame time: with m_TimeToChangeColor at 0.1, a 0.02 s frame adds
        // 0.2, so a full rise takes about five frames. The last step may pass 1, hence the exact
        // write after the loop.
        current += Time().DeltaTime() / m_TimeToChangeColor;
        WriteDamageOpacity(current);
        co_await engine::NextFrame{};
    }
    WriteDamageOpacity(1.0f);
    co_await engine::WaitForSeconds(m_TimeWithColorChanged);
    while (current > 0.0f) {
        current -= Time().DeltaTime() / m_TimeToChangeColorBack;
        WriteDamageOpacity(current);
        co_await engine::NextFrame{};
    }
    WriteDamageOpacity(0.0f);
}

} // namespace drenchwick
