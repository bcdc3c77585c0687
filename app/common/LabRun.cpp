/*
 * Serves runs of the lab scene without a person: it loads the optional clicks, settles the number
 * of frames, and at the end reads the lab's state from the active scene into JSON with a fixed key
 * order.
 */
#include "app/common/LabRun.h"

#include "engine/app/Application.h"
#include "engine/ui/Text.h"
#include "game/creatives/LabController.h"
#include "game/creatives/LabItem.h"

namespace drenchwick::app {

bool LabRun::LoadClicks(const Options& options, ClickScript& script, std::string& error) {
    // No clicks file is a success and leaves the script untouched.
    return options.clicks.empty() || script.Load(options.clicks, options.width, options.height, error);
}

int LabRun::FrameCount(const Options& options, const ClickScript& script) {
    // A last click at frame 100 gives 340 frames, and an empty script gives 240.
    return options.framesSet ? options.frames : script.LastFrame() + kSettleFrames;
}

nlohmann::ordered_json LabRun::Summary(engine::Application& app, int frames, const ClickScript& script) {
    nlohmann::ordered_json out;
    out["scene"] = "lab";
    out["frames"] = frames;
    out["clicks"] = script.Clicks().size();
    LabController* lab = app.ActiveScene().FindObjectOfType<LabController>();
    nlohmann::ordered_json plates = nlohmann::ordered_json::array();
    nlohmann::ordered_json result = nullptr;
    std::string status;
    // Without a lab in the scene the keys are still written: no plates, an empty status and a null
    // result.
    if (lab) {
        for (LabItem* item : lab->m_ResultPlatesItems) {
            // An empty plate becomes null, so each item keeps its plate's position.
            plates.push_back(item ? nlohmann::ordered_json(item->GetGameObject().Name())
                                  : nlohmann::ordered_json());
        }
        status = lab->m_StatusText ? lab->m_StatusText->GetText() : "";
        for (const LabRecipe& recipe : lab->m_Recipes) {
            // If more than one result is active, the last recipe in the list wins.
            if (recipe.Result() && recipe.Result()->ActiveSelf()) {
                result = recipe.ResultName();
            }
        }
    }
    out["plates"] = plates;
    out["status"] = status;
    out["result"] = result;
    return out;
}

} // namespace drenchwick::app
