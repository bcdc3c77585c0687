#pragma once

#include "engine/render/NamedValues.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {

// The parameters the game feeds to an authored animation (speed, attack triggers). The
// states themselves are content a front end may play; here the inputs are kept and counted.
class Animator : public Component {
public:
    Animator() { m_Triggers.Reserve(4); } // the first triggers set in play (a cheer, a death) cost nothing

    void SetFloat(std::string_view name, float value) { m_Floats.Set(name, value); }
    float GetFloat(std::string_view name) const { return m_Floats.Get(name, 0.0f); } // 0 when never set
    void SetBool(std::string_view name, bool value) { m_Bools.Set(name, value); }
    bool GetBool(std::string_view name) const { return m_Bools.Get(name, false); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;                  // set and not reset or consumed since
    int TriggerCount(std::string_view name) const;                   // how many times it was ever set
    const std::string& LastTrigger() const { return m_LastTrigger; } // empty before the first
    bool ConsumeTrigger(std::string_view name); // for a front end's state machine: reads and resets
    int TriggersSetSoFar() const { return m_TriggersSet; } // unchanged means nothing new to consume

    const NamedValues<float>& Floats() const { return m_Floats; }

private:
    struct Trigger {
        bool set = false;
        int count = 0;
    };

    NamedValues<float> m_Floats;
    NamedValues<bool> m_Bools;
    NamedValues<Trigger> m_Triggers;
    std::string m_LastTrigger;
    int m_TriggersSet = 0;
};

} // namespace engine
