#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace drenchwick {

// A panel's way out: on its controller's "Hide" trigger it slides away and fades, and from
// that moment takes no clicks; once it has faded, taps go through to what is behind it. Whoever hid it
// switches it off when it is gone; switched on again, or told "Show" before it is gone, it is back in place,
// whole and clickable.
class PanelTransition : public engine::Component {
public:
    static constexpr const char* c_HideTrigger = "Hide";
    static constexpr const char* c_ShowTrigger = "Show"; // back in place, even mid-hide

    // [SECTION] Designer-set
    engine::Animator* m_Animator = nullptr;
    engine::CanvasGroup* m_Group = nullptr;
    float m_Duration = 0.35f;            // seconds to slide out
    engine::Vec2 m_Slide{0.0f, -180.0f}; // how far it travels, in canvas units

    bool IsHiding() const { return m_Hiding; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply(float t);
    void Rest();

    engine::RectTransform* m_Rect = nullptr;
    engine::Vec2 m_Rest{0.0f};
    bool m_Hiding = false;
    float m_Time = 0.0f;
};

} // namespace drenchwick
