#pragma once

#include "engine/di/Installer.h"

namespace drenchwick {

// Binds the two template factories through which the game creates objects at run time.
class SpawnInstaller : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace drenchwick
