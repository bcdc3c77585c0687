/*
 * Gives each enemy kind its camel-case text as a string literal, so a caller holds a pointer it
 * must not free.
 */
#include "game/enemies/EnemyTuning.h"

namespace drenchwick {

const char* EnemyKindText(EnemyKind kind) {
    switch (kind) {
    case EnemyKind::Fire:
        return "fire";
    case EnemyKind::Flamering:
        return "flamering";
    case EnemyKind::FireTrail:
        return "fireTrail";
    case EnemyKind::Ember:
        return "ember";
    case EnemyKind::Sparky:
        return "sparky";
    case EnemyKind::FirePillar:
        return "firePillar";
    case EnemyKind::BombElemental:
        return "bombElemental";
    case EnemyKind::BuildingFire:
        return "buildingFire";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "fire";
}

} // namespace drenchwick
