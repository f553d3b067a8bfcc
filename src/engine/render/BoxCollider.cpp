/*
 * Tests a ray against a box that may be rotated and scaled with its object, and reads and writes
 * the box as JSON. Intersect takes the ray into local space, where the box is axis-aligned,
 * narrows one range of ray parameters axis by axis, then turns the entered face into a world
 * normal. The map is taken from the transform on each call, so a moved object needs no update.
 */
#include "engine/render/BoxCollider.h"

#include <cmath>
#include <limits>

#include "engine/render/Affine.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

float BoxCollider::Intersect(const Ray& ray, Vector3& normal) const {
    const Affine world = Affine::Of(*transform());
    Affine local;
    if (!world.Inverse(local)) return -1.0f;
    // In local space the ray's parameter stays the world distance: the direction is mapped, not normalised.
    const Vector3 o = local.Point(ray.origin) - m_Center;
    const Vector3 d = local.Direction(ray.direction);
    const Vector3 h = m_Size * 0.5f;
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::infinity();
    int axisHit = -1;
    float sign = 1.0f;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces would divide by almost zero. It either misses outright
        // or is not limited by this axis.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return -1.0f;
            continue;
        }
        // With half size 0.5, a ray from -2 along +1 gets 1.5 and 2.5 and enters the low face,
        // sign -1. From 2 along -1 it gets 2.5 and 1.5, so they are swapped and the sign is +1.
        float t0 = (-hs[i] - os[i]) / ds[i];
        float t1 = (hs[i] - os[i]) / ds[i];
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        if (t0 > tMin) {
            tMin = t0;
            axisHit = i;
            sign = s;
        }
        if (t1 < tMax) tMax = t1;
        // tMin starts at 0, so a box wholly behind the origin ends here with a negative tMax.
        if (tMin > tMax) return -1.0f;
    }
    Vector3 n;
    if (axisHit == 0) n = {sign, 0.0f, 0.0f};
    if (axisHit == 1) n = {0.0f, sign, 0.0f};
    if (axisHit == 2) n = {0.0f, 0.0f, sign};
    // Normals map with the inverse transpose: the rows of the local map.
    const Vector3 wn{local.axisX.x * n.x + local.axisX.y * n.y + local.axisX.z * n.z,
                     local.axisY.x * n.x + local.axisY.y * n.y + local.axisY.z * n.z,
                     local.axisZ.x * n.x + local.axisZ.y * n.y + local.axisZ.z * n.z};
    // No axis is recorded when the ray starts inside; the normal then faces back along the ray.
    normal = axisHit < 0 ? -ray.direction : wn.Normalized();
    return tMin;
}

}  // namespace Engine

namespace Engine {

void BoxCollider::Read(const boost::json::object& in) {
    m_Center = JsonFields::GetVector3(in, "center", m_Center);
    m_Size = JsonFields::GetVector3(in, "size", m_Size);
}

void BoxCollider::Write(boost::json::object& out) const {
    out["center"] = JsonFields::FromVector3(m_Center);
    out["size"] = JsonFields::FromVector3(m_Size);
}

}  // namespace Engine
