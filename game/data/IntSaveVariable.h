#pragma once

#include "engine/core/Event.h"
#include "engine/resources/DataAsset.h"

#include <string>

namespace drenchwick {

// A saved integer: its value lives in the preference store under the asset's name, so two
// assets of one name share it. Every write is flushed at once. Reads are checked against the
// asset's range (a stored value outside it is a damaged save: discarded, reading 0), and
// writes are held to it, so adding one to a value read never overflows.
class IntSaveVariable : public engine::DataAsset {
public:
    static constexpr int kDefaultMax = 1'000'000'000;

    using DataAsset::DataAsset;

    int Value() const;
    void SetValue(int value);
    void SetRange(int min, int max); // 0 must lie within it: it is what an absent key reads
    int Min() const { return m_Min; }
    int Max() const { return m_Max; }

    engine::Event<> OnValueChanged;

private:
    int m_Min = 0;
    int m_Max = kDefaultMax;
};

} // namespace drenchwick
