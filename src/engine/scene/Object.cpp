#include "engine/scene/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_NextId{1};
}

Object::Object() : m_Id(g_NextId.fetch_add(1)), m_Alive(std::make_shared<bool>(true)) {}

Object::~Object() { *m_Alive = false; }

}  // namespace Engine
