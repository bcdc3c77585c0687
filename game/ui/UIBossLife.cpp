/*
 * Shows the summed life of the bosses in play as a share of the full life of the bosses counted so
 * far. A spawn reaches EnemySpawned, which shows the bar and lets CountBoss raise the total and
 * listen for damage. Both a new boss and a hit end in UpdateLife, which works out the share and
 * starts AnimateFill, replacing an animation still running. Start subscribes before it looks for
 * bosses already present.
 */
#include "game/ui/UIBossLife.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Image.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"

#include <algorithm>

namespace drenchwick {

void UIBossLife::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
}

void UIBossLife::Start() {
    if (m_SpawnController) {
        m_SpawnController->OnAnyEnemySpawned.Add(this, &UIBossLife::EnemySpawned);
    }
    for (engine::Image* layer : {m_Fill, m_Backfill}) {
        if (layer) {
            layer->SetFillAmount(1.0f);
        }
    }
    // Must come before the search below, because EnemySpawned shows the bar again when a boss is
    // found.
    GetGameObject().SetActive(false);
    // A bar woken with the run already going (the display shown in the same call that
    // started it) still counts the bosses that came before its first frame.
    if (m_SpawnController && m_SpawnController->HasBossInGame()) {
        for (EnemyBase* enemy : m_SpawnController->EnemiesInGame()) {
            if (enemy->IsBoss()) {
                EnemySpawned(enemy);
            }
        }
    }
}

void UIBossLife::OnDestroy() {
    if (m_SpawnController) {
        m_SpawnController->OnAnyEnemySpawned.Remove(this, &UIBossLife::EnemySpawned);
    }
}

// A boss that has left the list adds nothing, while its full life stays in the total. With two
// bosses of 100, one gone and the other at 50, the bar shows 50 / 200 = 0.25.
float UIBossLife::CurrentBossLife() const {
    float life = 0.0f;
    if (m_SpawnController) {
        for (const EnemyBase* enemy : m_SpawnController->EnemiesInGame()) {
            if (enemy->IsBoss()) {
                life += enemy->Life();
            }
        }
    }
    return life;
}

void UIBossLife::EnemySpawned(EnemyBase* enemy) {
    if (!m_SpawnController || !m_SpawnController->HasBossInGame()) {
        return;
    }
    GetGameObject().SetActive(true);
    if (enemy && enemy->IsBoss()) {
        CountBoss(*enemy);
    }
}

void UIBossLife::CountBoss(EnemyBase& boss) {
    m_TotalBossLife += boss.MaxLife();
    // A pooled boss that comes back is heard once, not once per visit.
    boss.OnTakeDamage.Remove(this, &UIBossLife::BossTookDamage);
    boss.OnTakeDamage.Add(this, &UIBossLife::BossTookDamage);
    UpdateLife();
}

void UIBossLife::BossTookDamage(EnemyBase*) {
    UpdateLife();
}

void UIBossLife::UpdateLife() {
    if (FillRoutine) {
        StopRoutine(FillRoutine);
        FillRoutine.Reset();
    }
    // The test avoids a division by zero while no life has been counted.
    float to = m_TotalBossLife > 0.0f ? engine::Clamp01(CurrentBossLife() / m_TotalBossLife) : 0.0f;
    if (!GetGameObject().ActiveInHierarchy()) {
        // No routine runs on a hidden display: both layers take the value at once.
        for (engine::Image* layer : {m_Fill, m_Backfill}) {
            if (layer) {
                layer->SetFillAmount(to);
            }
        }
        return;
    }
    FillRoutine = StartRoutine(AnimateFill(to));
}

engine::Routine UIBossLife::AnimateFill(float to) {
    if (m_Fill) {
        m_Fill->SetFillAmount(to);
    }
    // Read where the back layer stands now, so an animation cut short by a new hit carries on from
    // there without a jump.
    float from = m_Backfill ? m_Backfill->FillAmount() : to;
    float counter = 0.0f;
    co_await BackFillDelay;
    while (counter < c_FillDuration) {
        counter += Time().DeltaTime();
        if (m_Backfill) {
            m_Backfill->SetFillAmount(from + (to - from) *
                                                 engine::Clamp01(Curve.Evaluate(counter / c_FillDuration)));
        }
        co_await engine::NextFrame{};
    }
    // Lands on the exact target even if the curve doesn't end at 1.
    if (m_Backfill) {
        m_Backfill->SetFillAmount(to);
    }
    FillRoutine.Reset();
}

} // namespace drenchwick
