/*
 * Adds an object to the active scene whose Awake initialises the analytics service. The service
 * must be set before then, since Awake does nothing without one and never retries.
 */
#include "game/analytics/AnalyticsInitializer.h"

#include "engine/app/Application.h"
#include "engine/services/AnalyticsService.h"
#include "game/analytics/AnalyticsHelper.h"

namespace com::qelm {

void AnalyticsInitializer::Create(engine::Application& app) {
    engine::GameObject* host = app.ActiveScene().CreateGameObject("Analytics");
    host->AddComponent<AnalyticsInitializer>();
}

void AnalyticsInitializer::Awake() {
    if (auto* service = drenchwick::analytics::AnalyticsHelper::Service()) {
        service->Initialize();
    }
}

} // namespace com::qelm
