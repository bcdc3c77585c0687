#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Application;
class AttributionService;
} // namespace engine

namespace com::qelm {

// Starts the social and attribution SDK with the application and tells it each time the
// app becomes active: at start and on every return from the background.
class AttributionInitializer : public engine::Component {
public:
    static constexpr const char* c_ObjectName = "Attribution";

    inline static AttributionInitializer* m_Instance = nullptr;

    static void SetService(engine::AttributionService* service); // nullptr: there is no SDK
    static void Create(engine::Application& app);                // the start-up operation

    // [SECTION] Lifecycle
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void InitializeOrActivate();
};

} // namespace com::qelm
