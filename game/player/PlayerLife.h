#pragma once

#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class Material;
class MeshRenderer;
} // namespace engine

namespace drenchwick {

class GameController;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// The firefighter's life pool: takes hits, heals, grows with the health upgrades, shows a
// two-layer bar and flashes the character when hit. Its damage handler (the bubble) and
// its death handler (the revive) can be replaced for a while.
class PlayerLife : public engine::Component {
public:
    static constexpr const char* c_DamageOpacity = "_damageOpacity";

    engine::Event<> OnDied;
    engine::Event<> OnTakeDamage;

    std::function<void(float)> TakeDamageDelegate; // the current damage handler
    std::function<void()> DeathDelegate;           // one-shot replacement of the death event

    // [SECTION] Designer-set
    float m_MaxLife = 100.0f;
    engine::GameObject* m_HealthContainer = nullptr; // widened with the maximum
    engine::Image* m_HealthFill = nullptr;           // jumps to the new value
    engine::Image* m_HealthBackFill = nullptr;       // trails it
    engine::GameObject* m_HealthCanvas = nullptr;    // hidden until the run starts
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    UpgradeDataPassive* m_HealthUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_HealthUpgradePermanent = nullptr;
    float m_TimeToChangeColor = 0.2f;
    float m_TimeWithColorChanged = 0.5f;
    float m_TimeToChangeColorBack = 0.35f;
    std::vector<engine::MeshRenderer*> m_RenderersDamage;

    // [SECTION] Injected
    GameController* m_GameController = nullptr;

    // [SECTION] Life
    float Life() const { return m_Life; }
    void SetLife(float value); // the only way life changes
    float MaxLife() const { return m_MaxLife; }
    bool IsDead() const { return m_IsDead; }
    float OriginalMaxLife() const { return m_OriginalMaxLife; }
    void SetOriginalMaxLife(float value) { m_OriginalMaxLife = value; }

    void TakeDamage(float damage);
    void TakeDamageLife(float damage); // the default damage handler
    void ChangeTakeDamageDelegate(std::function<void(float)> handler) {
        TakeDamageDelegate = std::move(handler);
    }
    void RestoreOriginalTakeDamageDelegate();
    void ChangeDiedDelegate(std::function<void()> handler) { DeathDelegate = std::move(handler); }
    void RestoreOriginalDiedDelegate() { DeathDelegate = nullptr; }
    void Die();
    void RestoreLifePercentage(float normalizedLifeRestored);
    void HealthUpdated();

    engine::RoutineHandle DamageRoutine;
    engine::RoutineHandle FillRoutine;
    const std::vector<std::shared_ptr<engine::Material>>& DamageMaterials() const {
        return m_MaterialsDamage;
    }

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine AnimateFill(float to);
    engine::Routine DamageFeedback();
    void GameStarted();
    float UpgradedMaxLife() const; // the designer's maximum scaled by both health upgrades
    void WriteDamageOpacity(float value);

    std::vector<std::shared_ptr<engine::Material>> m_MaterialsDamage;
    std::string m_LogLine; // its room serves every later line
    engine::WaitForSeconds m_BackFillDelay{0.2f};
    float m_OriginalMaxLife = 0.0f;
    float m_Life = 0.0f;
    bool m_IsDead = false;
};

} // namespace drenchwick
