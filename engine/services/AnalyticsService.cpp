/*
 * Gives each progression status the fixed word used in event records; a value outside the enum
 * reads as Start.
 */
#include "engine/services/AnalyticsService.h"

namespace engine {

const char* ToText(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "Start";
}

} // namespace engine
