#pragma once

#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

namespace engine {
class Application;
}

namespace drenchwick {
class GameController;
}

namespace drenchwick::app {

class GameSession;

// Follows the runs of the game scene step by step, whichever front end steps it: it ends a
// run that passes the time limit as a timeout, and when a run reaches its delayed end it
// describes the run in one JSON line (result, stage, level, kills, coins, weapons...).
class RunWatcher {
public:
    RunWatcher(const GameSession& session, double maxSeconds)
        : m_Session(&session), m_MaxSeconds(maxSeconds) {}
    ~RunWatcher();
    RunWatcher(const RunWatcher&) = delete;
    RunWatcher& operator=(const RunWatcher&) = delete;

    // After every step. True on the one step at which the followed run reached its delayed
    // end; Summary() then describes it.
    bool AfterStep(engine::Application& app);

    bool Following() const { return static_cast<bool>(m_Controller); } // the scene has a run controller
    bool Started() const { return m_Run.started; }                     // its run has begun
    bool Finished() const { return m_Run.delayedEnd; }                 // and reached its delayed end
    const nlohmann::ordered_json& Summary() const { return m_Summary; }

private:
    struct Run {
        bool started = false;
        bool ended = false;
        bool delayedEnd = false;
        bool timedOut = false;
        bool won = false;
        double endTime = 0.0;
        float initialCoins = 0.0f;
        int stageNumber = 0;  // zero-based, read as the run starts
        std::string diedNear; // the enemy kind nearest the firefighter when the life ran out
    };

    void Follow(engine::Application& app); // the scene's controller, from its first step
    void Forget();
    void Describe(engine::Application& app);

    const GameSession* m_Session;
    double m_MaxSeconds;
    engine::Handle<GameController> m_Controller;
    int m_SceneLoads = -1; // the scene load the controller belongs to
    Run m_Run;
    bool m_Listening = false;
    bool m_StageRead = false;
    nlohmann::ordered_json m_Summary;
};

} // namespace drenchwick::app
