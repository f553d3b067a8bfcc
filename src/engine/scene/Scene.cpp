/*
 * Holds a scene's root objects and frees them with it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() = default;

// Returns a copy, so callers can destroy or move roots while looping over it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(m_Roots.size());
    for (const auto& r : m_Roots) roots.push_back(r.get());
    return roots;
}

}  // namespace Engine
