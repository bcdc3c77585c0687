#pragma once

#include "engine/core/Object.h"
#include "engine/core/RingQueue.h"
#include "engine/resources/Template.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // One more object built outside the pool (a building's fire) may be put back under `name`:
    // room for it in that queue now, not at its first put-back in play.
    static void MakeRoomToPark(const std::string& name);

    // Makes objects of `source` ahead of need, dormant (not awake, not in play, drawing nothing
    // from the run's random numbers), until `total` have been made of it in this scene. A Get
    // that finds nothing parked then takes one of them instead of building it, and the run goes
    // exactly as if it had been built at that moment; only the allocations come early. `create`
    // must build it with no parent, as the Get's own does.
    static void ReserveUpTo(const engine::Template& source, int total, const Create& create);
    static void ReserveUpTo(const engine::Template& source, int total); // plain instantiation
    // An object that is never parked: one made ahead by ReserveUpTo if any waits, else built by
    // `create` now; the run cannot tell which. It wakes where `create` would leave it.
    static engine::GameObject* Make(const engine::Template& source, const Create& create);
    static int ReservedCount(const std::string& templateName);
    static engine::GameObject* FirstReserved(const std::string& templateName); // dormant, or null
    static void GetReserved(const std::string& templateName, std::vector<engine::GameObject*>& out);
    static void SetMakingAhead(bool on); // off: ReserveUpTo does nothing (to compare runs with it)

    static void Clear();                                 // destroys every parked and reserved object
    static void Clear(engine::GameObject* pooledObject); // destroys it if it still exists

    static int ParkedCount(const std::string& templateName); // for tests and benchmarks
    static int TotalParked();

private:
    struct Reserve {
        Queue dormant;
        int made = 0;         // objects made of the template in this scene, reserved or built
        int parkable = 0;     // objects built outside the pool that are put back under the name
        bool refused = false; // its build cannot wait dormant: built on demand only
    };
    static std::map<std::string, Queue>& Pool();
    static std::unordered_map<std::string_view, Queue*>& PoolIndex(); // Pool()'s queues by hashed name
    static Queue& QueueOf(const std::string& templateName);           // made empty when new
    static std::map<std::string, Reserve>& Reserves();
    static engine::GameObject* TakeReserved(const engine::Template& source);
};

} // namespace drenchwick
