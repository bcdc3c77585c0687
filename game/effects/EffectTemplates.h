#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

// The pooled effects that fire hazards leave behind: the scorch mark under a trail, the smoke
// of a trail that dies and the burst of a bomb going off.
class EffectTemplates {
public:
    static constexpr const char* kBurnedFloor = "BurnedFloor";
    static constexpr const char* kTrailSmoke = "TrailSmoke";
    static constexpr const char* kBombBlast = "BombBlast";

    static void Register(engine::Application& app);
};

} // namespace drenchwick
