/*
 * Gives a test an engine application that it advances by hand, one frame at a time. The
 * constructor clears the static game state, builds the application over the fixture's own stores,
 * then plugs in the analytics service. The destructor unwinds this in reverse, so nothing static
 * still points into the fixture once its members are gone.
 */
#pragma once

#include "engine/app/Application.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/MemoryAnalytics.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/data/GameSettings.h"
#include "game/data/Wallet.h"
#include "game/services/AttributionInitializer.h"
#include "game/services/InAppReviewer.h"
#include "game/services/LocalNotificationHelper.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/RemoteConfig.h"

#include <gtest/gtest.h>
#include <memory>

namespace drenchwick::test {

// A fresh application with an in-memory preference store and analytics service, and the
// game's static facilities (pool, wallet listeners, analytics switch) reset around each test.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        // Runs before SetService below, because the reset also sets the analytics service to null.
        ResetStatics();
        engine::ApplicationConfig config;
        config.preferences = &prefs;
        config.seed = 7;
        app = std::make_unique<engine::Application>(config);
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(&analytics);
    }

    ~GameTest() override {
        // The application goes first, while the statics and the stores it was given still exist.
        app.reset();
        ResetStatics();
    }

    static void ResetStatics() {
        ObjectPoolingSystem::Clear();
        Wallet::OnCurrencyUpdated.Clear();
        com::qelm::drenchwick::utils::RemoteConfig::Reset();
        GameSettings::Forget();
        com::qelm::drenchwick::analytics::AnalyticsHelper::SetService(nullptr);
        com::qelm::drenchwick::analytics::AnalyticsHelper::s_Debug = false;
        com::qelm::LocalNotificationHelper::SetService(nullptr);
        // Goes back to true, so a test that switched notifications off does not affect the next
        // one.
        com::qelm::LocalNotificationHelper::CanSendNotification = true;
        com::qelm::InAppReviewer::SetService(nullptr);
        com::qelm::InAppReviewer::Instance = nullptr;
        com::qelm::AttributionInitializer::SetService(nullptr);
        com::qelm::AttributionInitializer::m_Instance = nullptr;
    }

    // Frames(60) with the default step advances about one second; zero or a negative count does
    // nothing.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            app->Tick(dt);
        }
    }

    engine::MemoryPreferences prefs;
    engine::MemoryAnalytics analytics;
    std::unique_ptr<engine::Application> app;
};

} // namespace drenchwick::test
