/*
 * Keeps for each trigger name a flag, which resetting or consuming clears, and a count that only
 * setting changes. Finding never adds an entry, so asking about an unknown name leaves the table
 * as it was.
 */
#include "engine/render/Animator.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    Trigger& t = m_Triggers.GetOrAdd(name);
    t.set = true;
    ++t.count;
    ++m_TriggersSet;
    m_LastTrigger.assign(name.data(), name.size());
}

void Animator::ResetTrigger(std::string_view name) {
    if (Trigger* t = m_Triggers.Find(name)) {
        t->set = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Trigger* t = m_Triggers.Find(name);
    return t && t->set;
}

int Animator::TriggerCount(std::string_view name) const {
    const Trigger* t = m_Triggers.Find(name);
    return t ? t->count : 0;
}

// Triggers do not queue: set twice before being consumed, one counts 2 but gives true once, then
// false.
bool Animator::ConsumeTrigger(std::string_view name) {
    Trigger* t = m_Triggers.Find(name);
    if (!t || !t->set) {
        return false;
    }
    t->set = false;
    return true;
}

} // namespace engine
