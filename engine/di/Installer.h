#pragma once

#include "engine/scene/Component.h"

namespace engine {

class DiContainer;

// A scene component that fills the scene's registry when the scene is loaded, before any
// other component of the scene is injected.
class Installer : public Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace engine
