#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// The wave scheduler. (The run spine starts it; the waves themselves come with the stage data.)
class SpawnController : public engine::Component {
public:
    void StartSpawner();
    int KillCount() const { return m_KillCount; }
    int FireKillCount() const { return m_FireKillCount; }
    int Wave() const { return m_Wave; }
    bool SpawnFinished() const { return m_SpawnFinished; }

    engine::RoutineHandle SpawnRoutine;

private:
    engine::Routine DoSpawn();
    int m_KillCount = 0;
    int m_FireKillCount = 0;
    int m_Wave = 0;
    bool m_SpawnFinished = false;
};

} // namespace drenchwick
