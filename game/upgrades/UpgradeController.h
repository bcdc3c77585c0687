#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class UpgradeController : public engine::Component {};

} // namespace drenchwick
