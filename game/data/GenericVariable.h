#pragma once

#include "engine/core/Event.h"
#include "engine/resources/DataAsset.h"

#include <string>

namespace drenchwick {

// A shared value that many components hold and watch. Every write notifies the watchers,
// also when the value does not change. Nothing of it is saved.
template <class T> class GenericVariable : public engine::DataAsset {
public:
    explicit GenericVariable(std::string name, T initial = T{})
        : DataAsset(std::move(name)), m_Value(initial) {}

    const T& Value() const { return m_Value; }
    void SetValue(const T& value) {
        m_Value = value;
        OnValueChanged.Raise();
    }

    engine::Event<> OnValueChanged;

protected:
    T m_Value;
};

} // namespace drenchwick
