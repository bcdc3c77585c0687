#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace drenchwick {

// The designer values of one stage environment: its ground and the props standing on it.
struct EnvironmentTuning {
    struct Prop {
        std::string mesh;
        glm::vec2 position{0.0f}; // on the ground plane (x, z)
        float rotation = 0.0f;    // degrees about the vertical axis
        glm::vec2 size{1.0f};     // footprint (x, z); props are solid
        float height = 1.0f;
    };

    std::string name;
    float groundSize = 80.0f; // side of the square ground, centred on the origin
    glm::vec4 groundColor{0.35f, 0.5f, 0.3f, 1.0f};
    std::vector<Prop> props;
};

} // namespace drenchwick
