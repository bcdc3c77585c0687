#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace qelm::orbikin::UI::Components {

class ExtendedControlEvents;

// A child of an extended control that moves down (and may change height) while the
// control looks pressed: a pressed-in look with no animation asset.
class ExtendedControlReceiver : public engine::Component {
public:
    float m_YMove = -16.0f;            // added to the anchored position while pressed
    float m_HeightChange = 0.0f;       // added to the height while pressed
    bool stayDownWhenDisabled = false; // also look pressed while the control is disabled
    engine::Vec2 m_OriginalPosition{0.0f};
    engine::Vec2 m_OriginalSize{0.0f};

    void SetNormal();
    void SetPressed();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

protected:
    virtual ExtendedControlEvents* Control() const = 0;

private:
    ExtendedControlEvents* m_Listened = nullptr; // the control the handlers were added to
};

} // namespace qelm::orbikin::UI::Components
