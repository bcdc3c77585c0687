#pragma once

#include "game/ui/components/ExtendedControlReceiver.h"
#include "game/ui/components/ExtendedToggle.h"

namespace qelm::orbikin::UI::Components {

// Follows the look of an extended toggle (see ExtendedControlReceiver).
class ExtendedToggleReceiver : public ExtendedControlReceiver {
public:
    ExtendedToggle* m_Toggle = nullptr;

protected:
    ExtendedControlEvents* Control() const override { return m_Toggle; }
};

} // namespace qelm::orbikin::UI::Components
