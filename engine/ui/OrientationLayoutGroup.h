#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// A row or a column, whichever its room holds better: the arrangement whose content needs
// the least shrinking to fit (full size counts as fitting), and on a tie a column in a room
// taller than wide, else a row. The room is the parent's rect when the group fits its
// content, else its own. Give the group a fit in its parent to have it shrink the rest.
class OrientationLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    OrientationLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

protected:
    void ChooseArrangement(const Vec2& room) override;
};

} // namespace engine
