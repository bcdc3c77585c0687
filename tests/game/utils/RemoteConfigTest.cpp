/*
 * Drives a remotely delivered "debug_v" text through the program and checks its effect on objects
 * carrying DisableQAHack. The text enters through an analytics service, either set directly or
 * read by FileAnalytics from a JSON file; RemoteConfig hands it out through DebugVersion and
 * raises OnUpdated, and each object compares it with the application's own version. The service
 * and the listeners are shared static state, so a test that brings its own service sets it before
 * RemoteConfig or the application starts up, and calls RemoteConfig::Reset while that service
 * still exists.
 */
#include "game/utils/RemoteConfig.h"
#include "engine/core/Log.h"
#include "engine/services/FileAnalytics.h"
#include "game/services/StartupServices.h"
#include "game/utils/DisableQAHack.h"
#include "game/utils/VersionNumber.h"
#include "support/GameTestFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace drenchwick;
using com::qelm::drenchwick::analytics::AnalyticsHelper;
using com::qelm::drenchwick::utils::DisableQAHack;
using com::qelm::drenchwick::utils::RemoteConfig;
using com::qelm::drenchwick::utils::VersionNumber;

namespace {

class RemoteConfigTest : public test::GameTest {
protected:
    // The application again, with its own version text, listening for remote updates.
    void Restart(const std::string& version) {
        // The old application is destroyed first; assigning the new one alone would build it while
        // the old one still lives.
        app.reset();
        engine::ApplicationConfig config;
        config.preferences = &prefs;
        config.version = version;
        app = std::make_unique<engine::Application>(config);
        RemoteConfig::Initialize(*app);
    }

    // One frame runs before the object is returned, so callers read ActiveSelf after the component
    // has had its turn.
    engine::GameObject* QaObject() {
        engine::GameObject* qa = app->ActiveScene().CreateGameObject("QAOnly");
        qa->AddComponent<DisableQAHack>();
        Frames(1);
        return qa;
    }
};

// A remote settings file in a folder of its own, gone after the test.
struct SettingsFile {
    // An empty text makes the folder but no file, which gives the missing-file test a path that
    // leads nowhere. Otherwise the temporary stream closes at the end of its statement, so the
    // text is on disk before a service reads it.
    explicit SettingsFile(const std::string& text) {
        std::filesystem::create_directories(dir);
        if (!text.empty()) {
            std::ofstream(path) << text;
        }
    }
    ~SettingsFile() { std::filesystem::remove_all(dir); }
    // One folder per test and process: the suites run side by side.
    std::string dir = ::testing::TempDir() + "remote-config-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                      std::to_string(::getpid());
    // Must stay declared below dir, since members are initialised in declaration order and this
    // one is built from it.
    std::string path = dir + "/remote-config.json";
};

} // namespace

TEST_F(RemoteConfigTest, QaObjectsShowOnlyWhenTheBuildIsAtOrAboveTheRemoteDebugVersion) {
    struct Case {
        std::optional<std::string> remote; // none: the configuration has not arrived
        const char* app;
        bool shown;
    };
    // The object shows when the app version is equal or higher. App "1.2.0" has a third part where
    // remote "1.2" has none, so it ranks higher and shows. In the last four rows one side does not
    // parse, and that hides the object whichever side it is.
    const Case cases[] = {
        {std::nullopt, "1.2.3", false},
        {std::nullopt, "888.8", true}, // the default: a version no build reaches
        {"1.0", "1.2.3", true},
        {"1.2.3", "1.2.3", true},
        {"1.3", "1.2.3", false},
        {"1.2.3.1", "1.2.3", false}, // a missing part is lower
        {"1.2", "1.2.0", true},
        {"2.0", "10.0", true}, // numbers, not texts
        {"not a version", "1.2.3", false},
        {"1.0", "not a version", false},
        {"", "1.2.3", false},
        {"1", "1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("remote ") + (c.remote ? "\"" + *c.remote + "\"" : "none") + ", app " +
                     c.app);
        // A new service for each row, so a row without a remote value cannot see the one before
        // it.
        engine::MemoryAnalytics service;
        AnalyticsHelper::SetService(&service);
        Restart(c.app);
        if (c.remote) {
            service.SetRemoteConfig({{"debug_v", *c.remote}});
        }
        engine::LogCapture quiet;
        EXPECT_EQ(QaObject()->ActiveSelf(), c.shown);
        RemoteConfig::Reset();
    }
}

TEST_F(RemoteConfigTest, DebugVersionDefaultsTo888Point8) {
    EXPECT_EQ(RemoteConfig::DebugVersion(), "888.8") << "not ready";
    analytics.SetRemoteConfig({{"other", "1"}});
    EXPECT_EQ(RemoteConfig::DebugVersion(), "888.8") << "ready without the key";
    analytics.SetRemoteConfig({{"debug_v", "0.5"}});
    EXPECT_EQ(RemoteConfig::DebugVersion(), "0.5");
}

// No frame runs between an update and its check: the object must change within the SetRemoteConfig
// call. The update to "1.2" reaches an object that is already hidden, so listening cannot end when
// the object is deactivated.
TEST_F(RemoteConfigTest, QaObjectsFollowLaterUpdates) {
    Restart("1.2.3");
    engine::GameObject* qa = QaObject();
    EXPECT_FALSE(qa->ActiveSelf());
    analytics.SetRemoteConfig({{"debug_v", "1.2"}});
    EXPECT_TRUE(qa->ActiveSelf());
    analytics.SetRemoteConfig({{"debug_v", "1.2.4"}});
    EXPECT_FALSE(qa->ActiveSelf());
    // Destroyed while hidden, the object must still drop its listener, or the next update would
    // call into a component that is gone.
    app->DestroyImmediate(qa);
    analytics.SetRemoteConfig({{"debug_v", "1.0"}}); // no listener left behind
    EXPECT_EQ(RemoteConfig::OnUpdated.ListenerCount(), 0);
}

TEST_F(RemoteConfigTest, ABadVersionTextIsReportedOnceAndHides) {
    Restart("1.2.3");
    analytics.SetRemoteConfig({{"debug_v", "1.x"}});
    engine::LogCapture log;
    engine::GameObject* qa = QaObject();
    analytics.SetRemoteConfig({{"debug_v", "1.x"}});
    EXPECT_FALSE(qa->ActiveSelf());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsPart("\"1.x\" is not a version"));
}

TEST(VersionNumberTest, ReadsTwoToFourWholeNumbers) {
    struct Case {
        const char* text;
        int count;
    };
    // A count of 0 stands for a text that Parse refuses. The part 99999999999 is too large for a
    // 32-bit integer and is refused instead of wrapping round.
    for (Case c : {Case{"1.2", 2}, Case{"0.1.0", 3}, Case{"1.2.3.4", 4}, Case{"1", 0}, Case{"1.2.3.4.5", 0},
                   Case{"1..2", 0}, Case{"1.2.", 0}, Case{".1.2", 0}, Case{" 1.2", 0}, Case{"1.-2", 0},
                   Case{"1.2a", 0}, Case{"99999999999.1", 0}, Case{"", 0}}) {
        std::optional<VersionNumber> v = VersionNumber::Parse(c.text);
        EXPECT_EQ(v ? v->count : 0, c.count) << c.text;
    }
}

// The remote settings as the program reads them: a file, read as the analytics service starts.
TEST_F(RemoteConfigTest, TheSettingsFileIsReadAtStartUpAndRaisesOnUpdated) {
    SettingsFile file(R"({"debug_v": "0.0.1", "other": 3})");
    engine::FileAnalytics service(file.dir + "/analytics.jsonl", nullptr, file.path, true);
    AnalyticsHelper::SetService(&service);
    int updates = 0;
    // Added before RunStartup, because the file is read during it and the update is raised there.
    RemoteConfig::OnUpdated.Add(this, 1, [&updates] { ++updates; });
    StartupServices::Register(*app);
    app->RunStartup();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteConfig::DebugVersion(), "0.0.1");
    EXPECT_EQ(service.RemoteConfigValue("other", ""), "3") << "a number reads as its text";
    RemoteConfig::Reset();
}

TEST_F(RemoteConfigTest, ADamagedSettingsFileKeepsTheDefaultsWithOneClearLine) {
    // An unclosed object, plain text, and two texts that are valid JSON but hold an array or a
    // string instead of an object.
    const char* damaged[] = {R"({"debug_v": "0.0.1")", "debug_v=0.0.1", R"(["debug_v", "0.0.1"])",
                             "\"0.0.1\""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        SettingsFile file(text);
        engine::FileAnalytics service(file.dir + "/analytics.jsonl", nullptr, file.path);
        AnalyticsHelper::SetService(&service);
        RemoteConfig::Initialize(*app);
        int updates = 0;
        RemoteConfig::OnUpdated.Add(this, 1, [&updates] { ++updates; });
        engine::LogCapture log;
        service.Initialize();
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.ContainsPart(file.path));
        EXPECT_TRUE(log.ContainsPart("damaged"));
        EXPECT_TRUE(log.ContainsPart("the built-in defaults are kept"));
        EXPECT_FALSE(service.IsRemoteConfigReady());
        EXPECT_EQ(RemoteConfig::DebugVersion(), "888.8");
        EXPECT_EQ(updates, 0);
        RemoteConfig::Reset();
        // The service ends with this pass of the loop, so the helper lets go of it first.
        AnalyticsHelper::SetService(nullptr);
    }
}

TEST_F(RemoteConfigTest, AMissingSettingsFileIsReportedOnlyWhenNamed) {
    // The last constructor argument alone decides whether the absent file costs a log line; in
    // both passes the configuration stays not ready.
    for (bool named : {false, true}) {
        SettingsFile file("");
        engine::FileAnalytics service(file.dir + "/analytics.jsonl", nullptr, file.path, named);
        engine::LogCapture log;
        service.Initialize();
        EXPECT_EQ(log.Lines().size(), named ? 1u : 0u);
        EXPECT_FALSE(service.IsRemoteConfigReady());
    }
}
