#pragma once

#include "engine/core/Event.h"
#include "engine/resources/DataAsset.h"

#include <string>

namespace drenchwick {

// A saved integer: its value lives in the preference store under the asset's name, so two
// assets of one name share it. Every write is flushed at once.
class IntSaveVariable : public engine::DataAsset {
public:
    using DataAsset::DataAsset;

    int Value() const;
    void SetValue(int value);

    engine::Event<> OnValueChanged;
};

} // namespace drenchwick
