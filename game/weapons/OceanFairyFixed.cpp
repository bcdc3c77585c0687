/*
 * Runs one fairy in two states, told apart by whether m_Target is set. Update counts the timers
 * down, then either chases and strikes or flies back to rest and asks the weapon for an enemy.
 * SetTarget and LetGo are the two places that change m_Target, which keeps the pointer and the
 * OnDead subscription in step. Setup has to supply the weapon first, since RequestTarget does
 * nothing without one.
 */
#include "game/weapons/OceanFairyFixed.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WeaponOceanFairyFixed.h"

#include <algorithm>
#include <limits>

namespace drenchwick {

bool OceanFairyFixed::Paused() const {
    return m_GamePaused && m_GamePaused->Value();
}

// Seconds between strikes in spite of the name, so a smaller value means faster attacks.
float OceanFairyFixed::BaseAttackSpeed() const {
    return m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_DamageInterval : 1.0f;
}

// With an interval of 1 s, a bonus factor of 2 gives 0.5 s; a factor of 20 would give 0.05 s and
// is held at 0.1 s.
float OceanFairyFixed::AttackInterval() const {
    return std::max(BaseAttackSpeed() / BonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent),
                    c_MinAttackInterval);
}

float OceanFairyFixed::Cooldown() const {
    return (m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Cooldown : 0.0f) /
           BonusFactor(m_AttackSpeedBonus, m_AttackSpeedBonusPermanent);
}

engine::Vec3 OceanFairyFixed::RestingPosition() const {
    return (m_Weapon ? m_Weapon->GetTransform().Position() : engine::Vec3(0.0f)) + m_PlayerOffset;
}

void OceanFairyFixed::Setup(WeaponOceanFairyFixed* owner, const engine::Vec3& restingPlaceOffset) {
    m_Weapon = owner;
    m_PlayerOffset = restingPlaceOffset;
}

void OceanFairyFixed::Start() {
    // A new fairy rests for one cooldown before its first chase.
    m_CounterAttackTime = AttackInterval();
    m_CounterCooldown = Cooldown();
    // Made now, while the cards are up, rather than in the middle of a fight.
    if (m_FairyAttack) {
        engine::Application& app = m_FairyAttack.Entry()->store->App();
        const engine::Template strike = m_FairyAttack;
        ObjectPoolingSystem::Warm(strike, c_StrikesWarm,
                                  [&app, strike]() { return app.Instantiate(strike); });
    }
}

void OceanFairyFixed::Update() {
    const float dt = Time().DeltaTime();
    if (m_CounterAttackTime > 0.0f && !Paused()) {
        m_CounterAttackTime -= dt;
    }
    // Rest runs down only without a target, so the cooldown set by SetTarget stays whole during
    // the chase and starts counting after it.
    if (m_CounterCooldown > 0.0f && !m_Target && !Paused()) {
        m_CounterCooldown -= dt;
    }
    if (m_Target) {
        FollowTarget(m_Target->GetTransform().Position());
        if (m_CounterAttackTime <= 0.0f) {
            TryToShoot();
        }
        const float attacking = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_TimeAttacking : 0.0f;
        // m_Target is tested again in case the chase ended during the strike above.
        if (m_Target && Time().Time() - StartAttackTime >= attacking) {
            LetGo();
        }
        return;
    }
    FollowTarget(RestingPosition());
    // If no enemy is available the counter stays at or below zero, so the request repeats on the
    // next frame.
    if (m_CounterCooldown <= 0.0f) {
        RequestTarget();
    }
}

void OceanFairyFixed::FollowTarget(const engine::Vec3& targetPoint) {
    if (Paused()) {
        return;
    }
    engine::Transform& t = GetTransform();
    const engine::Vec3 from = t.Position();
    // The goal keeps the resting height, so the fairy flies level whatever the enemy's height.
    const engine::Vec3 goal(targetPoint.x, RestingPosition().y, targetPoint.z);
    t.SetPosition(engine::SmoothDamp(from, goal, m_VelocityReference, c_SmoothTime,
                                     std::numeric_limits<float>::infinity(), Time().DeltaTime()));
    const engine::Vec3 look = goal - from;
    if (engine::SqrLength(look) > 1e-8f) {
        t.SetRotation(engine::Slerp(t.Rotation(), engine::LookRotation(look), c_TurnFactor));
    }
}

void OceanFairyFixed::TryToShoot() {
    if (!m_Target || Paused()) {
        return;
    }
    const engine::Vec3 d = m_Target->GetTransform().Position() - GetTransform().Position();
    if (d.x * d.x + d.z * d.z >= c_StrikeDistance * c_StrikeDistance) {
        return; // too far yet: it tries again next frame
    }
    if (engine::GameObject* strike = ObjectPoolingSystem::Get(m_FairyAttack)) {
        strike->GetTransform().SetPosition(m_Target->GetTransform().Position());
    }
    m_CounterAttackTime = AttackInterval();
    if (m_AttackFX) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(m_AttackFX)) {
            fx->GetTransform().SetPosition(GetTransform().Position());
        }
    }
}

void OceanFairyFixed::RequestTarget() {
    if (!m_Weapon) {
        return;
    }
    if (EnemyBase* e = m_Weapon->GetAvailableTarget()) {
        SetTarget(e);
    }
}

void OceanFairyFixed::SetTarget(EnemyBase* enemy) {
    if (!enemy || enemy->IsDead()) {
        return;
    }
    // Drops the previous subscription first; otherwise the old enemy's death would end the new
    // chase.
    LetGo();
    m_Target = enemy;
    m_Target->OnDead.Add(this, &OceanFairyFixed::HandleTargetDied);
    m_CounterCooldown = Cooldown();
    StartAttackTime = Time().Time();
}

// With a base cooldown of 1.5 s and a bonus factor of 2 the counter holds 0.75 s, below the
// default m_MinCooldown of 1, so the next enemy is requested at once. At a factor of 1 the fairy
// goes back to rest.
void OceanFairyFixed::HandleTargetDied(EnemyBase*) {
    LetGo();
    // The cooldown set when the chase began: a short one goes straight for the next enemy.
    if (m_CounterCooldown < m_MinCooldown) {
        RequestTarget();
    }
}

void OceanFairyFixed::LetGo() {
    if (m_Target) {
        m_Target->OnDead.Remove(this, &OceanFairyFixed::HandleTargetDied);
        m_Target = nullptr;
    }
}

// An enemy that outlives the fairy must not call back into it.
void OceanFairyFixed::OnDestroy() {
    LetGo();
}

} // namespace drenchwick
