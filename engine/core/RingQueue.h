#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in-first-out queue on one growing buffer: once it has held its largest number of
// elements, pushing and popping never allocate (unlike std::deque's block churn).
template <class T> class RingQueue {
public:
    bool Empty() const { return m_Count == 0; }
    std::size_t Size() const { return m_Count; }

    void Push(T value) {
        if (m_Count == m_Buffer.size()) {
            Grow();
        }
        m_Buffer[(m_Head + m_Count) % m_Buffer.size()] = std::move(value);
        ++m_Count;
    }

    T Pop() {
        T value = std::move(m_Buffer[m_Head]);
        m_Buffer[m_Head] = T{};
        m_Head = (m_Head + 1) % m_Buffer.size();
        --m_Count;
        return value;
    }

    T& At(std::size_t i) { return m_Buffer[(m_Head + i) % m_Buffer.size()]; }

    void Reserve(std::size_t count) { // room for that many, so pushes up to it never allocate
        while (m_Buffer.size() < count) {
            Grow();
        }
    }

    void Clear() {
        for (std::size_t i = 0; i < m_Count; ++i) {
            At(i) = T{};
        }
        m_Head = 0;
        m_Count = 0;
    }

private:
    void Grow() {
        std::vector<T> bigger(m_Buffer.empty() ? 8 : m_Buffer.size() * 2);
        for (std::size_t i = 0; i < m_Count; ++i) {
            bigger[i] = std::move(At(i));
        }
        m_Buffer.swap(bigger);
        m_Head = 0;
    }

    std::vector<T> m_Buffer;
    std::size_t m_Head = 0;
    std::size_t m_Count = 0;
};

} // namespace engine
