#pragma once

#include "engine/resources/Template.h"
#include "game/enemies/EnemyBase.h"
#include "game/utils/SpawnsAhead.h"

namespace drenchwick {

class TemplateFactory;

// What the enemies that shoot share: a fire timer on unpaused time and shots taken from the
// pool at their spawn point. Each kind decides where its shots fly.
class EnemyShooter : public EnemyBase, public SpawnsAhead {
public:
    // [SECTION] Designer-set
    float m_FireRate = 2.0f; // seconds between shots; 0 or less stops it after its first
    engine::Transform* m_ProjectileSpawnPoint = nullptr;
    engine::Template m_Projectile; // an EnemyProjectile template

    // [SECTION] Injected
    TemplateFactory* m_Factory = nullptr; // makes shots with the scene's references

    // [SECTION] State
    float m_FireTimer = 0.0f; // seconds to the next shot

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Update() override;
    void Dispose() override;
    void MakeAhead(int enemiesAtOnce) override; // all the shots each shooter may have in the air

protected:
    void Fire();
    virtual void Aim(engine::Transform& shot) = 0;
    void AimAtRandomYaw(engine::Transform& shot); // a whole number of degrees, 0 to 359

private:
    engine::GameObject* MakeShot();
};

} // namespace drenchwick
