#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/utils/Disposable.h"

namespace drenchwick {

class BoolVariable;
class FloatVariable;
class Player;
class PlayerLife;

// Hurts the player by touch: while the player is in contact, once per damage interval of
// unpaused time, scaled by the global damage bonus.
class EnemyDamage : public engine::Component, public Disposable {
public:
    engine::Event<> OnAppliedDamage;

    EnemyDamage() { OnAppliedDamage.Reserve(2); } // its shot listens as it wakes: room made with it

    // [SECTION] Designer-set
    float m_Damage = 5.0f;
    float m_DamageInterval = 1.0f;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_DamageBonus = nullptr;

    // [SECTION] State
    Player* m_Player = nullptr; // injected
    PlayerLife* m_PlayerLife = nullptr;
    bool IsDoingDamage = false;
    float LastTimeDidDamage = 0.0f; // unpaused time since the last hit (a timer)

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void Dispose() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsPlayer(const engine::GameObject* other) const;
};

} // namespace drenchwick
