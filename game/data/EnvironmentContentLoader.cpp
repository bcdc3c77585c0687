#include "game/data/EnvironmentContentLoader.h"

#include "game/data/ContentNode.h"

namespace drenchwick {

void EnvironmentContentLoader::Load(const std::string& contentDir,
                                    std::map<std::string, EnvironmentTuning>& out, ContentErrors& errors) {
    const std::string file = contentDir + "/environments.json";
    auto doc = ContentNode::ParseFile(file, errors);
    if (!doc) {
        return;
    }
    ContentNode root(&*doc, file, "", &errors);
    if (!root.Json()->is_object() || root.Json()->empty()) {
        root.Error("expected an object of at least one environment by template name");
        return;
    }
    for (auto& [name, node] : root.Members()) {
        EnvironmentTuning env;
        env.name = name;
        if (node.ExpectObject({"groundSize", "groundColor", "props", "buildings"})) {
            env.groundSize = node.Float("groundSize", 80.0f, 10.0f, 1000.0f);
            env.groundColor = node.Color("groundColor", env.groundColor);
            for (ContentNode& p : node.Array("props", false)) {
                if (!p.ExpectObject({"mesh", "position", "rotation", "size", "height"})) {
                    continue;
                }
                EnvironmentTuning::Prop prop;
                prop.mesh = p.String("mesh");
                prop.position = p.Vec2("position");
                prop.rotation = p.Float("rotation", 0.0f);
                prop.size = p.Vec2("size", glm::vec2(1.0f));
                prop.height = p.Float("height", 1.0f, 0.0f);
                if (prop.size.x <= 0.0f || prop.size.y <= 0.0f) {
                    p.ErrorAt("size", "expected a footprint larger than zero");
                }
                env.props.push_back(prop);
            }
            for (ContentNode& b : node.Array("buildings", false)) {
                if (!b.ExpectObject({"position", "rotation", "size", "height", "civilians", "markerTime",
                                     "upgrades", "fires"})) {
                    continue;
                }
                EnvironmentTuning::Building building;
                building.position = b.Vec2("position");
                building.rotation = b.Float("rotation", 0.0f);
                building.size = b.Vec2("size", building.size);
                building.height = b.Float("height", 4.0f, 0.5f);
                building.civilians = b.Int("civilians", 0, 0, 20);
                building.markerTime = b.Float("markerTime", 10.0f, 0.0f);
                building.upgrades = b.StringArray("upgrades");
                for (ContentNode& f : b.Array("fires")) {
                    const nlohmann::json* v = f.Json();
                    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
                        f.Error("expected a pair of numbers [x, z], found " + v->dump());
                        continue;
                    }
                    building.fires.emplace_back((*v)[0].get<float>(), (*v)[1].get<float>());
                }
                if (b.Has("fires") && building.fires.empty()) {
                    b.ErrorAt("fires", "expected at least one fire");
                }
                env.buildings.push_back(building);
            }
        }
        out[name] = env;
    }
}

} // namespace drenchwick
