#pragma once

#include "engine/math/MathUtil.h"
#include "engine/render/TextAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/Padding.h"

#include <vector>

namespace engine {

class RectTransform;

// Places the active children that have a RectTransform, in sibling order, inside this
// object's rect (less the padding); children switched off take no room. The group takes
// over the children's anchors (their top-left corner) and sizes. With fitting on, the group
// also sizes itself to its content, so a scroll view's content grows with its children.
// Layout is worked out whenever rects are read and once per frame before hit-testing.
class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return m_Padding; }
    void SetPadding(const Padding& padding) { m_Padding = padding; }
    TextAnchor ChildAlignment() const { return m_Alignment; } // where the block of children sits
    void SetChildAlignment(TextAnchor alignment) { m_Alignment = alignment; }
    bool FitWidth() const { return m_FitWidth; }
    bool FitHeight() const { return m_FitHeight; }
    void SetFitToContent(bool width, bool height);
    bool FitsContent() const { return m_FitWidth || m_FitHeight; }

    // The size the children ask for, padding included; `currentSize` matters to a grid whose
    // column count follows its width.
    Vec2 PreferredSize(const Vec2& currentSize) const;
    void Arrange(const Vec2& size);       // places the children in a rect of that size
    void FitSelf(const Vec2& parentSize); // sizes this rect to its content on the fitted axes

    // The size a child takes in a group of the given size: its own, or its content's if it fits it.
    static Vec2 LayoutSizeOf(const GameObject& child, const Vec2& groupSize);

protected:
    // A group whose arrangement depends on the room it has picks it here: the parent's size
    // when it fits its content, else its own, before measuring or placing.
    virtual void ChooseArrangement(const Vec2& room) { (void)room; }
    // From the children collected (Children(), ChildSizes()): the space they need, padding excluded.
    virtual Vec2 MeasureContent(const Vec2& innerSize) const = 0;
    // Places the collected children in the inner area (padding excluded).
    virtual void PlaceChildren(const Vec2& innerSize) = 0;

    const std::vector<RectTransform*>& Children() const { return m_Children; }
    const std::vector<Vec2>& ChildSizes() const { return m_Sizes; }
    // Puts a child's rect with its top-left corner at `topLeft`, measured from the inner
    // area's top-left corner, x to the right and y downward.
    void SetChildRect(RectTransform& child, const Vec2& topLeft, const Vec2& size) const;
    Vec2 InnerSize(const Vec2& size) const;

    void Collect(const Vec2& size) const;

private:
    Padding m_Padding;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_FitWidth = false;
    bool m_FitHeight = false;
    // Reused between layouts, so laying out does not allocate once warm.
    mutable std::vector<RectTransform*> m_Children;
    mutable std::vector<Vec2> m_Sizes;
};

} // namespace engine
