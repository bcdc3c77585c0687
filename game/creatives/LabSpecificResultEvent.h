#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// Kept so scene set-ups that carry it still build; it does nothing.
class LabSpecificResultEvent : public engine::Component {};

} // namespace drenchwick
