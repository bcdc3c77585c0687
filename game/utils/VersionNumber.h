#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace com::qelm::drenchwick::utils {

// A version text of two to four dot-separated whole numbers: major, minor, and optional
// build and revision ("1.2", "1.2.3", "1.2.3.4").
struct VersionNumber {
    std::array<int, 4> parts{-1, -1, -1, -1}; // a missing part is -1
    int count = 0;

    static std::optional<VersionNumber> Parse(std::string_view text); // nothing for any other text
    // Part by part from the major number on; a missing part is lower than any present one.
    static int Compare(const VersionNumber& a, const VersionNumber& b);
};

} // namespace com::qelm::drenchwick::utils
