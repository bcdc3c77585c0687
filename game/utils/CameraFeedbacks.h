#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class CameraFeedbacks : public engine::Component {};

} // namespace drenchwick
