#pragma once

#include <string>

namespace engine {
class Application;
}

namespace drenchwick {

class SpawnData;
class TemplateFromResourcesFactory;

// The objects a run makes in numbers, made ahead while the menu shows (dormant, see
// ObjectPoolingSystem::ReserveUpTo), so that play itself rarely reaches the heap for them.
// The run goes exactly as it would without: only the allocations come early.
class PoolReserve {
public:
    // The enemies of `stage` it can field at once, with the drops and effects of a busy field.
    static void MakeAhead(engine::Application& app, const SpawnData& stage,
                          TemplateFromResourcesFactory& factory);
    // How many of the enemy `name` the stage may have on the field together: two waves in a row
    // may overlap, and the endless wave after the boss brings its own; never more than the cap.
    static int EnemiesAtOnce(engine::Application& app, const SpawnData& stage, const std::string& name);
};

} // namespace drenchwick
