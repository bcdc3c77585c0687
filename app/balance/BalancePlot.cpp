/*
 * Draws per-stage results as one SVG document, returned as a string. The time scale is fixed first
 * from the longest upper quartile, then grid, axes, bars, whiskers and medians are placed against
 * the same plot area. Later elements cover earlier ones, so the order of appending is also the
 * drawing order. With no stages it still yields a valid chart of empty axes.
 */
#include "app/balance/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace drenchwick::app {
namespace {

// With these margins the plot area is 580 by 310, its bottom edge at y = 360.
constexpr double kWidth = 720.0;
constexpr double kHeight = 420.0;
constexpr double kLeft = 70.0; // room for the axes' labels
constexpr double kRight = 70.0;
constexpr double kTop = 50.0;
constexpr double kBottom = 60.0;

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    // Anything over 511 characters is cut off without notice, so text that grows with the number
    // of stages has to be appended to a string instead, as the polyline's points are.
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// A round axis top at or above `value`: 1, 2 or 5 times a power of ten.
double NiceCeiling(double value) {
    // A chart with no times gets a top of 1, which keeps timeY from dividing by zero.
    if (value <= 0.0) {
        return 1.0;
    }
    // The power of ten at or below the value: for 340 it is 100, and the steps try 100, 200 and
    // then 500, which is returned. For 72 it is 10, and the last step gives 100.
    double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value) {
            return step * power;
        }
    }
    // The step of 10 normally covers the value; this remains for rounding that leaves it a hair
    // short.
    return 10.0 * power;
}

} // namespace

std::string BalancePlot::Svg(const std::vector<StageBalance>& stages) {
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const double bottom = kTop + plotH;
    double longest = 0.0;
    for (const StageBalance& s : stages) {
        // The upper quartile is the highest time drawn, as the median cannot exceed it, so
        // whiskers and dots fit below the top.
        longest = std::max(longest, s.seconds.q3);
    }
    const double timeTop = NiceCeiling(longest);
    // SVG's y grows downward, hence the subtraction. With a top of 500 s, 250 s lands at 360 - 155
    // = 205.
    auto timeY = [&](double seconds) { return bottom - plotH * seconds / timeTop; };

    std::string svg = Printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                             "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"13\">\n",
                             kWidth, kHeight, kWidth, kHeight);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += Printf("<text x=\"%.0f\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Win rate and run time per "
                  "stage</text>\n",
                  kLeft);
    // Grid and axes: win rate on the left, seconds on the right.
    for (int i = 0; i <= 4; ++i) {
        // Both axes share these five lines: the middle one, at y = 205, reads 50% on the left and
        // half of timeTop on the right.
        double y = bottom - plotH * i / 4.0;
        svg += Printf("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#dddddd\"/>\n", kLeft,
                      y, kLeft + plotW, y);
        svg += Printf("<text class=\"win-axis\" x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
                      kLeft - 8, y + 4, i * 25);
        svg += Printf("<text class=\"time-axis\" x=\"%.1f\" y=\"%.1f\">%.0f s</text>\n", kLeft + plotW + 8,
                      y + 4, timeTop * i / 4.0);
    }
    svg += Printf("<text x=\"18\" y=\"%.1f\" transform=\"rotate(-90 18 %.1f)\" text-anchor=\"middle\" "
                  "fill=\"#2a6fdb\">win rate</text>\n",
                  kTop + plotH / 2, kTop + plotH / 2);
    svg += Printf("<text x=\"%.1f\" y=\"%.1f\" transform=\"rotate(90 %.1f %.1f)\" text-anchor=\"middle\" "
                  "fill=\"#d9480f\">median run time (q1 to q3)</text>\n",
                  kWidth - 14, kTop + plotH / 2, kWidth - 14, kTop + plotH / 2);

    // Guards the division when there are no stages.
    const double slot = stages.empty() ? plotW : plotW / static_cast<double>(stages.size());
    std::string line;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageBalance& s = stages[i];
        // Bars sit in the middle of equal slots. Four stages give slots of 145 and a first centre
        // at 142.5, with bars at the 60 limit; ten give slots of 58 and bars of 29.
        double centre = kLeft + slot * (static_cast<double>(i) + 0.5);
        double barW = std::min(60.0, slot * 0.5);
        double barH = plotH * s.WinRate();
        // The tooltip's total leaves out failed runs, as WinRate does, so the two agree.
        svg += Printf("<rect class=\"win-rate\" x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" "
                      "fill=\"#2a6fdb\" fill-opacity=\"0.75\"><title>stage %d: %d of %d won</title></rect>\n",
                      centre - barW / 2, bottom - barH, barW, barH, s.stage, s.wins, s.runs - s.failed);
        svg += Printf("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%.0f%%</text>\n", centre,
                      bottom - barH - 6, s.WinRate() * 100.0);
        svg += Printf("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">stage %d</text>\n", centre,
                      bottom + 20, s.stage);
        svg += Printf(
            "<line class=\"quartiles\" x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#d9480f\" "
            "stroke-width=\"2\"/>\n",
            centre, timeY(s.seconds.q1), centre, timeY(s.seconds.q3));
        svg += Printf(
            "<circle class=\"median-time\" cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"#d9480f\"><title>stage "
            "%d: median %.1f s</title></circle>\n",
            centre, timeY(s.seconds.median), s.stage, s.seconds.median);
        // Collects the medians as "x,y" pairs parted by spaces, the form a polyline takes.
        line += Printf("%s%.1f,%.1f", line.empty() ? "" : " ", centre, timeY(s.seconds.median));
    }
    // A single point has nothing to be joined to.
    if (stages.size() > 1) {
        svg +=
            "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"#d9480f\" stroke-dasharray=\"4 3\"/>\n";
    }
    // The base line comes last so that it lies over the feet of the bars.
    svg += Printf("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#333333\"/>\n", kLeft,
                  bottom, kLeft + plotW, bottom);
    svg += "</svg>\n";
    return svg;
}

} // namespace drenchwick::app
