#pragma once

#include "engine/core/Object.h"
#include "engine/core/RingQueue.h"
#include "engine/resources/Template.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class GameObject;
}

namespace drenchwick {

// One global pool of parked scene objects, a first-in-first-out queue per template name.
// Everything that exists in numbers during a run is taken from it and put back into it.
class ObjectPoolingSystem {
public:
    using Queue = engine::RingQueue<engine::Handle<engine::GameObject>>;
    using Create = std::function<engine::GameObject*()>;

    static Queue& Warm(const engine::Template& source, int count, const Create& create);
    static engine::GameObject* Get(const engine::Template& source); // plain instantiation
    static engine::GameObject* Get(const engine::Template& source,
                                   const Create& create); // activated on return
    static void Put(engine::GameObject* object);
    static void Clear();                                 // destroys every parked object
    static void Clear(engine::GameObject* pooledObject); // destroys it if it still exists

    static int ParkedCount(const std::string& templateName); // for tests and benchmarks
    static int TotalParked();

private:
    static std::map<std::string, Queue>& Pool();
};

} // namespace drenchwick
