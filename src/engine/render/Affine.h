#pragma once
// An object's placement in the world as one affine map (three axes and an origin), taken from its
// Transform once so meshes and colliders are not transformed through the hierarchy per vertex.
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

struct Affine {
    Vector3 axisX{1.0f, 0.0f, 0.0f};
    Vector3 axisY{0.0f, 1.0f, 0.0f};
    Vector3 axisZ{0.0f, 0.0f, 1.0f};
    Vector3 origin;

    static Affine Of(const Transform& transform);

    Vector3 Point(Vector3 p) const { return origin + axisX * p.x + axisY * p.y + axisZ * p.z; }
    Vector3 Direction(Vector3 d) const { return axisX * d.x + axisY * d.y + axisZ * d.z; }
    // The inverse map; false when the map is degenerate (a zero scale).
    bool Inverse(Affine& out) const;
};

}  // namespace Engine
