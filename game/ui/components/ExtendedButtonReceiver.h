#pragma once

#include "game/ui/components/ExtendedButton.h"
#include "game/ui/components/ExtendedControlReceiver.h"

namespace qelm::orbikin::UI::Components {

// Follows the look of an extended button (see ExtendedControlReceiver).
class ExtendedButtonReceiver : public ExtendedControlReceiver {
public:
    ExtendedButton* m_Button = nullptr;

protected:
    ExtendedControlEvents* Control() const override { return m_Button; }
};

} // namespace qelm::orbikin::UI::Components
