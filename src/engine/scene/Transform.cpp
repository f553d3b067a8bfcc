/*
 * Derives world placement from local values by climbing the parent chain, and edits the hierarchy.
 * No world value is cached: position, rotation and lossyScale recurse to the root on each call, so
 * a change to a parent shows at once in its descendants. The world setters convert into the
 * parent's space and store only local values. The tree itself lives in the game objects, whose
 * lists own their entries through unique_ptr, so reordering and reparenting move that ownership
 * through SceneAccess.
 */
#include "engine/scene/Transform.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneInternal.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p != nullptr ? p->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) t = t->parent();
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->childObjects().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject()->childObjects();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)]->transform();
}

std::vector<Transform*> Transform::children() const {
    std::vector<Transform*> out;
    for (const auto& c : gameObject()->childObjects()) out.push_back(c->transform());
    return out;
}

// Takes one path segment per pass and matches it against direct children by exact name.
// "Contents/Btn_Exit" first looks for "Contents" and leaves "Btn_Exit" for the second pass. Among
// siblings of the same name the first one is followed, with no return to the others if the rest of
// the path fails there.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;  // tolerate "a//b" and a trailing '/'
        const Transform* next = nullptr;
        for (const auto& c : at->gameObject()->childObjects()) {
            if (c->name() == part) {
                next = c->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    // An empty path, or one made only of slashes, never leaves the start and gives null, not this
    // transform.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = SceneAccess::Container(gameObject());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SceneAccess::Container(gameObject());
    int from = GetSiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // The pointer is moved out before the erase, which would otherwise destroy the object. The
    // target index counts positions after removal: in A B C D, moving A to 2 gives B C A D.
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SceneAccess::Container(gameObject()).size()) - 1); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    // Setting the same parent again changes nothing, not even the sibling order.
    if (newParent == parent()) return;
    // IsChildOf also accepts the transform itself, so self-parenting is refused here too. A cycle
    // would make every walk up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(this)) {
        Log::Error("SetParent: \"" + self->name() + "\" cannot become a child of its own descendant \"" +
                   newParent->gameObject()->name() + "\"");
        return;
    }
    // World values are computed through the old parent, so they must be read before the detach.
    // The scene is read here as well, because an object placed under a parent has its own scene
    // field cleared.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = self->scene();

    // From here until the push_back below, this local pointer is the object's only owner.
    std::unique_ptr<GameObject> owned = SceneAccess::Detach(self);
    if (newParent != nullptr) {
        GameObject* p = newParent->gameObject();
        SceneAccess::ParentOf(self) = p;
        SceneAccess::SceneOf(self) = nullptr;
        SceneAccess::ChildrenOf(p).push_back(std::move(owned));
    } else {
        SceneAccess::ParentOf(self) = nullptr;
        SceneAccess::SceneOf(self) = scene;
        SceneAccess::RootsOf(scene).push_back(std::move(owned));
    }
    // The new parent link must already be set, since both setters convert through it. Scale is
    // divided per axis: a world scale of 2 under a parent scale of 4 becomes 0.5 locally. Where
    // the parent's axis is 0, the world value is stored undivided.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    SceneAccess::RefreshActive(self);
}

// Applies scale, rotation and translation in that order, then lets the parent do the same. With
// scale 2, no rotation and position x = 5, a root maps x = 1 to 7.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 v = m_LocalRotation * Vector3::Scale(m_LocalScale, p) + m_LocalPosition;
    const Transform* par = parent();
    return par != nullptr ? par->TransformPoint(v) : v;
}

// Undoes TransformPoint from the outside in: the ancestors first, then translation, rotation and
// scale, so 7 becomes (7 - 5) / 2 = 1. An axis scaled by 0 cannot be inverted and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 w) const {
    const Transform* par = parent();
    Vector3 v = par != nullptr ? par->InverseTransformPoint(w) : w;
    v = m_LocalRotation.Inverse() * (v - m_LocalPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, m_LocalScale.x), safeDiv(v.y, m_LocalScale.y), safeDiv(v.z, m_LocalScale.z)};
}

Vector3 Transform::TransformDirection(Vector3 d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

Vector3 Transform::position() const {
    const Transform* par = parent();
    return par != nullptr ? par->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    m_LocalPosition = par != nullptr ? par->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    const Transform* par = parent();
    return par != nullptr ? par->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* par = parent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up over repeated turns.
    m_LocalRotation = (par != nullptr ? par->rotation().Inverse() * q : q).Normalized();
}

Vector3 Transform::lossyScale() const {
    const Transform* par = parent();
    return par != nullptr ? Vector3::Scale(par->lossyScale(), m_LocalScale) : m_LocalScale;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target != nullptr) LookAt(target->position(), worldUp);
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is the same in world units whatever
    // the object's scale.
    if (worldSpace)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    Quaternion r = Quaternion::FromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace)
        SetRotation(r * rotation());
    else
        m_LocalRotation = (m_LocalRotation * r).Normalized();
}

}  // namespace Engine
