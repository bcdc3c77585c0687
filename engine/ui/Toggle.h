#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch; a click flips it. Its checkmark graphic, if set, is enabled while on.
class Toggle : public Selectable {
public:
    bool IsOn() const { return m_On; }
    void SetIsOn(bool on);              // raises OnValueChanged when it changes
    void SetIsOnWithoutNotify(bool on); // for loading saved settings
    Event<bool>& OnValueChanged() { return m_OnValueChanged; }
    void SetCheckmark(Graphic* graphic);

    void Awake() override;

protected:
    void OnPointerClick() override;

private:
    void ShowCheckmark();

    Event<bool> m_OnValueChanged;
    Handle<Graphic> m_Checkmark;
    bool m_On = false;
};

} // namespace engine
