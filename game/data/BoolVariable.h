/*
 * A GenericVariable holding a bool, which takes over the base constructors and adds nothing else.
 */
#pragma once

#include "game/data/GenericVariable.h"

namespace drenchwick {

class BoolVariable : public GenericVariable<bool> {
public:
    using GenericVariable<bool>::GenericVariable;
};

} // namespace drenchwick
