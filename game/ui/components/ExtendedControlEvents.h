#pragma once

#include "engine/core/Event.h"

namespace qelm::orbikin::UI::Components {

// What the extended button and toggle publish of their look, so children can follow it:
// a plain event per look, and whether the control shows pressed or normal right now.
class ExtendedControlEvents {
public:
    virtual ~ExtendedControlEvents() = default;

    engine::Event<> OnStateChangeNormal;
    engine::Event<> OnStateChangePressed;
    engine::Event<> OnStateChangeDisabled;

    virtual bool ShowsPressed() const = 0;
    virtual bool ShowsNormal() const = 0;
};

} // namespace qelm::orbikin::UI::Components
