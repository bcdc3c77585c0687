/*
 * Turns numbers, times and patterns into text, mostly by appending to a string the caller passes
 * in. AppendFormatArgs walks the pattern and lets each FormatArg append itself, which leads to
 * AppendPadInt for integers and AppendSignificant for reals; the functions returning a string wrap
 * the same helpers, so a number reads alike either way.
 */
#include "engine/core/TextFormat.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

void AppendPadInt(std::string& out, std::int64_t value, int minDigits) {
    bool negative = value < 0;
    // Negating the lowest 64-bit value would overflow, so one is added before the negation and
    // given back once the number is unsigned.
    std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    char digits[24];
    int n = 0;
    // Digits come out lowest first and are copied backwards below; the loop runs at least once, so
    // 0 still gives a digit.
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (negative) {
        out += '-';
    }
    if (n < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - n), '0');
    }
    while (n > 0) {
        out += digits[--n];
    }
}

std::string PadInt(std::int64_t value, int minDigits) {
    std::string out;
    AppendPadInt(out, value, minDigits);
    return out;
}

namespace {

// The default text of a number: up to `digits` significant digits, trailing zeros dropped,
// exponent form only for very large or tiny values.
void AppendSignificant(std::string& out, double value, int digits) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else if (value == 0.0) {
        // Catches negative zero too, which would otherwise print as "-0".
        out += '0';
    } else {
        char buffer[64];
        // With 7 digits, 1.3f prints as 1.3, and 12345678 turns to exponent form, 1.234568e+07.
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, value);
        out += buffer;
    }
}

} // namespace

std::string FloatText(float value) {
    std::string out;
    AppendSignificant(out, static_cast<double>(value), 7);
    return out;
}
std::string DoubleText(double value) {
    std::string out;
    AppendSignificant(out, value, 15);
    return out;
}

double RoundHalfEven(double value, int decimals) {
    double scale = std::pow(10.0, decimals);
    // nearbyint follows the current rounding mode, so ties to even is set for the call and the
    // caller's mode put back after it. With 0 decimals, 2.5 gives 2 and 3.5 gives 4.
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
    // The fraction is already cut off and whole hours drop out: 3725.9 seconds is 62 minutes and 5
    // seconds, shown as "02:05".
    return PadInt((total / 60) % 60, 2) + ":" + PadInt(total % 60, 2);
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

void FormatArg::AppendTo(std::string& out, std::string_view padding) const {
    switch (m_Kind) {
    case Kind::Integer:
        // Only a padding made wholly of zeros sets a width; any other text after the colon is
        // ignored.
        if (!padding.empty() && padding.find_first_not_of('0') == std::string_view::npos) {
            AppendPadInt(out, m_Integer, static_cast<int>(padding.size()));
        } else {
            AppendPadInt(out, m_Integer, 0);
        }
        break;
    case Kind::Real:
        AppendSignificant(out, m_Real, 15);
        break;
    case Kind::RealSingle:
        AppendSignificant(out, static_cast<double>(static_cast<float>(m_Real)), 7);
        break;
    case Kind::Text:
        out.append(m_Text.data(), m_Text.size());
        break;
    }
}

void AppendFormatArgs(std::string& out, std::string_view pattern, const FormatArg* args, std::size_t count) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // A brace with no digit after it, or one never closed, is copied as ordinary text, so
        // "{name}" stays as it is.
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
                std::size_t index = 0;
                for (char d : inside) {
                    // Stopping once the index has passed count keeps a long run of digits from
                    // overflowing it.
                    if (!std::isdigit(static_cast<unsigned char>(d)) || index > count) {
                        break; // what atoi would read: the leading digits
                    }
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                // A placeholder with no matching argument leaves nothing in the output: "{5}" with
                // two arguments vanishes.
                if (index < count) {
                    args[index].AppendTo(out, padding);
                }
                // Lands on the closing brace, which the loop's own step then passes.
                i = close;
                continue;
            }
        }
        out += c;
    }
}

} // namespace engine
