#include "game/data/IntSaveVariable.h"

#include "engine/prefs/PlayerPrefs.h"

namespace drenchwick {

int IntSaveVariable::Value() const {
    return engine::PlayerPrefs::GetInt(Name(), 0);
}

void IntSaveVariable::SetValue(int value) {
    engine::PlayerPrefs::SetInt(Name(), value);
    engine::PlayerPrefs::Save();
    OnValueChanged.Raise();
}

} // namespace drenchwick
