#pragma once

#include <string>

namespace drenchwick::app {

// A fingerprint of every file under the content folder (names and bytes), as 16 hex digits.
// Two folders with the same digest play the same game; an unreadable file changes it.
std::string ContentDigest(const std::string& contentDir);

} // namespace drenchwick::app
