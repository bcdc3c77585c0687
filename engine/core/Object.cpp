#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t s_NextInstanceId = 1; // identity only; never reused within a process
}

Object::Object() : m_Life(std::make_shared<char>(0)), m_InstanceId(s_NextInstanceId++) {}
Object::~Object() = default;

} // namespace engine
