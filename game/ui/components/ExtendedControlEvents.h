#pragma once

#include "engine/core/Event.h"

namespace qelm::orbikin::UI::Components {

// What the extended button and toggle publish of their look, so children can follow it:
// a plain event per look, and whether the control shows pressed or normal right now.
class ExtendedControlEvents {
public:
    // Its receivers (a label, an icon) listen as they are first shown: room made with it.
    ExtendedControlEvents() {
        OnStateChangeNormal.Reserve(2);
        OnStateChangePressed.Reserve(2);
        OnStateChangeDisabled.Reserve(1);
    }
    virtual ~ExtendedControlEvents() = default;

    engine::Event<> OnStateChangeNormal;
    engine::Event<> OnStateChangePressed;
    engine::Event<> OnStateChangeDisabled;

    virtual bool ShowsPressed() const = 0;
    virtual bool ShowsNormal() const = 0;
};

} // namespace qelm::orbikin::UI::Components
