/*
 * Hands the application its named start-up steps as function addresses, in the order they are to
 * run.
 */
#include "game/services/StartupServices.h"

#include "engine/app/Application.h"
#include "game/analytics/AnalyticsInitializer.h"
#include "game/audio/MusicController.h"
#include "game/services/AttributionInitializer.h"
#include "game/services/InAppReviewer.h"
#include "game/utils/RemoteConfig.h"

namespace drenchwick {

void StartupServices::Register(engine::Application& app) {
    using com::qelm::drenchwick::audio::MusicController;
    // Called right here, unlike the entries below, so the template is registered before
    // MusicController::Create is even listed.
    MusicController::RegisterTemplate(app);
    app.AddStartup("analytics", &com::qelm::AnalyticsInitializer::Create);
    app.AddStartup("reviewer", &com::qelm::InAppReviewer::Create);
    app.AddStartup("remote settings", &com::qelm::drenchwick::utils::RemoteConfig::Initialize);
    app.AddStartup("attribution", &com::qelm::AttributionInitializer::Create);
    app.AddStartup("music", &MusicController::Create);
}

} // namespace drenchwick
