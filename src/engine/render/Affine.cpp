#include "engine/render/Affine.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace Engine {

Affine Affine::Of(const Transform& transform) {
    Affine a;
    a.origin = transform.TransformPoint(Vector3::zero());
    a.axisX = transform.TransformPoint(Vector3::right()) - a.origin;
    a.axisY = transform.TransformPoint(Vector3::up()) - a.origin;
    a.axisZ = transform.TransformPoint(Vector3::forward()) - a.origin;
    return a;
}

bool Affine::Inverse(Affine& out) const {
    // Rows of the inverse of the 3×3 [axisX axisY axisZ] are the cross products over the determinant.
    const Vector3 r0 = Vector3::Cross(axisY, axisZ);
    const Vector3 r1 = Vector3::Cross(axisZ, axisX);
    const Vector3 r2 = Vector3::Cross(axisX, axisY);
    const float det = Vector3::Dot(axisX, r0);
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    // Columns of the inverse.
    out.axisX = Vector3{r0.x, r1.x, r2.x} * inv;
    out.axisY = Vector3{r0.y, r1.y, r2.y} * inv;
    out.axisZ = Vector3{r0.z, r1.z, r2.z} * inv;
    out.origin = Vector3{0.0f, 0.0f, 0.0f} - out.Direction(origin);
    return true;
}

}  // namespace Engine
