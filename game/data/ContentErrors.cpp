/*
 * Collects content errors as text lines in the order they are added.
 */
#include "game/data/ContentErrors.h"

namespace drenchwick {

void ContentErrors::Add(const std::string& file, const std::string& path, const std::string& message) {
    // Gives "file: path: message", or "file: message" when the path is empty, so no blank part is
    // left between the colons.
    m_Errors.push_back(path.empty() ? file + ": " + message : file + ": " + path + ": " + message);
}

} // namespace drenchwick
