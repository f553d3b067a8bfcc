#pragma once
// Base of everything that lives in a scene (game objects and components): a unique id and an
// alive flag that weak references (Ref<T>) share, so they read as empty once the object is gone.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Transform;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return m_Id; }
    // The game object's name (a component answers with its object's).
    virtual const std::string& name() const = 0;
    // False from the moment the object is destroyed (callbacks done, memory about to go).
    bool IsAlive() const { return *m_Alive; }
    // The flag weak references keep; shared, so it outlives the object.
    const std::shared_ptr<bool>& AliveFlag() const { return m_Alive; }

protected:
    void MarkDead() { *m_Alive = false; }

private:
    std::uint64_t m_Id;
    std::shared_ptr<bool> m_Alive;
};

// Destroys a game object (with its children) or a component at the end of the frame in which
// `delaySeconds` of game time have passed. Null or already destroyed objects are ignored.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: OnDisable/OnDestroy run now and the memory is released before returning.
void DestroyImmediate(Object* object);
// Deep-clones a game object through the component registry (registered components keep their
// authored fields; others are skipped with a warning). The clone goes under `parent`, or becomes
// a root of the active scene.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace Engine
