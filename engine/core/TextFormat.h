#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of Format: an integer, a real number or a text.
class FormatArg {
public:
    enum class Kind { Integer, Real, RealSingle, Text };

    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : m_Kind(Kind::Integer), m_Integer(static_cast<std::int64_t>(v)) {}
    FormatArg(bool v) : m_Kind(Kind::Text), m_Text(v ? "True" : "False") {}
    FormatArg(float v) : m_Kind(Kind::RealSingle), m_Real(v) {}
    FormatArg(double v) : m_Kind(Kind::Real), m_Real(v) {}
    FormatArg(const char* v) : m_Kind(Kind::Text), m_Text(v) {}
    FormatArg(std::string_view v) : m_Kind(Kind::Text), m_Text(v) {}
    FormatArg(const std::string& v) : m_Kind(Kind::Text), m_Text(v) {}

    void AppendTo(std::string& out, std::string_view padding) const;

private:
    Kind m_Kind;
    std::int64_t m_Integer = 0;
    double m_Real = 0.0;
    std::string_view m_Text; // lives as long as the call that formats it
};

// Fills "{0}", "{1}"... in `pattern`, appending to `out`. Zeros after a colon ("{0:000}") pad
// an integer with leading zeros to that width. Reals print in their default text (10, 2.5, 1.3).
void AppendFormatArgs(std::string& out, std::string_view pattern, const FormatArg* args, std::size_t count);

template <class... Ts> std::string Format(std::string_view pattern, const Ts&... args) {
    std::string out;
    if constexpr (sizeof...(Ts) == 0) {
        AppendFormatArgs(out, pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        AppendFormatArgs(out, pattern, list, sizeof...(Ts));
    }
    return out;
}

// The same into a text kept by the caller, so a text made every frame reuses its memory.
template <class... Ts> void FormatInto(std::string& out, std::string_view pattern, const Ts&... args) {
    out.clear();
    if constexpr (sizeof...(Ts) == 0) {
        AppendFormatArgs(out, pattern, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        AppendFormatArgs(out, pattern, list, sizeof...(Ts));
    }
}

std::string PadInt(std::int64_t value, int minDigits); // 7, 3 -> "007"; -7, 3 -> "-007"
void AppendPadInt(std::string& out, std::int64_t value, int minDigits);
// The default text of a number, as players read it: up to 7 significant digits for a float
// (so 100 * 1.2f - 100 reads 20) and 15 for a double; trailing zeros dropped.
std::string FloatText(float value);
std::string DoubleText(double value);
double RoundHalfEven(double value, int decimals); // 0.25 -> 0.2, 0.35 -> 0.4 (as doubles go)
std::string MinutesSeconds(double seconds);       // "mm:ss" with minutes of the hour: 65.4 -> "01:05"
std::string ToUpper(std::string_view text);

} // namespace engine
