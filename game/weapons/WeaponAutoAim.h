#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class EnemyBase;
class WeaponTarget;

// Turns a weapon toward its tracker's first enemy, holding on to the enemy it aims at
// when locked, unless a more important one comes first.
class WeaponAutoAim : public engine::Component {
public:
    drenchwick::WeaponTarget* WeaponTarget = nullptr; // the tracker on the same object
    float m_Speed = 0.2f;                             // designer-set: blend per frame, not scaled by time
    bool m_LockTarget = false;                        // designer-set

    EnemyBase* EnemyTarget() const { return m_EnemyTarget; }

    void Start() override;
    void Update() override;

private:
    EnemyBase* m_EnemyTarget = nullptr; // never cleared: the last aimed enemy
};

} // namespace drenchwick
