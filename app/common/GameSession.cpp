/*
 * Sets up a play session in a fixed order and takes it down again: data folder and lock, log,
 * preferences, application, services, then content and scenes. The constructor reports trouble
 * through m_Errors and stops early, leaving later members unset, so Ok() has to be checked before
 * App() is used. Several services are handed to static helpers as plain pointers, which the
 * destructor clears; those helpers are shared by the whole process, so two sessions cannot live
 * side by side.
 */
#include "app/common/GameSession.h"

#include "app/common/SavedFileAnalytics.h"
#include "app/common/SavedFilePreferences.h"
#include "engine/core/DataFile.h"
#include "engine/services/LoggedHaptics.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/core/GameAssets.h"
#include "game/core/GameScene.h"
#include "game/creatives/CaptureScene.h"
#include "game/creatives/LabScene.h"
#include "game/data/ContentErrors.h"
#include "game/data/ContentLoader.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/StageCollectionData.h"
#include "game/data/TransferData.h"
#include "game/services/AttributionInitializer.h"
#include "game/services/InAppReviewer.h"
#include "game/services/LocalNotificationHelper.h"
#include "game/services/StartupServices.h"
#include "game/utils/RemoteConfig.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace drenchwick::app {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

GameSession::GameSession(const Options& options, std::function<void()> onSaved) {
    std::error_code ec;
    // The error code keeps this from throwing; it is looked at only after the lock, since a folder
    // in use matters more.
    std::filesystem::create_directories(options.dataDir, ec);
    // The lock comes first: even the log of the last start belongs to the process using the folder.
    m_Lock = std::make_unique<DataFolderLock>(options.dataDir);
    // Only InUse ends the start. When the lock is merely unavailable the session goes on, and the
    // checks below find out whether saving is possible.
    if (m_Lock->State() == DataFolderLock::Status::InUse) {
        m_Errors.push_back(m_Lock->Problem());
        return;
    }
    if (ec) {
        m_SaveProblem = "the data folder " + options.dataDir + " cannot be created (" + ec.message() +
                        "), so progress cannot be saved";
    } else if (std::string why; !engine::DataFile::FolderWritable(options.dataDir, why)) {
        m_SaveProblem = "the data folder " + options.dataDir + " cannot be written (" + why +
                        "), so progress cannot be saved";
    }
    m_Log = std::make_unique<FileLogSink>(options.dataDir + "/drenchwick.log");
    engine::Log::SetSink(m_Log.get());
    // The problem was found before there was a log, so it can be logged only now.
    if (!m_SaveProblem.empty()) {
        engine::Log::Error("[GameSession] " + m_SaveProblem);
    }
    // Comes after the lock check, because a session running in another process may be in the
    // middle of such a write.
    for (const char* file : {"/prefs.json", "/notifications.json", "/review.json"}) {
        engine::DataFile::RemoveLeftovers(options.dataDir + file); // of a process killed mid-write
    }
    m_Preferences = std::make_unique<SavedFilePreferences>(
        options.dataDir + "/prefs.json", onSaved, options.saveJournal ? engine::FilePreferences::kFoldBytes : 0);

    engine::ApplicationConfig config;
    config.seed = options.seed;
    // The application gets a plain pointer, so the preferences are made before it and must outlive
    // it.
    config.preferences = m_Preferences.get();
    config.version = DRENCHWICK_VERSION_TEXT;
    m_App = std::make_unique<engine::Application>(config);

    engine::Application* app = m_App.get();
    const bool remoteNamed = !options.remoteConfig.empty();
    // The clock reads time through the application's plain pointer, which is why the application
    // is built first. A remote config named in the options replaces the data folder's own, and
    // remoteNamed passes on which of the two it is.
    m_Analytics = std::make_unique<SavedFileAnalytics>(
        options.dataDir + "/analytics.jsonl", [app] { return app->Time().PreciseTime(); },
        remoteNamed ? options.remoteConfig : options.dataDir + "/remote-config.json", remoteNamed, onSaved);
    AnalyticsHelper::SetService(m_Analytics.get());
    AnalyticsHelper::s_Debug = options.debug;
    m_Notifications = std::make_unique<engine::FileNotifications>(options.dataDir + "/notifications.json");
    com::qelm::LocalNotificationHelper::SetService(m_Notifications.get());
    m_Haptics = std::make_unique<engine::LoggedHaptics>(options.debug);
    m_App->SetHaptics(m_Haptics.get());
    m_Review = std::make_unique<engine::FileReview>(options.dataDir + "/review.json", config.version);
    com::qelm::InAppReviewer::SetService(m_Review.get());
    m_Attribution = std::make_unique<engine::LoggedAttribution>();
    com::qelm::AttributionInitializer::SetService(m_Attribution.get());

    ContentErrors errors;
    ContentLoader::Load(options.contentDir, m_App->Resources(), m_Content, errors);
    if (!errors.Empty()) {
        m_Errors = errors.All();
        // Lets a front end tell broken content from a folder in use, as both fill m_Errors. The
        // application exists by now, but both scene indices are still -1.
        m_ContentFailed = true;
        return;
    }

    StartupServices::Register(*m_App);
    m_GameScene = GameScene::Register(*m_App, m_Content);
    const int labScene = LabScene::Register(*m_App);
    const int captureScene = CaptureScene::Register(*m_App, m_Content);
    // Any name other than "lab" or "capture" starts the game scene.
    m_StartScene = options.scene == "lab"       ? labScene
                   : options.scene == "capture" ? captureScene
                                                : m_GameScene;
    if (options.scene == "capture") {
        std::fprintf(stderr, "drenchwick: capture keys (the game's own keys work as always):\n");
        for (const std::string& line : CaptureScene::KeyLines()) {
            std::fprintf(stderr, "  %s\n", line.c_str());
        }
    }

    GameAssets assets = GameAssets::From(m_App->Resources());
    // The option counts stages from 1 and the variable from 0: stage 5 is stored as 4. Without the
    // option the variable is left alone.
    if (options.stage) {
        assets.currentStageNumber->SetValue(*options.stage - 1);
    }
}

// Returns a reference, so the empty answer for a session stopped at the lock must be a static; a
// local string would be gone on return.
const std::string& GameSession::PreferencesPath() const {
    static const std::string s_None;
    return m_Preferences ? m_Preferences->Path() : s_None;
}

GameSession::~GameSession() {
    // The application goes first, while the preferences and haptics it was given still exist.
    m_App.reset();
    FinishSaving(); // while the log still takes what it says
    com::qelm::drenchwick::utils::RemoteConfig::Reset();
    // Its values belong to this session's application (the buttons' shared cooldown is a time
    // on its clock): a later session in the same process starts without them.
    TransferData::DeleteAll();
    // The members are destroyed after this body, so the helpers must drop their pointers here.
    AnalyticsHelper::SetService(nullptr);
    AnalyticsHelper::s_Debug = false;
    com::qelm::LocalNotificationHelper::SetService(nullptr);
    com::qelm::InAppReviewer::SetService(nullptr);
    com::qelm::AttributionInitializer::SetService(nullptr);
    // Last, so the steps above can still log; m_Log itself is freed right afterwards.
    engine::Log::SetSink(nullptr);
}

} // namespace drenchwick::app
