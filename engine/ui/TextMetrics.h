#pragma once

#include "engine/math/MathUtil.h"

#include <string_view>

namespace engine {

// How big text comes out in the font the front end draws with. A front end with a font
// hands one to the user-interface system; without one, labels keep their authored size.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The block `text` takes at `size` units per line, broken at spaces to stay within
    // `wrapWidth` (0: only at line breaks). Its width is the widest line's, or the widest
    // word's when a word alone is wider than `wrapWidth`.
    virtual Vec2 Measure(std::string_view text, float size, float wrapWidth) const = 0;
};

} // namespace engine
