/*
 * Collects the runs of a sweep and sums them up by stage. Add just stores a run; Stages does the
 * grouping and counting afresh on each call, and both Table and Json build on it, so they agree on
 * the figures. A run whose summary is not a JSON object counts as failed throughout: it shows up
 * in the run count but not in wins, losses or quartiles.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace drenchwick::app {
namespace {

// A missing or non-numeric value becomes 0 and goes into the quartiles as a real zero, so a
// renamed key in the summary pulls the figures down instead of raising an error.
double Number(const nlohmann::json& summary, const char* key) {
    auto it = summary.find(key);
    return it != summary.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The weapons a summary names: an object of name to level, or an array of names or of
// objects with a "name".
std::string Text(const nlohmann::json& summary, const char* key, const char* fallback) {
    // A missing key and a value that is not a string both give the fallback.
    auto it = summary.find(key);
    return it != summary.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::vector<std::string> Weapons(const nlohmann::json& summary) {
    std::vector<std::string> names;
    auto it = summary.find("weapons");
    if (it == summary.end()) {
        return names;
    }
    if (it->is_object()) {
        // In the object form the names are the keys; the levels are not used.
        for (auto w = it->begin(); w != it->end(); ++w) {
            names.push_back(w.key());
        }
    } else if (it->is_array()) {
        // Entries of any other shape are passed over, so one odd entry does not lose the rest.
        for (const nlohmann::json& w : *it) {
            if (w.is_string()) {
                names.push_back(w.get<std::string>());
            } else if (w.is_object() && w.contains("name") && w["name"].is_string()) {
                names.push_back(w["name"].get<std::string>());
            }
        }
    }
    return names;
}

// An ordered_json keeps the order of insertion, so q1, median and q3 come out in that order and
// not alphabetically.
nlohmann::ordered_json SpreadJson(const Spread& s) {
    nlohmann::ordered_json j;
    j["q1"] = s.q1;
    j["median"] = s.median;
    j["q3"] = s.q3;
    return j;
}

// The format must take exactly three doubles, and the line is cut at 127 characters.
std::string Format(const char* format, double a, double b, double c) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

std::string Counts(const std::map<std::string, int>& counts) {
    // The map hands over its entries sorted by name, and the stable sort keeps that order among
    // equal counts: bat 2, crab 5, wasp 2 becomes "crab 5, bat 2, wasp 2".
    std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
    // Most often first; names break ties so the table reads the same every time.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [name, count] : sorted) {
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    }
    return text.empty() ? "none" : text;
}

} // namespace

// Takes its own copy of the values because it sorts them. The empty case must leave early, since
// size() - 1 would wrap around.
Spread Spread::Of(std::vector<double> values) {
    Spread s;
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    auto at = [&values](double fraction) {
        // The rank may fall between two values. For 10, 20, 30, 40 the first quartile has rank
        // 0.75, giving 10 + 0.75 * 10 = 17.5; the median is 25 and the third quartile 32.5.
        double rank = fraction * static_cast<double>(values.size() - 1);
        std::size_t below = static_cast<std::size_t>(std::floor(rank));
        // Keeps the upper neighbour in range at the last value; with a single value all three
        // quartiles equal it.
        std::size_t above = std::min(below + 1, values.size() - 1);
        double t = rank - static_cast<double>(below);
        return values[below] + (values[above] - values[below]) * t;
    };
    s.q1 = at(0.25);
    s.median = at(0.5);
    s.q3 = at(0.75);
    return s;
}

void BalanceReport::Add(BalanceRun run) {
    m_Runs.push_back(std::move(run));
}

// Uses the same test for failure as Stages, so it is true exactly when some stage has a failed
// count above zero. With no runs it is false.
bool BalanceReport::AnyFailed() const {
    return std::any_of(m_Runs.begin(), m_Runs.end(),
                       [](const BalanceRun& r) { return !r.summary.is_object(); });
}

std::vector<StageBalance> BalanceReport::Stages() const {
    // The map puts stages in ascending order whatever order the runs came in, and a stage without
    // runs does not appear. The pointers refer into m_Runs, which does not change during this
    // call.
    std::map<int, std::vector<const BalanceRun*>> byStage;
    for (const BalanceRun& run : m_Runs) {
        byStage[run.stage].push_back(&run);
    }
    std::vector<StageBalance> stages;
    for (const auto& [number, runs] : byStage) {
        StageBalance b;
        b.stage = number;
        std::vector<double> seconds, level, kills, coins;
        for (const BalanceRun* run : runs) {
            ++b.runs;
            const nlohmann::json& s = run->summary;
            if (!s.is_object()) {
                // Skips the rest, so a failed run does not add zeros to the quartiles. Wins,
                // losses, timeouts and failed therefore add up to runs.
                ++b.failed;
                continue;
            }
            std::string result = Text(s, "result", "");
            if (result == "win") {
                ++b.wins;
            } else if (result == "timeout") {
                ++b.timeouts;
            } else {
                // Anything but "win" or "timeout" lands here, including a summary with no result.
                // Each loss adds one cause, so the causes sum to the losses.
                ++b.losses;
                b.lossCauses[Text(s, "died_near", "unknown")]++;
            }
            // Won, lost and timed-out runs all go into the same spreads.
            seconds.push_back(Number(s, "seconds"));
            level.push_back(Number(s, "level"));
            kills.push_back(Number(s, "kills"));
            coins.push_back(Number(s, "coins"));
            for (const std::string& weapon : Weapons(s)) {
                b.weapons[weapon]++;
            }
        }
        // If all of a stage's runs failed these lists are empty and the quartiles stay zero.
        b.seconds = Spread::Of(seconds);
        b.level = Spread::Of(level);
        b.kills = Spread::Of(kills);
        b.coins = Spread::Of(coins);
        stages.push_back(std::move(b));
    }
    return stages;
}

std::string BalanceReport::Table() const {
    std::string text;
    for (const StageBalance& b : Stages()) {
        char head[160];
        // The win rate leaves failed runs out: with 10 runs, 2 failed and 6 won it prints 75%, not
        // 60%.
        std::snprintf(head, sizeof head,
                      "stage %d: %d runs, %d won, %d lost, %d timed out, win rate %.0f%%\n", b.stage, b.runs,
                      b.wins, b.losses, b.timeouts, b.WinRate() * 100.0);
        text += head;
        // Printed just for stages that need it, since the head line counts failed runs without
        // naming them.
        if (b.failed > 0) {
            text += "  " + std::to_string(b.failed) + " run(s) gave no summary\n";
        }
        text += "                 q1     median       q3\n";
        text += Format("  seconds  %8.1f   %8.1f %8.1f\n", b.seconds.q1, b.seconds.median, b.seconds.q3);
        text += Format("  level    %8.1f   %8.1f %8.1f\n", b.level.q1, b.level.median, b.level.q3);
        text += Format("  kills    %8.1f   %8.1f %8.1f\n", b.kills.q1, b.kills.median, b.kills.q3);
        text += Format("  coins    %8.1f   %8.1f %8.1f\n", b.coins.q1, b.coins.median, b.coins.q3);
        text += "  weapons: " + Counts(b.weapons) + "\n";
        text += "  losses: " + Counts(b.lossCauses) + "\n";
    }
    return text;
}

nlohmann::ordered_json BalanceReport::Json() const {
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    for (const StageBalance& b : Stages()) {
        nlohmann::ordered_json j;
        j["stage"] = b.stage;
        j["runs"] = b.runs;
        j["wins"] = b.wins;
        j["losses"] = b.losses;
        j["timeouts"] = b.timeouts;
        j["failed"] = b.failed;
        j["win_rate"] = b.WinRate();
        j["seconds"] = SpreadJson(b.seconds);
        j["level"] = SpreadJson(b.level);
        j["kills"] = SpreadJson(b.kills);
        j["coins"] = SpreadJson(b.coins);
        j["weapons"] = b.weapons;
        j["loss_causes"] = b.lossCauses;
        stages.push_back(std::move(j));
    }
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    // Sorting pointers leaves m_Runs as it is, which this const method requires, and avoids
    // copying the summaries.
    std::vector<const BalanceRun*> sorted;
    for (const BalanceRun& run : m_Runs) {
        sorted.push_back(&run);
    }
    // By stage, then by seed: stage 2 seed 1, stage 1 seed 7 and stage 1 seed 3 come out as 1/3,
    // 1/7, 2/1.
    std::sort(sorted.begin(), sorted.end(), [](const BalanceRun* a, const BalanceRun* b) {
        return a->stage != b->stage ? a->stage < b->stage : a->seed < b->seed;
    });
    for (const BalanceRun* run : sorted) {
        nlohmann::ordered_json j;
        j["stage"] = run->stage;
        j["seed"] = run->seed;
        // An entry has either a summary or an error, so a reader can tell a failed run by which
        // key is present.
        if (run->summary.is_object()) {
            j["summary"] = run->summary;
        } else {
            j["error"] = run->error;
        }
        runs.push_back(std::move(j));
    }
    nlohmann::ordered_json all;
    all["stages"] = std::move(stages);
    all["runs"] = std::move(runs);
    return all;
}

} // namespace drenchwick::app
