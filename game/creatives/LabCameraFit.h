#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// Keeps the laboratory in view on any screen: the camera backs off along its view line
// until `m_Width` world units across `m_Target` fit the screen's width, but comes no closer
// than `m_MinDistance` (a wide screen shows the room around the table instead).
class LabCameraFit : public engine::Component {
public:
    engine::Vec3 m_Target{0.0f};
    float m_Width = 5.0f;
    float m_MinDistance = 6.0f;

    // [SECTION] Lifecycle
    void Start() override;
    void Update() override; // before the shakes of the frame, which add to where it stands

private:
    void Fit();
};

} // namespace drenchwick
