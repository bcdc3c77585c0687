/*
 * Reads the level thresholds into the ExperienceTable asset, which the resource store hands out
 * under kAsset. The table is emptied and refilled in file order, with each threshold checked
 * against the one kept before it. Errors do not stop the filling, so the table may hold values
 * that were reported.
 */
#include "game/data/ExperienceContentLoader.h"

#include "engine/resources/ResourceStore.h"
#include "game/data/ContentNode.h"
#include "game/data/ExperienceTable.h"

namespace drenchwick {
namespace {

constexpr int kMaxExperience = 10'000'000; // a total far past any run, still exact as a float

} // namespace

void ExperienceContentLoader::Load(const std::string& contentDir, engine::ResourceStore& resources,
                                   ContentErrors& errors) {
    const std::string file = contentDir + "/experience.json";
    auto doc = ContentNode::ParseFile(file, errors);
    if (!doc) {
        return;
    }
    ContentNode root(&*doc, file, "", &errors);
    if (!root.ExpectObject({"levels"})) {
        return;
    }
    auto* table = resources.Asset<ExperienceTable>(kAsset);
    // Without this, a second load would append its levels to the first.
    table->m_Level.clear();
    std::vector<ContentNode> levels = root.Array("levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::optional<int> read = levels[i].AsInt(0, kMaxExperience);
        if (!read) {
            // An item that is no whole number in range has been reported by AsInt and takes no
            // place in the table.
            continue;
        }
        int threshold = *read;
        if (i == 0 && threshold != 0) {
            levels[i].Error("expected 0 (the first level is where a run starts), found " +
                            std::to_string(threshold));
        } else if (i > 0 && !table->m_Level.empty() && threshold <= table->m_Level.back()) {
            levels[i].Error("expected more than " + std::to_string(table->m_Level.back()) +
                            " (the totals rise from level to level), found " + std::to_string(threshold));
        }
        // Kept even when reported, and so becomes the mark for the next one: in 0, 50, 40, 45 only
        // the 40 is reported, since 45 is above it.
        table->m_Level.push_back(threshold);
    }
    if (root.Has("levels") && levels.empty()) {
        root.ErrorAt("levels", "expected at least one level");
    }
}

} // namespace drenchwick
