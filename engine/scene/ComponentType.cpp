#include "engine/scene/ComponentType.h"

namespace engine::detail {
namespace {
// Type facts only: they hold for the whole process and every application in it.
std::uint32_t s_NextTypeId = 1;
std::vector<TypeTest>& Queries() {
    static std::vector<TypeTest> queries;
    return queries;
}
} // namespace

std::uint32_t NewComponentTypeId() {
    return s_NextTypeId++;
}

std::uint32_t NewTypeQuery(TypeTest test) {
    Queries().push_back(test);
    return static_cast<std::uint32_t>(Queries().size() - 1);
}

TypeTest TypeQueryTest(std::uint32_t query) {
    return Queries()[query];
}

std::uint32_t TypeQueryCount() {
    return static_cast<std::uint32_t>(Queries().size());
}

} // namespace engine::detail
