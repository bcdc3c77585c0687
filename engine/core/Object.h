#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Base of everything a checked handle may point at (scene objects and components).
// The life token expires when the object is deleted, so a Handle held elsewhere
// reads as empty instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return m_InstanceId; }
    const std::shared_ptr<const void>& LifeToken() const { return m_Life; }

private:
    std::shared_ptr<const void> m_Life;
    std::uint64_t m_InstanceId;
};

// A reference that may outlive its target: Get() returns nullptr once the target is gone.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        m_Ptr = target;
        if (target) {
            m_Life = static_cast<const Object*>(target)->LifeToken();
        } else {
            m_Life.reset();
        }
    }

    T* Get() const { return (m_Ptr && !m_Life.expired()) ? m_Ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* m_Ptr = nullptr;
    std::weak_ptr<const void> m_Life;
};

} // namespace engine
