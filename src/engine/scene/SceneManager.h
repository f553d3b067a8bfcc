#pragma once
// The loaded scenes: the active one (where new objects go) and the persistent one that keeps
// objects marked DontDestroyOnLoad. Scenes are registered by name with a builder (or a prefab
// document); LoadScene replaces the active scene at the end of the frame.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Prefab;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&)>;

    static constexpr const char* PERSISTENT_SCENE = "DontDestroyOnLoad";

    static void RegisterScene(const std::string& name, Builder builder);
    // A scene whose content is one instance of the prefab (a root object).
    static void RegisterScene(const std::string& name, std::shared_ptr<const Prefab> prefab);
    static bool HasScene(const std::string& name);

    // Replaces the active scene at the end of this frame (or of the next, when called between
    // frames): its objects are destroyed (OnDestroy runs), the new scene is built, then the
    // loaded callbacks run. An unknown name is logged and ignored. The last request wins.
    static void LoadScene(const std::string& name);
    // The same at once (program start, tests). Not from inside a component's callback.
    static bool LoadSceneImmediate(const std::string& name);

    static Scene& GetActiveScene();
    static Scene& GetPersistentScene();
    static std::vector<Scene*> GetLoadedScenes();  // active first, then the persistent one

    // Keeps the object (its root, when it is a child) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    static int AddSceneLoaded(LoadedCallback callback);
    static void RemoveSceneLoaded(int id);

    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Loop steps.
    static void RunUpdate();      // pending Start, then Update
    static void RunLateUpdate();
    static void RunDestruction(); // deferred Destroy whose time has come
    static void RunPendingLoad();
    // Destroys every scene and object and starts again with an empty active scene "Main".
    static void ResetWorld();

    // Visits every object of the loaded scenes, depth-first.
    static void VisitAll(const std::function<void(GameObject*)>& visit, bool includeInactive);
};

template <typename T>
T* SceneManager::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitAll(
        [&](GameObject* o) {
            if (found != nullptr) return;
            for (T* t : o->GetComponents<T>()) {
                if (includeInactive || t->isActiveAndEnabled()) {
                    found = t;
                    return;
                }
            }
        },
        includeInactive);
    return found;
}

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    VisitAll(
        [&](GameObject* o) {
            for (T* t : o->GetComponents<T>())
                if (includeInactive || t->isActiveAndEnabled()) found.push_back(t);
        },
        includeInactive);
    return found;
}

template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::FindObjectOfType<T>(includeInactive);
}
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
