#include "engine/core/TextFormat.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string PadInt(std::int64_t value, int minDigits) {
    bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

namespace {

// The default text of a number: up to `digits` significant digits, trailing zeros dropped,
// exponent form only for very large or tiny values.
std::string Significant(double value, int digits) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*g", digits, value);
    return buffer;
}

} // namespace

std::string FloatText(float value) {
    return Significant(static_cast<double>(value), 7);
}
std::string DoubleText(double value) {
    return Significant(value, 15);
}

double RoundHalfEven(double value, int decimals) {
    double scale = std::pow(10.0, decimals);
    int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    double rounded = std::nearbyint(value * scale) / scale;
    std::fesetround(previous);
    return rounded;
}

std::string MinutesSeconds(double seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    auto total = static_cast<std::int64_t>(seconds);
    return PadInt((total / 60) % 60, 2) + ":" + PadInt(total % 60, 2);
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string FormatArg::ToString(std::string_view padding) const {
    switch (m_Kind) {
    case Kind::Integer:
        if (!padding.empty() && padding.find_first_not_of('0') == std::string_view::npos) {
            return PadInt(m_Integer, static_cast<int>(padding.size()));
        }
        return std::to_string(m_Integer);
    case Kind::Real:
        return DoubleText(m_Real);
    case Kind::RealSingle:
        return FloatText(static_cast<float>(m_Real));
    case Kind::Text:
        return m_Text;
    }
    return {};
}

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1]))) {
            std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = pattern.substr(i + 1, close - i - 1);
                std::string_view padding;
                auto colon = inside.find(':');
                if (colon != std::string_view::npos) {
                    padding = inside.substr(colon + 1);
                    inside = inside.substr(0, colon);
                }
                std::size_t index = static_cast<std::size_t>(std::atoi(std::string(inside).c_str()));
                if (index < args.size()) {
                    out += args[index].ToString(padding);
                }
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace engine
