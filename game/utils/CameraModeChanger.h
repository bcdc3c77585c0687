#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class CameraModeChanger : public engine::Component {};

} // namespace drenchwick
