#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where text (or a block of laid-out children) sits within its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as a fraction of the box: x 0 left .. 1 right, y 0 bottom .. 1 top.
inline glm::vec2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return glm::vec2(static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f);
}

} // namespace engine
