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

    struct Building {
        glm::vec2 position{0.0f};
        float rotation = 0.0f;
        glm::vec2 size{6.0f, 5.0f};
        float height = 4.0f;
        int civilians = 0;
        float markerTime = 10.0f;          // seconds of untracked time before the rescue marker points here
        std::vector<std::string> upgrades; // the rescue reward pool
        std::vector<glm::vec2> fires;      // positions relative to the building
    };

    std::string name;
    float groundSize = 80.0f; // side of the square ground, centred on the origin
    glm::vec4 groundColor{0.35f, 0.5f, 0.3f, 1.0f};
    std::vector<Prop> props;
    std::vector<Building> buildings;
};

} // namespace drenchwick
