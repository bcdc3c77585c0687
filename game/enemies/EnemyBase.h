#pragma once

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/resources/Template.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {
class Material;
class MeshRenderer;
class SphereCollider;
class Transform;
} // namespace engine

namespace drenchwick {

class BoolVariable;
class CameraModeChanger;
class CurrencyDropper;
class ExperienceGiver;
class FloatVariable;
class FloatingText;
class LifeDropper;

// The common base of every enemy kind: its life, its hits (a floating number and a short
// colour flash), and its death: experience, drops, OnDead and the return to the pool.
class EnemyBase : public PoolableComponent, public Disposable {
public:
    static constexpr const char* c_DamageOpacity = "_damageOpacity";

    engine::Event<EnemyBase*> OnTakeDamage;
    engine::Event<EnemyBase*> OnDead;

    // [SECTION] Designer-set (in the enemy's template)
    float m_MaxLife = 10.0f;
    bool m_IsBoss = false;
    engine::Template m_FloatingText; // the floating-number template
    engine::Template m_HitFX;        // optional: placed at the enemy on each hit it survives
    float m_ExperienceOnDeath = 1.0f;
    int m_CoinOnDeath = 1;
    engine::Transform* m_Center = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_HPSpawnBonus = nullptr;
    float m_MaxDamageOpacity = 1.0f;
    float m_TimeToChangeColor = 0.05f;
    float m_TimeWithColorChanged = 0.05f;
    float m_TimeToChangeColorBack = 0.1f;
    engine::MeshRenderer* m_ModelRenderer = nullptr; // optional

    // [SECTION] Injected
    CameraModeChanger* m_CameraModeChanger = nullptr;

    // [SECTION] Queries
    float MaxLife() const { return m_MaxLifeAtSpawn; }
    bool IsBoss() const { return m_IsBoss; }
    bool IsDead() const { return Life() <= 0.0f; }
    bool WasKilled() const { return HasTakenDamage; }
    engine::Transform* Center() const { return m_Center; }
    float Radius() const;
    engine::SphereCollider* Collider() const { return m_Collider; }
    FloatingText* CurrentFloatingText() const;

    virtual float Life() const { return m_Life; }
    virtual void SetLife(float value);
    virtual void TakeDamage(float damage);

    // Takes an instance of `source` from the pool (made with `create` when none is parked),
    // active and named after the template.
    static EnemyBase* GetFromPool(const engine::Template& source,
                                  const std::function<engine::GameObject*()>& create);

    EnemyBase();

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Start() override;
    void MadeAhead() override;
    void LateUpdate() override;
    void Dispose() override;

protected:
    virtual void Died();
    FloatingText* FetchFloatingText();

    bool HasTakenDamage = false;
    std::shared_ptr<engine::Material> EnemyMaterial;
    engine::FloatProperty m_DamageOpacity{c_DamageOpacity}; // the flash, set every step of it
    engine::RoutineHandle DamageRoutine;
    engine::SphereCollider* m_Collider = nullptr;
    ExperienceGiver* m_ExperienceGiver = nullptr;
    CurrencyDropper* m_CurrencyDropper = nullptr;
    LifeDropper* m_LifeDropper = nullptr;

private:
    engine::Routine DamageFeedback();

    float m_Life = 0.0f;
    float m_MaxLifeAtSpawn = 0.0f;
    engine::Handle<FloatingText> m_LiveFloatingText;
    std::uint32_t m_FloatingTextRise = 0; // the number's rise this enemy began
};

} // namespace drenchwick
