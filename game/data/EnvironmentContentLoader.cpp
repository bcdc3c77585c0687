/*
 * Turns environments.json into one EnvironmentTuning per top-level key, stored under that name.
 * Each environment reads its ground first, then its props and buildings, since the ground size
 * limits where those may stand. Mistakes go to the error list while reading continues with
 * fallback values, so an entry in the map does not mean that its data passed.
 */
#include "game/data/EnvironmentContentLoader.h"

#include "game/data/ContentNode.h"
#include "game/data/ModelNames.h"

namespace drenchwick {
namespace {

// Each prop and fire is an object every frame looks at; these keep a stage light to play.
constexpr int kMaxProps = 300;
constexpr int kMaxBuildings = 30;
constexpr int kMaxFires = 12;           // on one building
constexpr float kLargestThing = 100.0f; // world units, of a prop, a building or a fire's offset

} // namespace

void EnvironmentContentLoader::Load(const std::string& contentDir,
                                    std::map<std::string, EnvironmentTuning>& out, ContentErrors& errors) {
    const std::string file = contentDir + "/environments.json";
    auto doc = ContentNode::ParseFile(file, errors);
    if (!doc) {
        return;
    }
    ContentNode root(&*doc, file, "", &errors);
    // Both cases are caught here because Members would return an empty list for either and the
    // load would end without a word.
    if (!root.Json()->is_object() || root.Json()->empty()) {
        root.Error("expected an object of at least one environment by template name");
        return;
    }
    for (auto& [name, node] : root.Members()) {
        EnvironmentTuning env;
        env.name = name;
        if (node.ExpectObject({"groundSize", "groundColor", "props", "buildings"})) {
            // Must be read before the props and buildings, which use it as the limit of their
            // positions.
            env.groundSize = node.Float("groundSize", 80.0f, 10.0f, 1000.0f);
            env.groundColor = node.Color("groundColor", env.groundColor);
            for (ContentNode& p : node.Array("props", false, kMaxProps)) {
                // A list item that is no object is skipped entirely; one with merely an unknown
                // field is still read.
                if (!p.ExpectObject({"mesh", "position", "rotation", "size", "height"})) {
                    continue;
                }
                EnvironmentTuning::Prop prop;
                prop.mesh = p.String("mesh");
                // Checked only when a text was given: a missing or mistyped mesh has been reported
                // by String and reads as empty, which would otherwise be reported again as an
                // unknown model.
                if (p.HasText("mesh") && !ModelNames::Contains(ModelNames::ForProps(), prop.mesh)) {
                    p.ErrorAt("mesh", "unknown model \"" + prop.mesh + "\" (expected " +
                                          ModelNames::Listed(ModelNames::ForProps()) + ")");
                }
                prop.position = p.Vec2("position", std::nullopt, env.groundSize);
                prop.rotation = p.Float("rotation", 0.0f, -360.0f, 360.0f);
                prop.size = p.Vec2("size", glm::vec2(1.0f), kLargestThing);
                prop.height = p.Float("height", 1.0f, 0.0f, kLargestThing);
                // Vec2 limits a pair evenly on both sides of zero, so a size of [2, 0] or [-1, 3]
                // passes it and has to be caught here.
                if (prop.size.x <= 0.0f || prop.size.y <= 0.0f) {
                    p.ErrorAt("size", "expected a footprint larger than zero");
                }
                env.props.push_back(prop);
            }
            for (ContentNode& b : node.Array("buildings", false, kMaxBuildings)) {
                if (!b.ExpectObject({"position", "rotation", "size", "height", "civilians", "markerTime",
                                     "upgrades", "fires"})) {
                    continue;
                }
                EnvironmentTuning::Building building;
                building.position = b.Vec2("position", std::nullopt, env.groundSize);
                building.rotation = b.Float("rotation", 0.0f, -360.0f, 360.0f);
                // The struct's own default of 6 by 5 serves as the fallback.
                building.size = b.Vec2("size", building.size, kLargestThing);
                building.height = b.Float("height", 4.0f, 0.5f, kLargestThing);
                building.civilians = b.Int("civilians", 0, 0, 20);
                building.markerTime = b.Float("markerTime", 10.0f, 0.0f, 600.0f);
                // Required, though the list may be empty. The names are compared with the run
                // upgrades later, by ContentLoader, once both are loaded.
                building.upgrades = b.StringArray("upgrades");
                for (ContentNode& f : b.Array("fires", true, kMaxFires)) {
                    // AsVec2 has reported a bad pair by the time it returns nothing, so that fire
                    // is just left out.
                    if (std::optional<glm::vec2> at = f.AsVec2(kLargestThing)) {
                        building.fires.push_back(*at);
                    }
                }
                // The size test avoids a misleading second error: a list of 13 fires is over the
                // limit of 12, so Array reports it and returns nothing, although fires were given.
                if (b.Has("fires") && building.fires.empty() && b.Json()->at("fires").size() <= kMaxFires) {
                    b.ErrorAt("fires", "expected at least one fire");
                }
                env.buildings.push_back(building);
            }
        }
        // Stored even when the node was no object, leaving the defaults under its name.
        // ContentLoader takes the known environment names from these keys, so the name still
        // counts as known there.
        out[name] = env;
    }
}

} // namespace drenchwick
