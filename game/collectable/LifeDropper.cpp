#include "game/collectable/LifeDropper.h"

namespace drenchwick {

void LifeDropper::TryToDropLife() {}

} // namespace drenchwick
