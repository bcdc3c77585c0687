/*
 * Turns the object each frame by its three rates times the frame's duration.
 */
#include "game/utils/rotateObjectAnim.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void rotateObjectAnim::Update() {
    GetTransform().Rotate(engine::Vec3(objVel_RX, objVel_RY, objVel_RZ) * Time().DeltaTime());
}

} // namespace drenchwick
