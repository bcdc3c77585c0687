#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace drenchwick::app {

// The first, second and third quartiles of a set of numbers (linear between ranks), zero when empty.
struct Spread {
    double q1 = 0.0;
    double median = 0.0;
    double q3 = 0.0;

    static Spread Of(std::vector<double> values);
};

// One headless run of a balance sweep: its summary line, or why there is none.
struct BalanceRun {
    int stage = 1; // one-based
    std::uint64_t seed = 1;
    nlohmann::json summary; // the run's summary line; null when the run failed
    std::string error;      // why the run gave no summary
};

// What a stage's runs add up to.
struct StageBalance {
    int stage = 1;
    int runs = 0;
    int wins = 0;
    int losses = 0;
    int timeouts = 0;
    int failed = 0; // runs that printed no summary
    Spread seconds;
    Spread level;
    Spread kills;
    Spread coins;
    std::map<std::string, int> weapons;    // runs that ended with each weapon unlocked
    std::map<std::string, int> lossCauses; // losses by the enemy kind nearest when the life ran out

    double WinRate() const { return runs > failed ? static_cast<double>(wins) / (runs - failed) : 0.0; }
};

// Sums up a sweep of headless runs per stage, as a table for a terminal, as JSON and as data
// for the chart. The order the runs arrive in does not matter.
class BalanceReport {
public:
    void Add(BalanceRun run);

    std::vector<StageBalance> Stages() const; // by stage number
    std::string Table() const;
    nlohmann::ordered_json Json() const;
    bool AnyFailed() const;

private:
    std::vector<BalanceRun> m_Runs;
};

} // namespace drenchwick::app
