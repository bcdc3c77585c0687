/*
 * Shared arithmetic for weapons that fire several shots at once: the count, the swing to the
 * player's facing and the symmetric spread. It keeps no state, and each slot depends on the total,
 * so a changed count means placing all shots again.
 */
#include "game/weapons/WeaponFan.h"

#include "game/player/Player.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick::WeaponFan {

int Projectiles(int levelProjectiles, const UpgradeDataPermanentPassive* permanentBonus) {
    float bonus = permanentBonus ? permanentBonus->CurrentBonus().m_Value : 0.0f;
    return levelProjectiles + static_cast<int>(bonus);
}

void TurnToFacing(engine::Transform& weapon, const Player* player, float share) {
    if (!player) {
        return;
    }
    engine::Quat facing = engine::LookRotation(player->GetTransform().Forward(), engine::Vec3(0, 1, 0));
    weapon.SetRotation(engine::Nlerp(weapon.Rotation(), facing, share));
}

void Arrange(const std::vector<engine::Transform*>& shots, float spacing, float angle) {
    const int n = static_cast<int>(shots.size());
    // A lone shot is left alone, since Place would overwrite its local position and rotation with
    // zero.
    if (n < 2) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        Place(*shots[static_cast<std::size_t>(i)], i, n, spacing, angle);
    }
}

void Place(engine::Transform& shot, int i, int n, float spacing, float angle) {
    // The middle index, which balances the slots around zero: with n = 3 and angle 20 the yaws are
    // -20, 0 and 20.
    float c = (n - 1) * 0.5f;
    shot.SetLocalPosition(engine::Vec3(i * spacing - c * spacing, 0.0f, 0.0f));
    shot.SetLocalEulerAngles(engine::Vec3(0.0f, i * angle - c * angle, 0.0f));
}

} // namespace drenchwick::WeaponFan
