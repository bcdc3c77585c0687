#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Puts children in cells of one size, left to right and then top to bottom. The column
// count is fixed, or as many cells as the inner width holds.
class GridLayoutGroup : public LayoutGroup {
public:
    const Vec2& CellSize() const { return m_CellSize; }
    void SetCellSize(const Vec2& size) { m_CellSize = size; }
    const Vec2& Spacing() const { return m_Spacing; }
    void SetSpacing(const Vec2& spacing) { m_Spacing = spacing; }
    int FixedColumnCount() const { return m_FixedColumns; } // 0: follow the width
    void SetFixedColumnCount(int columns) { m_FixedColumns = columns < 0 ? 0 : columns; }

    int ColumnCount(const Vec2& innerSize, int childCount) const; // columns actually used

protected:
    Vec2 MeasureContent(const Vec2& innerSize) const override;
    void PlaceChildren(const Vec2& innerSize) override;

private:
    Vec2 m_CellSize{100.0f};
    Vec2 m_Spacing{0.0f};
    int m_FixedColumns = 0;
};

} // namespace engine
