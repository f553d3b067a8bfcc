#pragma once
// Ray casts against the box colliders of the loaded scenes, filtered by a mask of layers.
#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace Engine {

class BoxCollider;
class GameObject;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int ALL_LAYERS = ~0;
    static constexpr float INFINITE = std::numeric_limits<float>::infinity();

    // The nearest hit of an active, enabled collider whose object's layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE, int layerMask = ALL_LAYERS);
    static bool Raycast(const Ray& ray, float maxDistance = INFINITE, int layerMask = ALL_LAYERS);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE, int layerMask = ALL_LAYERS);
};

}  // namespace Engine
