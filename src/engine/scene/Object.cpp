/*
 * Gives each object an id, counted up atomically from 1, and the shared flag through which every
 * Ref learns that its target is gone.
 */
#include "engine/scene/Object.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"

#include <atomic>
#include <cstdlib>

namespace Engine {
namespace {
std::atomic<std::uint64_t> g_NextId{1};
}

Object::Object() : m_Id(g_NextId.fetch_add(1)), m_Alive(std::make_shared<bool>(true)) {}

Object::~Object() { *m_Alive = false; }

namespace RefDetail {
void DereferencedEmpty() {
    Log::Error("Dereferenced an empty Ref (its object was destroyed)");
    std::abort();
}
}  // namespace RefDetail

}  // namespace Engine
