/*
 * Fixes GenericVariable to float under a name of its own, inheriting its constructors.
 */
#pragma once

#include "game/data/GenericVariable.h"

namespace drenchwick {

class FloatVariable : public GenericVariable<float> {
public:
    using GenericVariable<float>::GenericVariable;
};

} // namespace drenchwick
