#pragma once

#include "app/common/ClickScript.h"
#include "app/common/Options.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {

// What the front ends without a person share for the merge laboratory: its scripted clicks,
// how long it runs, and a summary of the table at the end.
struct LabRun {
    static constexpr int kSettleFrames = 240; // after the last click: time for a merge to show

    static bool LoadClicks(const Options& options, ClickScript& script, std::string& error);
    static int FrameCount(const Options& options, const ClickScript& script); // --frames when given
    // {"scene": "lab", "frames", "clicks", "plates": [item or null...], "status", "result": name or null}
    static nlohmann::ordered_json Summary(engine::Application& app, int frames, const ClickScript& script);
};

} // namespace drenchwick::app
