#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {
class FeedbackPlayer;
class Image;
class Material;
} // namespace engine

namespace drenchwick {

class BoolVariable;
class CameraFeedbacks;
class PlayerLife;
class SpawnController;
class UpgradeDataWeaponBubble;

// The protective bubble: while it stands it takes the player's hits in place of their life;
// when its life runs out it bursts, hurting the enemies around, and recharges over its
// cooldown (paused time not counted) before it comes back at full strength.
class PlayerShield : public engine::Component {
public:
    static constexpr const char* c_DamageOpacity = "_damageOpacity";
    static constexpr const char* c_HitShake = "_hitShake";

    // [SECTION] Designer-set
    engine::GameObject* m_Model = nullptr;
    engine::Template m_ExplosionParticle;
    engine::Template m_ExplosionAOEDamage;
    PlayerLife* m_PlayerLife = nullptr;
    glm::vec4 m_ActiveColor{0.45f, 0.8f, 1.0f, 1.0f};
    glm::vec4 m_CooldownColor{0.5f, 0.55f, 0.6f, 1.0f};
    UpgradeDataWeaponBubble* m_Upgrade = nullptr;
    engine::GameObject* m_ShieldBar = nullptr;
    engine::Image* m_ShieldFill = nullptr;
    BoolVariable* m_GamePaused = nullptr;
    engine::FeedbackPlayer* m_ActivateShieldFeedbacks = nullptr; // optional
    float m_MaxDamageOpacity = 1.0f;
    float m_TimeToChangeColor = 0.05f;
    float m_TimeWithColorChanged = 0.05f;
    float m_TimeToChangeColorBack = 0.1f;

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;
    CameraFeedbacks* m_CameraFeedbacks = nullptr;

    // [SECTION] State
    float OriginalMaxLife = 0.0f; // strength at the first level change seen: base of the bar's width
    float MaxLife = 0.0f;         // strength of the current level
    engine::RoutineHandle FillRoutine;
    engine::RoutineHandle DamageRoutine;
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    std::shared_ptr<engine::Material> Material;

    float Life() const { return m_Life; }
    void SetLife(float value);
    bool IsStanding() const { return m_Standing; }

    void TakeDamage(float damage); // the damage handler while the bubble stands
    void ActivateShield();
    void DeactivateShield(); // the burst
    void RemoveShield();     // on the player's death and when the reward chest comes
    void OnUpgraded();

    // [SECTION] Lifecycle
    PlayerShield() { ReserveRoutines(3); } // its fill, tint and recharge: room made with it, not in play
    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    float HP() const;
    float Cooldown() const;
    void SetBarColor(const glm::vec4& color);
    engine::Routine Recharge();
    engine::Routine AnimateFill(float to);
    engine::Routine HitTint();

    engine::RoutineHandle m_RechargeRoutine;
    PlayerLife* m_DeathSource = nullptr; // whose OnDied was subscribed
    float m_Life = 0.0f;
    bool m_Standing =
        false; // only a standing bubble bursts, so the recharge's first write of 0 is not a burst
};

} // namespace drenchwick
