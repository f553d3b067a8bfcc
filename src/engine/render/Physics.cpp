/*
 * Casts a ray by walking the scenes' objects and testing each enabled box collider on a layer in
 * the mask. Both Raycast forms go through RaycastAll, so they share its filtering and order, and
 * they cost as much as collecting all the hits.
 */
#include "engine/render/Physics.h"

#include <algorithm>

#include "engine/render/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

GameObject* RaycastHit::gameObject() const { return collider != nullptr ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider != nullptr ? collider->transform() : nullptr; }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    SceneManager::VisitAll(
        [&](GameObject* o) {
            if (!LayerMask::Contains(layerMask, o->layer())) return;
            for (BoxCollider* c : o->GetComponents<BoxCollider>()) {
                if (!c->enabled()) continue;
                RaycastHit hit;
                const float t = c->Intersect(ray, hit.normal);
                // A negative distance means the box was missed; a hit exactly at maxDistance still
                // counts.
                if (t < 0.0f || t > maxDistance) continue;
                hit.collider = c;
                hit.distance = t;
                hit.point = ray.GetPoint(t);
                hits.push_back(hit);
            }
        },
        false);
    // Stable, so hits at equal distance keep the order in which the objects were visited, and
    // Raycast picks the first of them.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit keeps its former contents.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

}  // namespace Engine
