#pragma once

#include "app/common/DataFolderLock.h"
#include "app/common/FileLogSink.h"
#include "app/common/Options.h"
#include "engine/app/Application.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/services/FileAnalytics.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/FileReview.h"
#include "engine/services/LoggedAttribution.h"
#include "game/data/GameContent.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drenchwick::app {

// Everything a front end needs to play: the data folder (saves, analytics, log), the
// application with the game's templates and scene, and the start-up services.
class GameSession {
public:
    // `onSaved` (optional) hears of every write that reached the data folder: a flush of the
    // preferences, an analytics event.
    explicit GameSession(const Options& options, std::function<void()> onSaved = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool Ok() const { return m_Errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_Errors; } // each a line for the player
    bool ContentFailed() const { return m_ContentFailed; }
    // Why progress cannot be saved in the data folder, or empty. Headless runs refuse to play;
    // the window plays and says so on screen.
    const std::string& SaveProblem() const { return m_SaveProblem; }
    // False once a save of progress failed and no later one succeeded.
    bool ProgressSaved() const { return !m_Preferences || !m_Preferences->SaveFailing(); }
    // Waits until every save so far is on disk (they sync on another thread); false when one failed.
    bool FinishSaving() { return !m_Preferences || m_Preferences->FinishSaving(); }
    const std::string& PreferencesPath() const;
    const GameContent& Content() const { return m_Content; }
    engine::Application& App() { return *m_App; }
    int GameSceneIndex() const { return m_GameScene; }
    int StartSceneIndex() const { return m_StartScene; } // the scene --scene asks for

private:
    std::vector<std::string> m_Errors;
    bool m_ContentFailed = false;
    std::string m_SaveProblem;
    std::unique_ptr<DataFolderLock> m_Lock;
    GameContent m_Content;
    std::unique_ptr<FileLogSink> m_Log;
    std::unique_ptr<engine::FilePreferences> m_Preferences;
    std::unique_ptr<engine::FileAnalytics> m_Analytics;
    std::unique_ptr<engine::FileNotifications> m_Notifications;
    std::unique_ptr<engine::HapticsService> m_Haptics; // a front end may install its own instead
    std::unique_ptr<engine::FileReview> m_Review;
    std::unique_ptr<engine::LoggedAttribution> m_Attribution;
    std::unique_ptr<engine::Application> m_App;
    int m_GameScene = -1;
    int m_StartScene = -1;
};

} // namespace drenchwick::app
