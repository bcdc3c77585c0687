#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// Base of everything that is pooled: the component's own object serves as the template.
class PoolableComponent : public engine::Component {
public:
    engine::GameObject* GetFromPool() const; // named after the template, active, still to be placed
    void ReturnToPool();                     // parks the object unless it is parked already
    // The pool made the object ahead of need and it waits dormant: a part takes now what it
    // would otherwise make as it wakes in the run (its own copy of a material), and nothing more.
    virtual void MadeAhead() {}
};

} // namespace drenchwick
