#pragma once

#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
}

namespace drenchwick {

// Lays its object's box trigger flat on the ground between two points, so an area effect
// covers what a stream or a beam reaches, and nothing behind it.
class WeaponAOEStrip : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Transform* m_From = nullptr; // the near end (a nozzle, the eyes)
    engine::Transform* m_To = nullptr;   // the far end
    float m_Width = 1.0f;                // across the strip
    float m_Height = 2.0f;               // from the ground up
    float m_ExtraLength = 0.0f;          // beyond the far end, for the splash where it lands

    void Fit();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override; // after the ends have moved for this frame

private:
    engine::BoxCollider* m_Box = nullptr;
};

} // namespace drenchwick
