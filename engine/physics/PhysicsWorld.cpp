#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float) {}

} // namespace engine
