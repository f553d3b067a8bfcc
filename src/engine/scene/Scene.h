#pragma once
// One loaded scene: a name and its root objects (which it owns).
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(m_Roots.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class SceneAccess;

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace Engine
