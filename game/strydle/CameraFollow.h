#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class CameraFollow : public engine::Component {};

} // namespace drenchwick
