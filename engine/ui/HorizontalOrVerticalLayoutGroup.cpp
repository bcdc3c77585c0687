/*
 * Measures and places a row or a column with the same code, indexing vectors by `along` and
 * `across` instead of naming x and y. Both methods read the lists LayoutGroup::Collect fills, so
 * it must run first.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

Vec2 HorizontalOrVerticalLayoutGroup::MeasureContent(const Vec2&) const {
    const int along = m_Vertical ? 1 : 0;
    const int across = 1 - along;
    Vec2 total(0.0f);
    for (const Vec2& s : ChildSizes()) {
        total[along] += s[along];
        total[across] = std::max(total[across], s[across]);
    }
    // Gaps number one less than the children; the size is unsigned, so without this check an empty
    // list would wrap to a huge count.
    if (!ChildSizes().empty()) {
        total[along] += m_Spacing * static_cast<float>(ChildSizes().size() - 1);
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::PlaceChildren(const Vec2& innerSize) {
    const int along = m_Vertical ? 1 : 0;
    const int across = 1 - along;
    Vec2 content = MeasureContent(innerSize);
    // Alignment as "how far toward the end": 0 at the left or top, 1 at the right or bottom.
    Vec2 fraction = AnchorFraction(ChildAlignment());
    Vec2 toEnd(fraction.x, 1.0f - fraction.y);
    // Children 50 and 70 wide with spacing 10 need 130; centred in 300 they start at 85 and 145.
    // Content longer than the area makes this negative unless aligned to the start.
    float cursor = (innerSize[along] - content[along]) * toEnd[along];
    const auto& children = Children();
    const auto& sizes = ChildSizes();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 size = sizes[i];
        if (m_Stretch) {
            size[across] = innerSize[across];
        }
        Vec2 topLeft(0.0f);
        topLeft[along] = cursor;
        topLeft[across] = (innerSize[across] - size[across]) * toEnd[across];
        SetChildRect(*children[i], topLeft, size);
        cursor += size[along] + m_Spacing;
    }
}

} // namespace engine
