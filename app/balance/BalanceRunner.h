#pragma once

#include "app/common/Options.h"

#include <string>

namespace drenchwick::app {

// `drenchwick --balance`: plays every seed of every chosen stage as its own headless process,
// a few at a time, each in a fresh data folder, then prints the per-stage table and writes
// the JSON and the chart when asked.
class BalanceRunner {
public:
    BalanceRunner(const Options& options, std::string program)
        : m_Options(options), m_Program(std::move(program)) {}

    int Run(); // 0 when every run gave a summary, 1 otherwise, 2 for a stage range the content lacks

private:
    const Options& m_Options;
    std::string m_Program; // this program, started once per run
};

} // namespace drenchwick::app
