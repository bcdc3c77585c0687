#include "game/enemies/EnemyBase.h"

#include "engine/app/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/collectable/CurrencyDropper.h"
#include "game/collectable/LifeDropper.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/data/GameSettings.h"
#include "game/player/ExperienceGiver.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/FloatingText.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

EnemyBase* EnemyBase::GetFromPool(const engine::Template& source,
                                  const std::function<engine::GameObject*()>& create) {
    engine::GameObject* object = ObjectPoolingSystem::Get(source, create);
    if (!object) {
        return nullptr;
    }
    object->SetName(source.Name());
    return object->GetComponent<EnemyBase>();
}

float EnemyBase::Radius() const {
    if (!m_Collider) {
        return 0.0f;
    }
    engine::Vec3 s = GetTransform().LossyScale();
    return m_Collider->Radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void EnemyBase::Inject(engine::DiContainer& container) {
    m_CameraModeChanger = container.TryResolve<CameraModeChanger>();
}

EnemyBase::EnemyBase() {
    // Every weapon's tracker and volume it stands in listens for its death: room for a full
    // arsenal, so a fight never grows the list; made with the enemy, even one made ahead.
    OnDead.Reserve(16);
    OnTakeDamage.Reserve(4);
    ReserveRoutines(2); // its hit flash, even for one built beside the pool (a building's fire)
}

void EnemyBase::OnEnable() {
    // The life bonus is read at spawn only: an enemy keeps its maximum for its whole life.
    m_MaxLifeAtSpawn = m_MaxLife * (m_HPSpawnBonus ? m_HPSpawnBonus->Value() : 1.0f);
    SetLife(m_MaxLifeAtSpawn);
}

void EnemyBase::Start() {
    m_Collider = GetComponent<engine::SphereCollider>();
    m_ExperienceGiver = GetComponent<ExperienceGiver>();
    m_CurrencyDropper = GetComponent<CurrencyDropper>();
    m_LifeDropper = GetComponent<LifeDropper>();
    if (m_ModelRenderer && !EnemyMaterial) {
        EnemyMaterial = m_ModelRenderer->GetMaterial(); // its own copy: each enemy flashes alone
    }
}

void EnemyBase::MadeAhead() {
    if (m_ModelRenderer && !EnemyMaterial) {
        EnemyMaterial = m_ModelRenderer->GetMaterial(); // as Start would take it
    }
    App().Routines().Plan(DamageFeedback()); // a crowd under fire flashes all at once
}

void EnemyBase::LateUpdate() {
    engine::Vec3 p = GetTransform().Position();
    if (p.y > 1.0f) {
        GetTransform().SetPosition(engine::Vec3(p.x, 0.0f, p.z));
    }
}

void EnemyBase::SetLife(float value) {
    m_Life = std::max(value, 0.0f);
    if (m_Life > 0.0f) {
        return;
    }
    if (HasTakenDamage) {
        if (m_ExperienceGiver) {
            m_ExperienceGiver->GiveExperience(m_ExperienceOnDeath);
        }
        if (m_CurrencyDropper) {
            m_CurrencyDropper->DropCurrency(Currency::COIN, static_cast<float>(m_CoinOnDeath));
        }
        if (m_LifeDropper) {
            m_LifeDropper->TryToDropLife();
        }
    }
    OnDead.Raise(this);
    Died();
}

void EnemyBase::TakeDamage(float damage) {
    if (Life() <= 0.0f) {
        return;
    }
    HasTakenDamage = true;
    const bool numbersShown = GameSettings::Current().damageNumbers; // the player may turn them off
    if (numbersShown &&
        (!m_CameraModeChanger || m_CameraModeChanger->Mode == CameraModeChanger::CameraMode::NORMAL)) {
        if (FloatingText* number = FetchFloatingText()) {
            number->ChangeValue(damage);
        }
    }
    SetLife(Life() - damage);
    if (Life() > 0.0f) {
        // Each hit starts the flash over: in its own slot, as a stop and a start would leave it.
        DamageRoutine = App().Routines().Restart(*this, DamageRoutine, [this] { return DamageFeedback(); });
        if (m_HitFX) {
            if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_HitFX)) {
                fx->GetTransform().SetPosition(GetTransform().Position());
            }
        }
    } else if (DamageRoutine) {
        StopRoutine(DamageRoutine);
        DamageRoutine.Reset();
    }
    OnTakeDamage.Raise(this);
    HasTakenDamage = false;
}

FloatingText* EnemyBase::CurrentFloatingText() const {
    return m_LiveFloatingText.Get();
}

FloatingText* EnemyBase::FetchFloatingText() {
    // A number the pool has since handed to another enemy is no longer this one's.
    FloatingText* live = m_LiveFloatingText.Get();
    if (live && live->GetGameObject().ActiveInHierarchy() && live->RiseCount() == m_FloatingTextRise) {
        return live;
    }
    if (!m_FloatingText) {
        return nullptr;
    }
    engine::GameObject* object = ObjectPoolingSystem::Get(m_FloatingText);
    if (!object) {
        return nullptr;
    }
    object->SetName(m_FloatingText.Name());
    live = object->GetComponent<FloatingText>();
    m_LiveFloatingText.Reset(live);
    if (live) {
        live->Spawn(0.0f, GetTransform().Position() + engine::Vec3(0, 1, 0), 1.0f, MaxLife(), 1.0f, 0.5f);
        m_FloatingTextRise = live->RiseCount();
    }
    return live;
}

void EnemyBase::Dispose() {
    // The number still rising belongs to the life that ended; the next life starts its own.
    m_LiveFloatingText.Reset();

    if (EnemyMaterial) {
        EnemyMaterial->SetFloat(m_DamageOpacity, 0.0f);
    }
}

void EnemyBase::Died() {
    ReturnToPool();
}

engine::Routine EnemyBase::DamageFeedback() {
    if (!EnemyMaterial) {
        co_return;
    }
    float value = EnemyMaterial->GetFloat(m_DamageOpacity);
    while (value < m_MaxDamageOpacity) {
        value += m_MaxDamageOpacity / m_TimeToChangeColor * Time().DeltaTime();
        EnemyMaterial->SetFloat(m_DamageOpacity, std::min(value, m_MaxDamageOpacity));
        co_await engine::NextFrame{};
    }
    EnemyMaterial->SetFloat(m_DamageOpacity, m_MaxDamageOpacity);
    co_await engine::WaitForSeconds(m_TimeWithColorChanged);
    value = m_MaxDamageOpacity;
    while (value > 0.0f) {
        value -= m_MaxDamageOpacity / m_TimeToChangeColorBack * Time().DeltaTime();
        EnemyMaterial->SetFloat(m_DamageOpacity, std::max(value, 0.0f));
        co_await engine::NextFrame{};
    }
    EnemyMaterial->SetFloat(m_DamageOpacity, 0.0f);
}

} // namespace drenchwick
