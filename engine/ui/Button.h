#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises OnClick when pressed and released on it.
class Button : public Selectable {
public:
    Button() { m_OnClick.Reserve(1); } // made to be listened to: the first listener's room made with it
    Event<>& OnClick() { return m_OnClick; }

protected:
    // Override to drop clicks (a shared cooldown); call this one to let a click through.
    void OnPointerClick() override;

private:
    Event<> m_OnClick;
};

} // namespace engine
