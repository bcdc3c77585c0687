#pragma once

#include <glm/vec2.hpp>
#include <string>

namespace drenchwick::render {
class Renderer;
}

namespace drenchwick::desktop {

// A band along the top of every frame while the data folder cannot be written, so a player
// knows before playing that this session's progress will be lost.
class SaveWarningOverlay {
public:
    static void Draw(render::Renderer& renderer, const glm::vec2& screenPixels, const std::string& folder);
};

} // namespace drenchwick::desktop
