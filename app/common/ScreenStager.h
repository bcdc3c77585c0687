#pragma once

#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace drenchwick::app {

// Brings the run scene to one of the screens a player sees, the way a player gets there
// (the menu's buttons, a started run, an offer, the end of a run), with sample results
// where the screen shows some: for pictures, layout checks and bug reports.
class ScreenStager {
public:
    // menu, shop, cards, revive, chest, victory, gameover, hud
    static const std::vector<std::string>& Names();
    static bool Known(const std::string& name);

    // Loads the scene at `sceneIndex` and steps it at 1/60 s until `name` is on screen.
    // With `sampleSave`, the save gets a coin balance and bought levels first (only for a
    // throwaway data folder). False, with a line in `error`, if the screen cannot be reached.
    static bool Stage(engine::Application& app, int sceneIndex, const std::string& name, bool sampleSave,
                      std::string& error);
};

} // namespace drenchwick::app
