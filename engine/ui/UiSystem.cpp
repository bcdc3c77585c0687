#include "engine/ui/UiSystem.h"

namespace engine {

void UiSystem::ProcessInput() {}

} // namespace engine
