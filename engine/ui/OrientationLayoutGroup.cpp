/*
 * Tries the children as a column and as a row in the given room, and keeps the direction that
 * needs less shrinking.
 */
#include "engine/ui/OrientationLayoutGroup.h"

#include <algorithm>

namespace engine {

void OrientationLayoutGroup::ChooseArrangement(const Vec2& room) {
    const Padding& pad = GetPadding();
    Vec2 padding(pad.left + pad.right, pad.top + pad.bottom);
    float fit[2] = {1.0f, 1.0f}; // row, column
    for (int vertical = 0; vertical < 2; ++vertical) {
        SetVertical(vertical == 1);
        Collect(room);
        Vec2 content = MeasureContent(InnerSize(room)) + padding;
        for (int axis = 0; axis < 2; ++axis) {
            if (content[axis] > room[axis] && content[axis] > 0.0f) {
                // In a 400 by 200 room, a row of 500 by 100 scores 0.8 and a column of 100 by 500
                // scores 0.4, so the row wins.
                fit[vertical] = std::min(fit[vertical], std::max(room[axis], 0.0f) / content[axis]);
            }
        }
    }
    const float kTie = 1e-3f;
    if (fit[1] > fit[0] + kTie) {
        SetVertical(true);
    } else if (fit[0] > fit[1] + kTie) {
        SetVertical(false);
    } else {
        SetVertical(room.y >= room.x);
    }
}

} // namespace engine
