/*
 * Passes every read and write straight to the preference store, keeping just the range in memory.
 * Value() has the store check that range, while SetValue() holds the number to it, flushes, then
 * notifies.
 */
#include "game/data/IntSaveVariable.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace drenchwick {

int IntSaveVariable::Value() const {
    return engine::PlayerPrefs::GetInt(Name(), 0, m_Min, m_Max);
}

void IntSaveVariable::SetValue(int value) {
    if (value < m_Min || value > m_Max) {
        int held = value < m_Min ? m_Min : m_Max;
        engine::Log::Warning("[IntSaveVariable] " + Name() + ": " + std::to_string(value) + " is beyond " +
                             std::to_string(held) + "; it stays at " + std::to_string(held));
        value = held;
    }
    engine::PlayerPrefs::SetInt(Name(), value);
    engine::PlayerPrefs::Save();
    OnValueChanged.Raise();
}

// Neither rewrites nor checks the stored number; the next Value() applies the new range. Keep min
// at or below max.
void IntSaveVariable::SetRange(int min, int max) {
    m_Min = min;
    m_Max = max;
}

} // namespace drenchwick
