#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy seen
// from the transform side. Euler angles are degrees (Z, then X, then Y).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {

class Transform final : public Component {
public:
    Transform* parent() const;
    // Moves the object under `parent` (null: a root of its scene). With `worldPositionStays` the
    // world position, rotation and scale are kept; otherwise the local ones. Refuses to make an
    // object its own ancestor (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;  // null when out of range
    std::vector<Transform*> children() const;
    // The descendant at a child path such as "Contents/Btn_Exit" (inactive ones included).
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position) { m_LocalPosition = position; }
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation) { m_LocalRotation = rotation.Normalized(); }
    Vector3 localEulerAngles() const { return m_LocalRotation.ToEuler(); }
    void SetLocalEulerAngles(Vector3 degrees) { m_LocalRotation = Quaternion::FromEuler(degrees); }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale) { m_LocalScale = scale; }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::FromEuler(degrees)); }
    // World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const;   // rotation only
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Turns the object so its forward points at `worldTarget`.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());
    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);

private:
    Vector3 m_LocalPosition{};
    Quaternion m_LocalRotation{};
    Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
