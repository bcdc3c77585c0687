#pragma once

#include "app/balance/BalanceReport.h"

#include <string>
#include <vector>

namespace drenchwick::app {

// An SVG chart of a balance sweep that opens in any browser: per stage, a bar of the win rate
// (left axis) and the median run time with its quartiles as a whisker (right axis).
class BalancePlot {
public:
    static std::string Svg(const std::vector<StageBalance>& stages);
};

} // namespace drenchwick::app
