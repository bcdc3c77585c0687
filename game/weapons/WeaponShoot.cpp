/*
 * Flies a pooled projectile at constant speed along its forward axis and spends it on contact. A
 * solid contact returns it to the pool whatever it struck, while a trigger overlap does so only
 * when the other object carries an EnemyBase, so other trigger volumes let it pass.
 */
#include "game/weapons/WeaponShoot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"

namespace drenchwick {

void WeaponShoot::Set(float speed, float damage) {
    Speed = speed;
    Damage = damage;
}

void WeaponShoot::Start() {
    Rigidbody = GetComponent<engine::Rigidbody>();
}

void WeaponShoot::FixedUpdate() {
    if (Rigidbody) {
        // Set again at each physics step, so a new Speed or facing takes effect at the next one.
        Rigidbody->SetVelocity(GetTransform().Forward() * Speed);
    }
}

void WeaponShoot::OnCollisionEnter(const engine::Collision& collision) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return; // parked by an earlier contact of the same step
    }
    if (collision.gameObject) {
        if (auto* enemy = collision.gameObject->GetComponent<EnemyBase>()) {
            enemy->TakeDamage(Damage);
        }
    }
    ReturnToPool();
}

void WeaponShoot::OnTriggerEnter(engine::Collider& other) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (auto* enemy = other.GetGameObject().GetComponent<EnemyBase>()) {
        enemy->TakeDamage(Damage);
        ReturnToPool();
    }
}

void WeaponShoot::CollidedWithSomething(const engine::Vec3&) {
    ReturnToPool();
}

} // namespace drenchwick
