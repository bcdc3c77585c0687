#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class UIRewardChest : public engine::Component {};

} // namespace drenchwick
