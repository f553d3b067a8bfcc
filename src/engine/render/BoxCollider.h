#pragma once
// A box that ray casts can hit, in the object's local space (centre and size), on the object's
// layer. The board's tiles carry one on the layer "Tiles".
#include <boost/json/object.hpp>

#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

class BoxCollider : public Component {
public:
    Vector3 center() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    Vector3 size() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }

    // Distance along the ray to where it enters the box (0 when it starts inside), or a negative
    // value when it misses. `normal` gets the world normal of the face hit.
    float Intersect(const Ray& ray, Vector3& normal) const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    Vector3 m_Center;
    Vector3 m_Size{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
