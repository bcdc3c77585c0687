#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// Puts the stored settings into effect when the scene starts and whenever one changes: the
// music and effects volumes on the application's mixer. Shake and damage numbers are read
// where they happen; window options are the front end's.
class SettingsApplier : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();
    bool m_Listening = false;
};

} // namespace drenchwick
