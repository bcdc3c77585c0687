#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}

namespace drenchwick {

class CameraFollow;

// Switches between the top-down view and an over-the-shoulder view, on C or when asked.
// Over the shoulder the camera rides a mount on the player and stops following; back in
// the normal view it takes the normal pose and follows again. Damage numbers show only in
// the normal view.
class CameraModeChanger : public engine::Component {
public:
    enum class CameraMode { NORMAL = 0, OVER_THE_SHOULDER = 1 };

    CameraMode Mode = CameraMode::NORMAL;

    // [SECTION] Designer-set
    engine::Transform* m_Camera = nullptr;                  // the camera object, with its CameraFollow
    engine::Transform* m_NormalPosition = nullptr;          // pose of the normal view
    engine::Transform* m_OverTheShoulderPosition = nullptr; // mount of the other view, moving with the player
    std::vector<engine::GameObject*> m_ObjectsToToggle;     // flipped active/inactive on every switch
    std::vector<engine::Component*> m_ScriptsToToggle;      // flipped enabled/disabled on every switch

    void ToggleVision();

    void Update() override;

private:
    CameraFollow* Follow() const;
};

} // namespace drenchwick
