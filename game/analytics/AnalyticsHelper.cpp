/*
 * Turns game events into short texts with zero-padded numbers and passes them to one shared
 * analytics service. Level starts, completions and failures go through Progression as a status and
 * a level; the remaining events are joined piece by piece in Design. Both log first when the debug
 * switch is on, even with no service set, and then send only if there is one.
 */
#include "game/analytics/AnalyticsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/services/AnalyticsService.h"

namespace com::qelm::drenchwick::analytics {
namespace {

// Borrowed and never deleted here, so it has to outlive its use or be cleared through
// SetService(nullptr).
engine::AnalyticsService* s_Service = nullptr;

std::string Three(int v) {
    return engine::PadInt(v, 3);
}

// A number with leading zeros, as one piece of an event text.
struct Padded {
    int value;
    int digits;
};
Padded P2(int v) {
    return {v, 2};
}
Padded P3(int v) {
    return {v, 3};
}
// Takes literals and std::string alike. A plain int fits neither overload, so numbers have to come
// wrapped by P2 or P3, which keeps their width explicit.
void Add(std::string& text, std::string_view piece) {
    text.append(piece.data(), piece.size());
}
void Add(std::string& text, Padded piece) {
    engine::AppendPadInt(text, piece.value, piece.digits);
}

// The event text is put together in one reused buffer, shared by every kind of event and
// with room for the longest: events come one at a time, and some come every few seconds of play.
std::string& DesignText() {
    static std::string text = [] {
        std::string t;
        t.reserve(256);
        return t;
    }();
    return text;
}

// Pieces are appended strictly left to right. The text lasts only until the next call, which
// clears the same buffer.
template <class... Pieces> void Design(const Pieces&... pieces) {
    std::string& text = DesignText();
    text.clear();
    (Add(text, pieces), ...);
    if (AnalyticsHelper::s_Debug) {
        engine::Log::Info("[ANALYTICS] " + text);
    }
    if (s_Service) {
        s_Service->SendDesign(text);
    }
}

// The name and attempts reach only the log; the service gets the status and the padded level.
// Level 7 on attempt 2 logs "LevelStarted:Level007:Attempt02" and sends "007".
void Progression(engine::ProgressionStatus status, const char* name, int level, int attempts) {
    if (AnalyticsHelper::s_Debug) {
        engine::Log::Info(std::string("[ANALYTICS] ") + name + ":Level" + Three(level) + ":Attempt" +
                          engine::PadInt(attempts, 2));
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

// Run 12 ending on level 3 gives "RunFinished012:Level003".
void AnalyticsHelper::LevelFinished(int totalRuns, int level) {
    Design("RunFinished", P3(totalRuns), ":Level", P3(level));
}

void AnalyticsHelper::WaveStarted(int level, int wave) {
    Design("Level", P3(level), ":WaveStarted", P2(wave));
}

void AnalyticsHelper::WaveInfinityStarted(int level, int wave) {
    Design("Level", P3(level), ":WaveInifinityStarted", P2(wave));
}

void AnalyticsHelper::CharacterLevelUp(int level, int characterLevel, const std::string& powerUp,
                                       int powerUpLevel) {
    Design("Level", P3(level), ":CharacterLevel", P2(characterLevel), ":PowerUp_", powerUp, P2(powerUpLevel));
}

void AnalyticsHelper::Rescued(int level, const std::string& powerUp, int powerUpLevel) {
    Design("Level", P3(level), ":Rescue:PowerUp_", powerUp, P2(powerUpLevel));
}

// Sends one event per card offered, so an empty offer sends none.
void AnalyticsHelper::PowerUpOptions(const std::vector<std::pair<std::string, int>>& options) {
    for (const auto& [title, level] : options) {
        PowerUpShowed(title, level);
    }
}

void AnalyticsHelper::PowerUpShowed(const std::string& powerUp, int level) {
    Design("PowerUps:Showed:PowerUp_", powerUp, P2(level));
}

void AnalyticsHelper::PowerUpChosen(const std::string& powerUp, int level) {
    Design("PowerUps:Chosen:PowerUp_", powerUp, P2(level));
}

// One purchase makes two events: "Hose" at level 2 as the fifth upgrade gives
// "Upgrades:Purchased:Hose02", then "Upgrades:ByOrder:Option05:Hose02".
void AnalyticsHelper::PermanentUpgradePurchased(const std::string& powerUp, int level, int totalUpgrades) {
    Design("Upgrades:Purchased:", powerUp, P2(level));
    Design("Upgrades:ByOrder:Option", P2(totalUpgrades), ":", powerUp, P2(level));
}

} // namespace com::qelm::drenchwick::analytics
