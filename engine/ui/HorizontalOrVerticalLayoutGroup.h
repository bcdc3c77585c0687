#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lines children up in a row or a column with spacing between them. Across the line each
// child keeps its own size unless the group stretches them over its inner width (column)
// or height (row).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    bool StretchAcross() const { return m_Stretch; }
    void SetStretchAcross(bool stretch) { m_Stretch = stretch; }
    bool IsVertical() const { return m_Vertical; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}

    void SetVertical(bool vertical) { m_Vertical = vertical; }
    Vec2 MeasureContent(const Vec2& innerSize) const override;
    void PlaceChildren(const Vec2& innerSize) override;

private:
    bool m_Vertical;
    float m_Spacing = 0.0f;
    bool m_Stretch = false;
};

} // namespace engine
