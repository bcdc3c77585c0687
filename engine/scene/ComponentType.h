#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Small numbers for component classes, so that "is this component a T" is answered from a
// table after its first dynamic_cast instead of by a dynamic_cast on every lookup.
std::uint32_t NewComponentTypeId(); // 1, 2, …; 0 stands for "not known"
template <class T> std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NewComponentTypeId();
    return id;
}

// A class that components are looked up by, with the test that tells its members.
using TypeTest = bool (*)(const Component&);
std::uint32_t NewTypeQuery(TypeTest test);
TypeTest TypeQueryTest(std::uint32_t query);
std::uint32_t TypeQueryCount();

template <class T> bool IsA(const Component& c);
template <class T> std::uint32_t TypeQueryId() {
    static const std::uint32_t id = NewTypeQuery(&IsA<T>);
    return id;
}

// A set of classes looked up together, so one list keeps their members in a common order.
template <class... T> bool IsAnyOf(const Component& c) {
    return (IsA<T>(c) || ...);
}
template <class... T> std::uint32_t TypeSetQueryId() {
    static const std::uint32_t id = NewTypeQuery(&IsAnyOf<T...>);
    return id;
}

} // namespace detail
} // namespace engine
