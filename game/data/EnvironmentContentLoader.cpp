#include "game/data/EnvironmentContentLoader.h"

#include "game/data/ContentNode.h"

namespace drenchwick {

void EnvironmentContentLoader::Load(const std::string& contentDir, std::map<std::string, EnvironmentTuning>& out,
                                    ContentErrors& errors) {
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
        if (node.ExpectObject({"groundSize", "groundColor", "props"})) {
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
        }
        out[name] = env;
    }
}

} // namespace drenchwick
