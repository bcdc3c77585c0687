#include "game/analytics/AnalyticsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/services/AnalyticsService.h"

namespace com::qelm::drenchwick::analytics {
namespace {

engine::AnalyticsService* s_Service = nullptr;

std::string Three(int v) {
    return engine::PadInt(v, 3);
}
std::string Two(int v) {
    return engine::PadInt(v, 2);
}

void Design(const std::string& text) {
    if (AnalyticsHelper::s_Debug) {
        engine::Log::Info("[ANALYTICS] " + text);
    }
    if (s_Service) {
        s_Service->SendDesign(text);
    }
}

void Progression(engine::ProgressionStatus status, const char* name, int level, int attempts) {
    if (AnalyticsHelper::s_Debug) {
        engine::Log::Info(std::string("[ANALYTICS] ") + name + ":Level" + Three(level) + ":Attempt" +
                          Two(attempts));
    }
    if (s_Service) {
        s_Service->SendProgression(status, Three(level));
    }
}

} // namespace

void AnalyticsHelper::SetService(engine::AnalyticsService* service) {
    s_Service = service;
}
engine::AnalyticsService* AnalyticsHelper::Service() {
    return s_Service;
}

void AnalyticsHelper::LevelStarted(int level, int attempts) {
    Progression(engine::ProgressionStatus::Start, "LevelStarted", level, attempts);
}

void AnalyticsHelper::LevelCompleted(int level, int attempts) {
    Progression(engine::ProgressionStatus::Complete, "LevelCompleted", level, attempts);
}

void AnalyticsHelper::LevelFailed(int level, int attempts) {
    Progression(engine::ProgressionStatus::Fail, "LevelFailed", level, attempts);
}

void AnalyticsHelper::LevelFinished(int totalRuns, int level) {
    Design("RunFinished" + Three(totalRuns) + ":Level" + Three(level));
}

void AnalyticsHelper::WaveStarted(int level, int wave) {
    Design("Level" + Three(level) + ":WaveStarted" + Two(wave));
}

void AnalyticsHelper::WaveInfinityStarted(int level, int wave) {
    Design("Level" + Three(level) + ":WaveInifinityStarted" + Two(wave));
}

void AnalyticsHelper::CharacterLevelUp(int level, int characterLevel, const std::string& powerUp,
                                       int powerUpLevel) {
    Design("Level" + Three(level) + ":CharacterLevel" + Two(characterLevel) + ":PowerUp_" + powerUp +
           Two(powerUpLevel));
}

void AnalyticsHelper::Rescued(int level, const std::string& powerUp, int powerUpLevel) {
    Design("Level" + Three(level) + ":Rescue:PowerUp_" + powerUp + Two(powerUpLevel));
}

void AnalyticsHelper::PowerUpOptions(const std::vector<std::pair<std::string, int>>& options) {
    for (const auto& [title, level] : options) {
        Design("PowerUps:Showed:PowerUp_" + title + Two(level));
    }
}

void AnalyticsHelper::PowerUpChosen(const std::string& powerUp, int level) {
    Design("PowerUps:Chosen:PowerUp_" + powerUp + Two(level));
}

void AnalyticsHelper::PermanentUpgradePurchased(const std::string& powerUp, int level, int totalUpgrades) {
    Design("Upgrades:Purchased:" + powerUp + Two(level));
    Design("Upgrades:ByOrder:Option" + Two(totalUpgrades) + ":" + powerUp + Two(level));
}

} // namespace com::qelm::drenchwick::analytics
