/*
 * Lays children out row by row in cells of one size. Measuring and placing share ColumnCount, so
 * they agree for the same inner size.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnCount(const Vec2& innerSize, int childCount) const {
    int columns = m_FixedColumns;
    if (columns <= 0) {
        float pitch = m_CellSize.x + m_Spacing.x;
        // The last column needs no gap after it, so one spacing is added to the width: cells of
        // 100 with spacing 10 in 320 give 330 / 110 = 3. The small term keeps rounding from losing
        // a column that just fits.
        columns =
            pitch > 0.0f ? static_cast<int>(std::floor((innerSize.x + m_Spacing.x) / pitch + 1e-4f)) : 1;
    }
    return std::clamp(columns, 1, std::max(childCount, 1));
}

Vec2 GridLayoutGroup::MeasureContent(const Vec2& innerSize) const {
    int count = static_cast<int>(Children().size());
    if (count == 0) {
        return Vec2(0.0f);
    }
    int columns = ColumnCount(innerSize, count);
    // Rounds up: 7 children in 3 columns take 9 / 3 = 3 rows.
    int rows = (count + columns - 1) / columns;
    return Vec2(static_cast<float>(columns) * m_CellSize.x + static_cast<float>(columns - 1) * m_Spacing.x,
                static_cast<float>(rows) * m_CellSize.y + static_cast<float>(rows - 1) * m_Spacing.y);
}

void GridLayoutGroup::PlaceChildren(const Vec2& innerSize) {
    int count = static_cast<int>(Children().size());
    if (count == 0) {
        return;
    }
    int columns = ColumnCount(innerSize, count);
    Vec2 content = MeasureContent(innerSize);
    Vec2 fraction = AnchorFraction(ChildAlignment());
    // The vertical fraction is flipped: 1 puts the first row at offset 0.
    Vec2 start((innerSize.x - content.x) * fraction.x, (innerSize.y - content.y) * (1.0f - fraction.y));
    for (int i = 0; i < count; ++i) {
        Vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        SetChildRect(*Children()[static_cast<std::size_t>(i)], start + cell * (m_CellSize + m_Spacing),
                     m_CellSize);
    }
}

} // namespace engine
