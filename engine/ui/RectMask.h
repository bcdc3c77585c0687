#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips everything below this object to its rect: pointer hits outside it are ignored, and a
// front end cuts the drawing there (a scroll view's viewport).
class RectMask : public Component {};

} // namespace engine
