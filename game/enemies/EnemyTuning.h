#pragma once

#include <glm/vec4.hpp>
#include <string>

namespace drenchwick {

// The behaviour class an enemy template is built with.
enum class EnemyKind { Fire, Flamering, FireTrail, Ember, Sparky, FirePillar, BombElemental, BuildingFire };

const char* EnemyKindText(EnemyKind kind);

// The designer values of one enemy template, as content gives them.
struct EnemyTuning {
    struct Look {
        std::string mesh = "fire";
        glm::vec4 color{1.0f, 0.45f, 0.1f, 1.0f};
        float scale = 1.0f;
        bool shakeOnDeath = false; // its death shakes the camera (bosses unless told otherwise)
    };
    struct Movement {
        enum class Type { None, Follow, Random };
        Type type = Type::None;
        float speed = 0.0f;
        float changeDirection = 2.0f; // seconds between a wanderer's turns
        float leash = 0.0f;           // a wanderer farther than this turns back; 0: no leash
    };
    struct Contact {
        float damage = 0.0f;
        float interval = 1.0f;
    };
    struct Shooter {
        float fireRate = 2.0f;
        float projectileSpeed = 5.0f;
        float projectileLifetime = 5.0f;
        float projectileDamage = 5.0f;
    };
    struct Bomb {
        float countdown = 3.0f;
        float activationDistance = 3.0f;
        float explosionDamage = 20.0f;
        float explosionRadius = 2.0f;
        float explosionLifetime = 0.4f;
    };
    struct Trail {
        float delayToDecay = 2.0f;
        float decayFactor = 5.0f;
        float spawnChance = 0.0f;
        std::string spawns; // the enemy spawned when it burns out
    };
    struct TrailDropper {
        std::string enemy;    // the fire trail it lays as it walks; empty: none
        float spacing = 2.0f; // distance walked between two patches
    };

    std::string name;
    EnemyKind kind = EnemyKind::Fire;
    float life = 10.0f;
    float experience = 1.0f;
    int coins = 1;
    bool boss = false;
    int priority = 1;
    float radius = 0.5f;
    float lifeDropChance = 0.05f;
    Look look;
    Movement movement;
    Contact contact;
    Shooter shooter;
    Bomb bomb;
    Trail trail;
    TrailDropper trailDropper;
};

} // namespace drenchwick
