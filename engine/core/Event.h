#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// A multicast event raised synchronously. Listeners are identified by (object, member
// function) or by (owner, key) for callables, so they can remove themselves by identity.
// Listeners added during a raise are first called by the next raise; listeners removed
// during a raise are not called if they have not been reached yet. A listener whose
// object has been deleted is skipped and dropped. Adding a member listener does not allocate.
template <typename... Args> class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class Obj, class T> void Add(Obj* target, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<T, Obj>, "the method must belong to the target's class");
        Listener l;
        l.target = static_cast<T*>(target);
        std::memcpy(l.method, &method, sizeof(method));
        l.invoke = &InvokeMember<T>;
        Track(l, target);
        Arrived(l.target);
        m_Listeners.push_back(std::move(l));
    }

    template <class Obj, class T> void Remove(Obj* target, void (T::*method)(Args...)) {
        RemoveWhere([&](const Listener& l) {
            return l.target == static_cast<T*>(target) && l.invoke == &InvokeMember<T> &&
                   std::memcmp(l.method, &method, sizeof(method)) == 0;
        });
    }

    template <class Obj, class T> bool Contains(Obj* target, void (T::*method)(Args...)) const {
        for (const Listener& l : m_Listeners) {
            if (!l.removed && l.target == static_cast<T*>(target) && l.invoke == &InvokeMember<T> &&
                std::memcmp(l.method, &method, sizeof(method)) == 0) {
                return true;
            }
        }
        return false;
    }

    // A callable listener with an explicit identity.
    void Add(const void* owner, int key, std::function<void(Args...)> fn) {
        Listener l;
        l.target = const_cast<void*>(owner);
        l.key = key;
        l.callable = std::make_unique<std::function<void(Args...)>>(std::move(fn));
        Arrived(l.target);
        m_Listeners.push_back(std::move(l));
    }

    void Remove(const void* owner, int key) {
        RemoveWhere([&](const Listener& l) { return l.callable && l.target == owner && l.key == key; });
    }

    // Removes every listener whose object or owner is `owner`.
    void RemoveAll(const void* owner) {
        for (Listener& l : m_Listeners) {
            if (!l.removed && l.target == owner) {
                MarkRemoved(l);
            }
        }
        Compact();
    }

    void Clear() {
        for (Listener& l : m_Listeners) {
            MarkRemoved(l);
        }
        Compact();
    }

    void Raise(Args... args) {
        ++m_Depth;
        const std::size_t count = m_Listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener& l = m_Listeners[i];
            if (l.removed) {
                continue;
            }
            if (l.tracked && l.life.expired()) {
                MarkRemoved(l);
                continue;
            }
            if (l.callable) {
                std::function<void(Args...)>* fn = l.callable.get(); // stable across reallocation
                (*fn)(args...);
            } else {
                void* target = l.target;
                alignas(16) unsigned char method[kMethodSize];
                std::memcpy(method, l.method, kMethodSize);
                InvokeFn invoke = l.invoke;
                invoke(target, method, args...);
            }
        }
        --m_Depth;
        Compact();
    }

    // Room for n listeners, so adding up to that many never allocates.
    void Reserve(std::size_t n) { m_Listeners.reserve(n); }
    // `listener` will join later (an object made ahead joins as it wakes): room is kept for it
    // until it does, whoever joins first, so its joining never allocates.
    void Await(const void* listener) {
        m_Awaited.push_back(listener);
        m_Listeners.reserve(m_Listeners.size() + m_Awaited.size());
    }

    int ListenerCount() const {
        int n = 0;
        for (const Listener& l : m_Listeners) {
            if (!l.removed && !(l.tracked && l.life.expired())) {
                ++n;
            }
        }
        return n;
    }

    bool Empty() const { return ListenerCount() == 0; }

private:
    static constexpr std::size_t kMethodSize = 16;
    using InvokeFn = void (*)(void* target, const unsigned char* method, Args... args);

    struct Listener {
        void* target = nullptr;
        alignas(16) unsigned char method[kMethodSize] = {};
        InvokeFn invoke = nullptr;
        int key = 0;
        std::unique_ptr<std::function<void(Args...)>> callable;
        std::weak_ptr<const void> life;
        bool tracked = false;
        bool removed = false;
    };

    template <class T> static void InvokeMember(void* target, const unsigned char* method, Args... args) {
        void (T::*m)(Args...);
        static_assert(sizeof(m) <= kMethodSize, "member function pointer larger than expected");
        std::memcpy(&m, method, sizeof(m));
        (static_cast<T*>(target)->*m)(args...);
    }

    template <class Obj> static void Track(Listener& l, Obj* target) {
        if constexpr (std::is_base_of_v<Object, Obj>) {
            l.life = static_cast<const Object*>(target)->LifeToken();
            l.tracked = true;
        }
    }

    template <class Pred> void RemoveWhere(Pred pred) {
        // The most recently added match goes first, as repeated adds stack.
        for (std::size_t i = m_Listeners.size(); i-- > 0;) {
            Listener& l = m_Listeners[i];
            if (!l.removed && pred(l)) {
                MarkRemoved(l);
                break;
            }
        }
        Compact();
    }

    // Before a listener is added: if it was awaited its room is there; anyone else grows the
    // list past the room still kept for those awaited.
    void Arrived(const void* target) {
        auto it = std::find(m_Awaited.begin(), m_Awaited.end(), target);
        if (it != m_Awaited.end()) {
            *it = m_Awaited.back();
            m_Awaited.pop_back();
        } else if (m_Listeners.size() + 1 + m_Awaited.size() > m_Listeners.capacity()) {
            m_Listeners.reserve(
                std::max(2 * m_Listeners.capacity(), m_Listeners.size() + 1 + m_Awaited.size()));
        }
    }

    void MarkRemoved(Listener& l) {
        l.removed = true;
        m_Dirty = true;
    }

    void Compact() {
        if (m_Depth > 0 || !m_Dirty) {
            return;
        }
        m_Listeners.erase(std::remove_if(m_Listeners.begin(), m_Listeners.end(),
                                         [](const Listener& l) { return l.removed; }),
                          m_Listeners.end());
        m_Dirty = false;
    }

    std::vector<Listener> m_Listeners;
    std::vector<const void*> m_Awaited; // listeners to come, each with room kept in m_Listeners
    int m_Depth = 0;
    bool m_Dirty = false;
};

} // namespace engine
