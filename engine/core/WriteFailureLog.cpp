/*
 * Logs the first failure in a row and mutes the rest until a success.
 */
#include "engine/core/WriteFailureLog.h"

#include "engine/core/Log.h"

namespace engine {

void WriteFailureLog::Failed(const std::string& line) {
    if (!m_Failing) {
        Log::Error(line);
    }
    m_Failing = true;
}

void WriteFailureLog::Succeeded() {
    m_Failing = false;
}

} // namespace engine
