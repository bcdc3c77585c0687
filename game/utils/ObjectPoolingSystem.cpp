#include "game/utils/ObjectPoolingSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/GameObject.h"
#include "game/utils/Disposable.h"
#include "game/utils/PoolableComponent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace drenchwick {

namespace {
engine::Handle<engine::GameObject> s_Holder; // the inactive object the reserve waits under
bool s_MakingAhead = true;

constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN; // a class not asked yet
constexpr std::ptrdiff_t kNone = PTRDIFF_MAX;    // a class that is not Disposable

// Where a component's Disposable side sits, by its class: a put-back asks every component
// of its object, and a class answers the same for all its instances.
Disposable* AsDisposable(engine::Component* c) {
    // By class id, fixed as the class table is: a class first put back in play costs nothing.
    static std::array<std::ptrdiff_t, engine::detail::kTypeAnswers> offsets = [] {
        std::array<std::ptrdiff_t, engine::detail::kTypeAnswers> all;
        all.fill(kUnknown);
        return all;
    }();
    const std::uint32_t id = c->TypeId();
    if (id == 0 || id >= offsets.size()) {
        return dynamic_cast<Disposable*>(c);
    }
    std::ptrdiff_t& offset = offsets[id];
    if (offset == kUnknown) {
        auto* d = dynamic_cast<Disposable*>(c);
        offset = d ? reinterpret_cast<char*>(d) - reinterpret_cast<char*>(c) : kNone;
    }
    return offset == kNone ? nullptr : reinterpret_cast<Disposable*>(reinterpret_cast<char*>(c) + offset);
}

// Most parts of a pooled object run a routine or two once in play (a fade, a flash), its
// particles need their buffer, and some parts take a copy of their material as they wake: all
// that is made with the object, not on its first take.
// Returns how many objects the subtree holds.
std::size_t MakeRoomAhead(engine::GameObject& object) {
    std::size_t objects = 1;
    for (const auto& c : object.Components()) {
        c->ReserveRoutines(4);
        if (auto* particles = dynamic_cast<engine::ParticleSystem*>(c.get())) {
            particles->ReserveParticles();
        }
        if (auto* poolable = dynamic_cast<PoolableComponent*>(c.get())) {
            poolable->MadeAhead();
        }
    }
    for (engine::Transform* child : object.GetTransform().Children()) {
        objects += MakeRoomAhead(child->Owner());
    }
    return objects;
}

} // namespace

std::map<std::string, ObjectPoolingSystem::Queue>& ObjectPoolingSystem::Pool() {
    static std::map<std::string, Queue> s_Pool;
    return s_Pool;
}

std::map<std::string, ObjectPoolingSystem::Reserve>& ObjectPoolingSystem::Reserves() {
    static std::map<std::string, Reserve> s_Reserves;
    return s_Reserves;
}

// Every hit takes an effect and a number from the pool and every one of them goes back: a
// hashed look-up beside the ordered map keeps that from walking the names each time. The map
// stays the owner, so clearing and counting go through the queues in the same order as ever.
std::unordered_map<std::string_view, ObjectPoolingSystem::Queue*>& ObjectPoolingSystem::PoolIndex() {
    static std::unordered_map<std::string_view, Queue*> s_Index;
    return s_Index;
}

namespace {
// The few names a frame takes from and puts back to most (a hit's effect and number, a shot),
// compared before hashing: a name is a short string, a hash of it and its bucket cost more.
struct RecentQueue {
    std::string_view name; // the pool map's own key, which outlives the entry
    ObjectPoolingSystem::Queue* queue = nullptr;
};
std::array<RecentQueue, 8> s_Recent;
std::size_t s_NextRecent = 0; // the entry the next name seen takes, round the table
} // namespace

ObjectPoolingSystem::Queue& ObjectPoolingSystem::QueueOf(const std::string& templateName) {
    for (const RecentQueue& r : s_Recent) {
        if (r.queue && r.name.size() == templateName.size() &&
            std::memcmp(r.name.data(), templateName.data(), r.name.size()) == 0) {
            return *r.queue;
        }
    }
    auto& index = PoolIndex();
    auto found = index.find(templateName);
    if (found == index.end()) {
        auto [at, made] = Pool().try_emplace(templateName);
        // The map's key outlives the view.
        found = index.emplace(std::string_view(at->first), &at->second).first;
    }
    s_Recent[s_NextRecent] = RecentQueue{found->first, found->second};
    s_NextRecent = (s_NextRecent + 1) % s_Recent.size();
    return *found->second;
}

ObjectPoolingSystem::Queue& ObjectPoolingSystem::Warm(const engine::Template& source, int count,
                                                      const Create& create) {
    Queue& queue = QueueOf(source.Name());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = TakeReserved(source);
        if (!made) {
            made = create();
            if (made) {
                // Built in play, it may be parked with all the others at the busiest moment.
                queue.Reserve(static_cast<std::size_t>(++Reserves()[source.Name()].made));
            }
        }
        if (!made) {
            continue;
        }
        made->SetActive(false);
        queue.Push(engine::Handle<engine::GameObject>(made));
    }
    return queue;
}

engine::GameObject* ObjectPoolingSystem::Get(const engine::Template& source) {
    if (!source) {
        return Get(source, nullptr);
    }
    engine::Application& app = source.Entry()->store->App();
    return Get(source, [&app, source]() { return app.Instantiate(source); });
}

engine::GameObject* ObjectPoolingSystem::Get(const engine::Template& source, const Create& create) {
    if (!source) {
        engine::Log::Error("[ObjectPoolingSystem] No template was given.");
        return nullptr;
    }
    Queue* queue = &QueueOf(source.Name());
    // Parked objects destroyed since (by a scene load) are skipped.
    while (!queue->Empty() && !queue->At(0)) {
        queue->Pop();
    }
    if (queue->Empty()) {
        queue = &Warm(source, 1, create);
    }
    if (queue->Empty()) {
        engine::Log::Error("[ObjectPoolingSystem] The template \"" + source.Name() + "\" made no object.");
        return nullptr;
    }
    engine::GameObject* object = queue->Pop().Get();
    object->SetActive(true);
    return object;
}

void ObjectPoolingSystem::Put(engine::GameObject* object) {
    if (!object) {
        engine::Log::Error("No Game Object passed as parameter.");
        return;
    }
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        if (Disposable* disposable = AsDisposable(object->Components()[i].get())) {
            disposable->Dispose();
        }
    }
    object->SetActive(false);
    object->GetTransform().SetParent(nullptr, true);
    object->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    QueueOf(object->Name()).Push(engine::Handle<engine::GameObject>(object));
}

void ObjectPoolingSystem::MakeRoomToPark(const std::string& name) {
    Reserve& reserve = Reserves()[name];
    QueueOf(name).Reserve(static_cast<std::size_t>(reserve.made + ++reserve.parkable));
}

void ObjectPoolingSystem::ReserveUpTo(const engine::Template& source, int total) {
    if (!source) {
        return;
    }
    engine::Application& app = source.Entry()->store->App();
    ReserveUpTo(source, total, [&app, source]() { return app.Instantiate(source); });
}

void ObjectPoolingSystem::ReserveUpTo(const engine::Template& source, int total, const Create& create) {
    if (!source || !create || !s_MakingAhead) {
        return;
    }
    engine::Scene& scene = source.Entry()->store->App().ActiveScene();
    if (scene.Constructing()) {
        return; // a build in progress would wake what is made now along with itself
    }
    Reserve& reserve = Reserves()[source.Name()];
    if (reserve.refused || reserve.made >= total) {
        return;
    }
    QueueOf(source.Name()).Reserve(static_cast<std::size_t>(total)); // all of them may be parked at once
    engine::GameObject* holder = s_Holder.Get();
    if (!holder || &holder->GetScene() != &scene) {
        holder = scene.CreateGameObject("ObjectPoolReserve");
        holder->SetActive(false);
        s_Holder.Reset(holder);
    }
    while (reserve.made < total) {
        scene.HoldNewRootsUnder(holder);
        engine::GameObject* made = create();
        const bool dormant = made && scene.HeldRoots().size() == 1 && scene.HeldRoots().front() == made;
        for (engine::GameObject* root : scene.HeldRoots()) {
            if (!dormant) {
                root->App().Destroy(root); // never woke: it goes without a word
            }
        }
        scene.HoldNewRootsUnder(nullptr);
        if (!made) {
            return;
        }
        if (!dormant) {
            // Built under a parent, or with objects beside it: it cannot wait the same way.
            engine::Log::Error("[ObjectPoolingSystem] \"" + source.Name() +
                               "\" cannot be made ahead; it is built when needed");
            reserve.refused = true;
            if (made->GetTransform().Parent() != &holder->GetTransform()) {
                ++reserve.made; // it woke where it was put: parked like any other
                made->SetActive(false);
                QueueOf(source.Name()).Push(engine::Handle<engine::GameObject>(made));
            }
            return;
        }
        scene.ReserveRebirth(MakeRoomAhead(*made));
        // Effects hang on it in play (a slow, a burn): room for a couple beside its own parts.
        made->GetTransform().ReserveChildren(made->GetTransform().Children().size() + 2);
        reserve.dormant.Push(engine::Handle<engine::GameObject>(made));
        ++reserve.made;
    }
    scene.App().Routines().ReservePlanned(); // what they planned to run once awake
}

engine::GameObject* ObjectPoolingSystem::TakeReserved(const engine::Template& source) {
    auto it = Reserves().find(source.Name());
    if (it == Reserves().end()) {
        return nullptr;
    }
    Queue& dormant = it->second.dormant;
    while (!dormant.Empty()) {
        engine::GameObject* object = dormant.Pop().Get();
        if (!object || object->IsDestroyed()) {
            continue;
        }
        // Where a build now would put it, then out of the holder: it wakes as a new one would.
        object->GetScene().Rebirth(*object);
        object->GetTransform().SetParent(nullptr, false);
        return object;
    }
    return nullptr;
}

engine::GameObject* ObjectPoolingSystem::Make(const engine::Template& source, const Create& create) {
    if (!source) {
        return create ? create() : nullptr;
    }
    if (engine::GameObject* made = TakeReserved(source)) {
        return made;
    }
    engine::GameObject* made = create ? create() : nullptr;
    if (made) {
        ++Reserves()[source.Name()].made; // counts toward a later ReserveUpTo's total
    }
    return made;
}

void ObjectPoolingSystem::SetMakingAhead(bool on) {
    s_MakingAhead = on;
}

engine::GameObject* ObjectPoolingSystem::FirstReserved(const std::string& templateName) {
    auto it = Reserves().find(templateName);
    if (it == Reserves().end()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < it->second.dormant.Size(); ++i) {
        if (engine::GameObject* object = it->second.dormant.At(i).Get()) {
            return object;
        }
    }
    return nullptr;
}

void ObjectPoolingSystem::GetReserved(const std::string& templateName,
                                      std::vector<engine::GameObject*>& out) {
    auto it = Reserves().find(templateName);
    if (it == Reserves().end()) {
        return;
    }
    for (std::size_t i = 0; i < it->second.dormant.Size(); ++i) {
        if (engine::GameObject* object = it->second.dormant.At(i).Get()) {
            out.push_back(object);
        }
    }
}

int ObjectPoolingSystem::ReservedCount(const std::string& templateName) {
    auto it = Reserves().find(templateName);
    if (it == Reserves().end()) {
        return 0;
    }
    int n = 0;
    for (std::size_t i = 0; i < it->second.dormant.Size(); ++i) {
        if (it->second.dormant.At(i)) {
            ++n;
        }
    }
    return n;
}

void ObjectPoolingSystem::Clear() {
    for (auto& [name, reserve] : Reserves()) {
        while (!reserve.dormant.Empty()) {
            Clear(reserve.dormant.Pop().Get());
        }
    }
    Reserves().clear();
    Clear(s_Holder.Get());
    s_Holder.Reset();
    for (auto& [name, queue] : Pool()) {
        while (!queue.Empty()) {
            Clear(queue.Pop().Get());
        }
    }
    s_Recent.fill(RecentQueue{});
    s_NextRecent = 0;
    PoolIndex().clear();
    Pool().clear();
}

void ObjectPoolingSystem::Clear(engine::GameObject* pooledObject) {
    if (pooledObject && !pooledObject->IsDestroyed()) {
        pooledObject->App().Destroy(pooledObject);
    }
}

int ObjectPoolingSystem::ParkedCount(const std::string& templateName) {
    auto it = Pool().find(templateName);
    if (it == Pool().end()) {
        return 0;
    }
    int n = 0;
    for (std::size_t i = 0; i < it->second.Size(); ++i) {
        if (it->second.At(i)) {
            ++n;
        }
    }
    return n;
}

int ObjectPoolingSystem::TotalParked() {
    int n = 0;
    for (auto& [name, queue] : Pool()) {
        n += ParkedCount(name);
    }
    return n;
}

} // namespace drenchwick
