#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Application;
}

namespace com::qelm {

// Initialises the analytics service when the application starts.
class AnalyticsInitializer : public engine::Component {
public:
    static void Create(engine::Application& app); // the start-up operation
    void Awake() override;
};

} // namespace com::qelm
