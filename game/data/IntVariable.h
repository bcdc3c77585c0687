/*
 * Fixes the shared, watched value to int, starting at 0 unless given another.
 */
#pragma once

#include "game/data/GenericVariable.h"

namespace drenchwick {

class IntVariable : public GenericVariable<int> {
public:
    using GenericVariable<int>::GenericVariable;
};

} // namespace drenchwick
