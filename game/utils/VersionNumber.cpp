/*
 * Turns version text into up to four numbers in one pass and orders two such versions.
 */
#include "game/utils/VersionNumber.h"

#include <limits>

namespace com::qelm::drenchwick::utils {

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
    VersionNumber v;
    std::size_t i = 0;
    while (true) {
        // Each part must open with a digit, so "", "1..2" and "1.2." end here, as does a fifth
        // part.
        if (v.count == 4 || i >= text.size() || text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        long long part = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            part = part * 10 + (text[i] - '0');
            // Checked after each digit, so a long run of digits cannot overflow the wider type.
            if (part > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            ++i;
        }
        v.parts[static_cast<std::size_t>(v.count++)] = static_cast<int>(part);
        if (i == text.size()) {
            break;
        }
        if (text[i] != '.') {
            return std::nullopt;
        }
        ++i;
    }
    if (v.count < 2) {
        return std::nullopt;
    }
    return v;
}

int VersionNumber::Compare(const VersionNumber& a, const VersionNumber& b) {
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        // "1.2" against "1.2.0" differs at the third part, -1 against 0, and gives -1.
        if (a.parts[i] != b.parts[i]) {
            return a.parts[i] < b.parts[i] ? -1 : 1;
        }
    }
    return 0;
}

} // namespace com::qelm::drenchwick::utils
