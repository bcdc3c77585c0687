#include "game/utils/CameraModeChanger.h"

#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "game/strydle/CameraFollow.h"

namespace drenchwick {

CameraFollow* CameraModeChanger::Follow() const {
    return m_Camera ? m_Camera->Owner().GetComponent<CameraFollow>() : nullptr;
}

void CameraModeChanger::Update() {
    if (!Input().GetKeyDown(engine::Key::C)) {
        return;
    }
    // Only while the camera is the player's: the menu's glide and the follow it hands over
    // to would fight a camera riding the player's shoulder. The way back is always open.
    CameraFollow* follow = Follow();
    if (Mode == CameraMode::OVER_THE_SHOULDER || !follow || follow->IsActiveAndEnabled()) {
        ToggleVision();
    }
}

void CameraModeChanger::ToggleVision() {
    Mode = Mode == CameraMode::NORMAL ? CameraMode::OVER_THE_SHOULDER : CameraMode::NORMAL;
    CameraFollow* follow = Follow();
    if (m_Camera) {
        if (Mode == CameraMode::OVER_THE_SHOULDER) {
            m_Camera->SetParent(m_OverTheShoulderPosition, false);
            m_Camera->SetLocalPosition(engine::Vec3(0.0f));
            m_Camera->SetLocalRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        } else {
            m_Camera->SetParent(nullptr, true);
            if (m_NormalPosition) {
                m_Camera->SetPositionAndRotation(m_NormalPosition->Position(), m_NormalPosition->Rotation());
            }
        }
    }
    if (follow) {
        follow->SetEnabled(Mode == CameraMode::NORMAL);
    }
    for (engine::GameObject* object : m_ObjectsToToggle) {
        if (object) {
            object->SetActive(!object->ActiveSelf());
        }
    }
    for (engine::Component* script : m_ScriptsToToggle) {
        if (script) {
            script->SetEnabled(!script->Enabled());
        }
    }
}

} // namespace drenchwick
