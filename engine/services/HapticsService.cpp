/*
 * Names haptic patterns as text; a value outside the enum gives "?".
 */
#include "engine/services/HapticsService.h"

namespace engine {

const char* ToText(HapticsService::Pattern pattern) {
    switch (pattern) {
    case HapticsService::Pattern::Pop:
        return "pop";
    }
    return "?";
}

} // namespace engine
