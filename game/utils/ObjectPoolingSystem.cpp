#include "game/utils/ObjectPoolingSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/GameObject.h"
#include "game/utils/Disposable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drenchwick {

namespace {

// Where a component's Disposable side sits, by its class: a put-back asks every component
// of its object, and a class answers the same for all its instances.
Disposable* AsDisposable(engine::Component* c) {
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MAX;
    static std::vector<std::ptrdiff_t> offsets; // by class id
    const std::uint32_t id = c->TypeId();
    if (id == 0) {
        return dynamic_cast<Disposable*>(c);
    }
    if (id >= offsets.size()) {
        offsets.resize(id + 1, kUnknown);
    }
    std::ptrdiff_t& offset = offsets[id];
    if (offset == kUnknown) {
        auto* d = dynamic_cast<Disposable*>(c);
        offset = d ? reinterpret_cast<char*>(d) - reinterpret_cast<char*>(c) : kNone;
    }
    return offset == kNone ? nullptr : reinterpret_cast<Disposable*>(reinterpret_cast<char*>(c) + offset);
}

} // namespace

std::map<std::string, ObjectPoolingSystem::Queue>& ObjectPoolingSystem::Pool() {
    static std::map<std::string, Queue> s_Pool;
    return s_Pool;
}

ObjectPoolingSystem::Queue& ObjectPoolingSystem::Warm(const engine::Template& source, int count,
                                                      const Create& create) {
    Queue& queue = Pool()[source.Name()];
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = create();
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
    auto it = Pool().find(source.Name());
    Queue* queue = it == Pool().end() ? nullptr : &it->second;
    // Parked objects destroyed since (by a scene load) are skipped.
    while (queue && !queue->Empty() && !queue->At(0)) {
        queue->Pop();
    }
    if (!queue || queue->Empty()) {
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
    Pool()[object->Name()].Push(engine::Handle<engine::GameObject>(object));
}

void ObjectPoolingSystem::Clear() {
    for (auto& [name, queue] : Pool()) {
        while (!queue.Empty()) {
            Clear(queue.Pop().Get());
        }
    }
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
