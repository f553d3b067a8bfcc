/*
 * Converts between JSON documents and trees of game objects. Parse and FromObject each produce a
 * prefab that holds a document; its Instantiate builds a new tree from that document, node by
 * node: transform and layer, then components, then children. Copying a live object runs both
 * directions in turn, writing it to a document and building from that. The component registry
 * links type names to the functions that add, read and write components, so only registered types
 * survive the trip.
 */
#include "engine/resource/Prefab.h"

#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

#include <set>
#include <typeindex>

namespace Engine {

namespace json = boost::json;

namespace {

// Bounds the recursion of Build. The root has depth 0, so nodes at depth 64 are still built but
// their children are not.
constexpr int MAX_DEPTH = 64;

// The layer may be a name or a number; an unknown name or a number outside 0 to MAX_LAYERS - 1
// falls back to layer 0.
int ReadLayer(const json::object& node) {
    auto it = node.find("layer");
    if (it == node.end()) return 0;
    if (it->value().is_string()) {
        int layer = LayerMask::NameToLayer(std::string_view(it->value().get_string()));
        return layer >= 0 ? layer : 0;
    }
    int layer = JsonFields::GetInt(node, "layer", 0);
    return (layer >= 0 && layer < LayerMask::MAX_LAYERS) ? layer : 0;
}

// Fills an object that already exists and has its parent, then recurses for its children. Absent
// transform fields become zero position, zero rotation and unit scale, the same defaults that
// Write leaves out.
void Build(const json::object& node, GameObject* object, const std::string& prefabName, int depth) {
    Transform* t = object->transform();
    t->SetLocalPosition(JsonFields::GetVector3(node, "position", Vector3::zero()));
    t->SetLocalEulerAngles(JsonFields::GetVector3(node, "rotation", Vector3::zero()));
    t->SetLocalScale(JsonFields::GetVector3(node, "scale", Vector3::one()));
    object->SetLayer(ReadLayer(node));

    if (const json::array* comps = JsonFields::GetArray(node, "components")) {
        for (const auto& value : *comps) {
            const json::object* c = value.if_object();
            if (c == nullptr) continue;
            std::string type = JsonFields::GetString(*c, "type");
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            // An unknown type costs only that component; the rest of the node is still built.
            if (entry == nullptr) {
                Log::Warning("Prefab " + prefabName + ": unknown component type \"" + type + "\" on \"" +
                             object->name() + "\" skipped");
                continue;
            }
            Component* component = entry->add(object);
            if (component == nullptr) continue;
            // `read` is empty for types without Read and Write; these keep their default values.
            if (entry->read) entry->read(component, *c);
            component->SetEnabled(JsonFields::GetBool(*c, "enabled", true));
        }
    }
    if (const json::array* kids = JsonFields::GetArray(node, "children")) {
        if (depth >= MAX_DEPTH) {
            Log::Warning("Prefab " + prefabName + ": tree deeper than " + std::to_string(MAX_DEPTH) + " cut");
            return;
        }
        for (const auto& value : *kids) {
            const json::object* k = value.if_object();
            if (k == nullptr) continue;
            GameObject* child = GameObject::Create(JsonFields::GetString(*k, "name", "GameObject"), object);
            // Sets only the child's own flag; while Instantiate runs, the inactive root above
            // still holds the tree back.
            child->SetActive(JsonFields::GetBool(*k, "active", true));
            Build(*k, child, prefabName, depth + 1);
        }
    }
}

// Stores only what differs from the defaults, which keeps documents short. `warned` is shared by
// the whole recursion, so an unregistered type is reported once per tree rather than once per
// object.
json::object Write(const GameObject* object, std::set<std::string>& warned) {
    json::object node;
    node["name"] = object->name();
    if (!object->activeSelf()) node["active"] = false;
    if (object->layer() != 0) node["layer"] = object->layer();
    const Transform* t = object->transform();
    if (t->localPosition() != Vector3::zero()) node["position"] = JsonFields::FromVector3(t->localPosition());
    // Compared as a quaternion but stored as Euler angles, the form Build reads back.
    if (!(t->localRotation() == Quaternion::identity())) node["rotation"] = JsonFields::FromVector3(t->localEulerAngles());
    if (t->localScale() != Vector3::one()) node["scale"] = JsonFields::FromVector3(t->localScale());
    json::array comps;
    for (const Component* c : object->GetAllComponents()) {
        // Dereferencing makes typeid give the concrete component type, which is the key it was
        // registered under.
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(std::type_index(typeid(*c)));
        if (entry == nullptr) {
            std::string type = typeid(*c).name();
            if (warned.insert(type).second)
                Log::Warning("Prefab: component " + type + " on \"" + object->name() + "\" is not registered; not copied");
            continue;
        }
        json::object cj;
        cj["type"] = entry->name;
        if (!c->enabled()) cj["enabled"] = false;
        // The component's fields go into the same object as "type" and "enabled", so a component
        // must not use those two keys for its own fields.
        if (entry->write) entry->write(c, cj);
        comps.emplace_back(std::move(cj));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    json::array kids;
    for (const auto& child : object->childObjects()) kids.emplace_back(Write(child.get(), warned));
    if (!kids.empty()) node["children"] = std::move(kids);
    return node;
}

}  // namespace

Prefab::Prefab(json::object root, std::string name) : m_Root(std::move(root)), m_Name(std::move(name)) {}

// Returns null, after logging, both for malformed JSON and for a valid document whose top level is
// not an object, so callers must check the result.
std::shared_ptr<Prefab> Prefab::Parse(std::string_view text, std::string name) {
    boost::system::error_code ec;
    json::value v = json::parse(text, ec);
    if (ec) {
        Log::Error("Prefab " + name + ": not valid JSON: " + ec.message());
        return nullptr;
    }
    if (!v.is_object()) {
        Log::Error("Prefab " + name + ": the document is not a JSON object");
        return nullptr;
    }
    return std::make_shared<Prefab>(std::move(v.as_object()), std::move(name));
}

std::shared_ptr<Prefab> Prefab::FromObject(const GameObject* object) {
    if (object == nullptr) return nullptr;
    std::set<std::string> warned;
    return std::make_shared<Prefab>(Write(object, warned), object->name());
}

std::string Prefab::ToJson() const { return json::serialize(m_Root); }

GameObject* Prefab::Instantiate(Transform* parent) const {
    // The name comes from the document first, then from the prefab's own name, then the literal
    // "GameObject".
    GameObject* root = GameObject::Create(JsonFields::GetString(m_Root, "name", m_Name.empty() ? "GameObject" : m_Name), parent);
    // Held inactive while building: no Awake until the whole tree and its fields are in place.
    root->SetActive(false);
    Build(m_Root, root, m_Name, 0);
    // Must stay last: activating the root is what releases the finished tree. A document with
    // "active" false leaves it inactive.
    root->SetActive(JsonFields::GetBool(m_Root, "active", true));
    return root;
}

// The copy carries only what the document can hold: unregistered components are missing from it,
// and registered ones without Write start with default fields. An inactive original gives an
// inactive copy. Null is returned for a null original or one no longer alive.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (original == nullptr || !original->IsAlive()) return nullptr;
    auto doc = Prefab::FromObject(original);
    return doc->Instantiate(parent);
}

}  // namespace Engine
