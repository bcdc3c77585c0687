#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class AnalyticsService;
}

namespace com::qelm::drenchwick::analytics {

// One operation per game event: each formats the event text that dashboards key on and
// hands it to the analytics service.
class AnalyticsHelper {
public:
    inline static bool s_Debug = false; // development switch: also log every event text

    static void SetService(engine::AnalyticsService* service); // nullptr: events are dropped
    static engine::AnalyticsService* Service();

    static void LevelStarted(int level, int attempts);
    static void LevelCompleted(int level, int attempts);
    static void LevelFailed(int level, int attempts);
    static void LevelFinished(int totalRuns, int level);
    static void WaveStarted(int level, int wave);
    static void WaveInfinityStarted(int level, int wave);
    static void CharacterLevelUp(int level, int characterLevel, const std::string& powerUp, int powerUpLevel);
    static void Rescued(int level, const std::string& powerUp, int powerUpLevel);
    static void PowerUpOptions(const std::vector<std::pair<std::string, int>>& options);
    static void PowerUpShowed(const std::string& powerUp, int level); // one card of an offer
    static void PowerUpChosen(const std::string& powerUp, int level);
    static void PermanentUpgradePurchased(const std::string& powerUp, int level, int totalUpgrades);
};

} // namespace com::qelm::drenchwick::analytics
