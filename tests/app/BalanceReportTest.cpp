/*
 * Tests how finished runs are summed up per stage and drawn. Runs are built from short JSON
 * summaries, added to a BalanceReport and read back as stage figures, a text table, JSON and an
 * SVG plot. The quartile arithmetic under those figures is tested on its own first. Summaries that
 * are absent or have fields of the wrong type are covered too.
 */
#include "app/balance/BalanceReport.h"
#include "app/balance/BalancePlot.h"

#include <gtest/gtest.h>

using drenchwick::app::BalancePlot;
using drenchwick::app::BalanceReport;
using drenchwick::app::BalanceRun;
using drenchwick::app::Spread;

namespace {

// Builds a run that did finish: `error` is left alone, and a malformed literal makes parse throw
// and so fails the test.
BalanceRun Summary(int stage, std::uint64_t seed, const char* summary) {
    BalanceRun run;
    run.stage = stage;
    run.seed = seed;
    run.summary = nlohmann::json::parse(summary);
    return run;
}

} // namespace

// A quartile lies at rank q * (n - 1) of the sorted values. For 10, 20, 30, 40 the first is at
// rank 0.75, giving 10 + 0.75 * 10 = 17.5. Unsorted rows show that the caller need not sort, and
// an empty list gives zeros instead of failing.
TEST(BalanceSpreadTest, QuartilesInterpolateBetweenRanks) {
    struct Case {
        std::vector<double> values;
        double q1, median, q3;
    } cases[] = {
        {{}, 0.0, 0.0, 0.0},
        {{7.0}, 7.0, 7.0, 7.0},
        {{4.0, 2.0}, 2.5, 3.0, 3.5},
        {{5.0, 1.0, 3.0, 2.0, 4.0}, 2.0, 3.0, 4.0},
        {{10.0, 20.0, 30.0, 40.0}, 17.5, 25.0, 32.5},
    };
    for (const Case& c : cases) {
        Spread s = Spread::Of(c.values);
        EXPECT_DOUBLE_EQ(s.q1, c.q1);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.q3, c.q3);
    }
}

TEST(BalanceReportTest, SumsUpEachStageWhateverOrderTheRunsArriveIn) {
    BalanceReport report;
    // Stage 2 is added before stage 1, and seed 2 of stage 1 before seed 1, so the ordering
    // checked below cannot come from the order of arrival.
    report.Add(Summary(
        2, 1, R"({"result":"loss","level":9,"kills":100,"coins":50,"seconds":200,"died_near":"Bombirat",
                             "weapons":{"Water Hose":3}})"));
    report.Add(Summary(1, 2, R"({"result":"win","level":20,"kills":400,"coins":500,"seconds":300,
                             "weapons":{"Water Hose":5,"Laser Eyes":2}})"));
    report.Add(Summary(1, 1, R"({"result":"timeout","level":10,"kills":200,"coins":100,"seconds":100,
                             "weapons":{"Water Hose":4}})"));
    // A run that failed carries an error and no summary, yet it still belongs to a stage and a
    // seed.
    BalanceRun failed;
    failed.stage = 2;
    failed.seed = 2;
    failed.error = "the menu never started a run";
    report.Add(failed);

    std::vector<drenchwick::app::StageBalance> stages = report.Stages();
    ASSERT_EQ(stages.size(), 2u);
    EXPECT_EQ(stages[0].stage, 1);
    EXPECT_EQ(stages[0].runs, 2);
    EXPECT_EQ(stages[0].wins, 1);
    EXPECT_EQ(stages[0].timeouts, 1);
    // The timeout counts among the runs: one win in two gives 0.5.
    EXPECT_DOUBLE_EQ(stages[0].WinRate(), 0.5);
    EXPECT_DOUBLE_EQ(stages[0].seconds.median, 200.0);
    // The kills are 200 and 400, so the upper quartile is 200 + 0.75 * 200 = 350.
    EXPECT_DOUBLE_EQ(stages[0].kills.q3, 350.0);
    // Counts the runs that had the weapon, not its levels, which were 5 and 4.
    EXPECT_EQ(stages[0].weapons.at("Water Hose"), 2);
    EXPECT_EQ(stages[0].weapons.at("Laser Eyes"), 1);
    EXPECT_EQ(stages[1].losses, 1);
    EXPECT_EQ(stages[1].failed, 1);
    EXPECT_DOUBLE_EQ(stages[1].WinRate(), 0.0) << "a failed run is not counted as a loss or a win";
    EXPECT_EQ(stages[1].lossCauses.at("Bombirat"), 1);
    EXPECT_TRUE(report.AnyFailed());

    std::string table = report.Table();
    EXPECT_NE(table.find("stage 1: 2 runs, 1 won, 0 lost, 1 timed out, win rate 50%"), std::string::npos)
        << table;
    // The more common weapon comes first, although its name sorts after the other.
    EXPECT_NE(table.find("weapons: Water Hose 2, Laser Eyes 1"), std::string::npos) << table;
    EXPECT_NE(table.find("losses: Bombirat 1"), std::string::npos) << table;
    EXPECT_NE(table.find("1 run(s) gave no summary"), std::string::npos) << table;

    nlohmann::ordered_json json = report.Json();
    // The failed run is listed as well; being stage 2, seed 2, it comes last.
    ASSERT_EQ(json["runs"].size(), 4u);
    EXPECT_EQ(json["runs"][0]["stage"], 1);
    EXPECT_EQ(json["runs"][0]["seed"], 1) << "runs are listed by stage and seed";
    EXPECT_EQ(json["runs"][3]["error"], "the menu never started a run");
    EXPECT_DOUBLE_EQ(json["stages"][0]["seconds"]["median"].get<double>(), 200.0);
}

TEST(BalanceReportTest, SummariesWithOddFieldsCountWithoutThrowing) {
    BalanceReport report;
    // A result that is not text counts as a loss, its cause is unknown without `died_near`, and a
    // time given as text counts as 0. Weapons may also come as an array of names or of objects
    // with a name; the stray 7 must not throw.
    report.Add(
        Summary(1, 1, R"({"result":3,"seconds":"long","weapons":["Sprinkler",{"name":"Tsunami"},7]})"));
    std::vector<drenchwick::app::StageBalance> stages = report.Stages();
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].losses, 1);
    EXPECT_EQ(stages[0].lossCauses.at("unknown"), 1);
    EXPECT_EQ(stages[0].weapons.at("Sprinkler"), 1);
    EXPECT_EQ(stages[0].weapons.at("Tsunami"), 1);
    EXPECT_DOUBLE_EQ(stages[0].seconds.median, 0.0);
}

TEST(BalancePlotTest, DrawsABarAndAMedianPerStageScaledToTheData) {
    BalanceReport report;
    report.Add(Summary(1, 1, R"({"result":"win","seconds":300})"));
    report.Add(Summary(1, 2, R"({"result":"loss","seconds":100})"));
    // Stage 2 has no runs, so two stages are drawn and not three.
    report.Add(Summary(3, 1, R"({"result":"win","seconds":420})"));
    std::string svg = BalancePlot::Svg(report.Stages());
    auto count = [&svg](const std::string& what) {
        int n = 0;
        // Each search starts one character past the last match, so the loop moves on and ends when
        // nothing more is found.
        for (std::size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(count("class=\"win-rate\""), 2);
    EXPECT_EQ(count("class=\"median-time\""), 2);
    EXPECT_NE(svg.find("stage 1: 1 of 2 won"), std::string::npos);
    EXPECT_NE(svg.find("stage 3: median 420.0 s"), std::string::npos);
    EXPECT_NE(svg.find(">500 s<"), std::string::npos) << "the time axis tops out at a round number above 420";
}
