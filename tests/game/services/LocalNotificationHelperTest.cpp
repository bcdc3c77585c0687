/*
 * Checks that each call replaces the pending reminders with three new ones, set one, two and three
 * days ahead, and that the attempts are logged even when nothing gets scheduled. The helper is
 * used through static calls, so the fixture hands it a new in-memory service before each test.
 */
#include "game/services/LocalNotificationHelper.h"
#include "engine/core/Log.h"
#include "engine/services/MemoryNotifications.h"
#include "support/GameTestFixture.h"

using namespace drenchwick;
using com::qelm::LocalNotificationHelper;

namespace {
class LocalNotificationHelperTest : public test::GameTest {
protected:
    void SetUp() override { LocalNotificationHelper::SetService(&service); }
    engine::MemoryNotifications service;
};
constexpr std::int64_t kDay = 86400;
} // namespace

TEST_F(LocalNotificationHelperTest, EachStartLeavesThreeRemindersFromThatStart) {
    service.SetNow(1000000);
    LocalNotificationHelper::SetDailyReminders();
    // The second start comes an hour later and the reminders must count from it: id 0 fires at
    // 1000000 + 3600 + 86400 = 1090000.
    service.SetNow(1000000 + 3600);
    LocalNotificationHelper::SetDailyReminders();
    ASSERT_EQ(service.Pending().size(), 3u);
    for (int id = 0; id < 3; ++id) {
        const auto& n = service.Pending().at(id);
        EXPECT_EQ(n.fireTime, 1000000 + 3600 + (id + 1) * kDay);
        EXPECT_EQ(n.title, "Fire is spreading!");
        EXPECT_EQ(n.text, "Come help extinguish the flames!");
        EXPECT_EQ(n.channel, "default_id");
        EXPECT_EQ(n.smallIcon, "icon_0");
    }
    const auto& channel = service.Channels().at("default_id");
    EXPECT_EQ(channel.name, "default");
    EXPECT_EQ(channel.description, "default channel");
}

TEST_F(LocalNotificationHelperTest, SwitchedOffStillLogsAndCancelsButSchedulesNothing) {
    LocalNotificationHelper::SetDailyReminders();
    // Reminders from the first call are already pending, so the empty list below means that they
    // were removed, not merely that no new ones were added.
    LocalNotificationHelper::StopSendingNotifications();
    engine::LogCapture capture;
    LocalNotificationHelper::SetDailyReminders();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.ContainsPart("[LocalNotificationHelper] Trying to Schedule notification D2 on "));
}

TEST_F(LocalNotificationHelperTest, WithoutAServiceTheLinesAreStillWritten) {
    // A null service must not end the call early: one line is still expected for each of the three
    // reminders.
    LocalNotificationHelper::SetService(nullptr);
    engine::LogCapture capture;
    LocalNotificationHelper::SetDailyReminders();
    ASSERT_EQ(capture.Lines().size(), 3u);
    for (const char* id : {"D1", "D2", "D3"}) {
        EXPECT_TRUE(capture.ContainsPart(
            std::string("[LocalNotificationHelper] Trying to Schedule notification ") + id + " on "));
    }
}
