#pragma once
// A prefab document: a JSON tree of objects
//   {"name": "Panel", "active": true, "layer": 5 | "UI", "position": [x, y, z],
//    "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "TypeName", "enabled": true, ...authored fields}],
//    "children": [ ...the same... ]}
// Every member is optional. Component types come from the ComponentRegistry; an unknown type is
// logged and skipped.
#include <boost/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;

class Prefab {
public:
    Prefab(boost::json::object root, std::string name);

    // Null (and logged) when the text is not a JSON object.
    static std::shared_ptr<Prefab> Parse(std::string_view text, std::string name);
    // The document of a live object tree (local transforms, registered components).
    static std::shared_ptr<Prefab> FromObject(const GameObject* object);

    const std::string& name() const { return m_Name; }
    const boost::json::object& root() const { return m_Root; }
    std::string ToJson() const;

    // Builds the tree under `parent` (or as a root of the active scene). The whole tree is built
    // and every authored field read before any Awake runs, so components can find their siblings.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    boost::json::object m_Root;
    std::string m_Name;
};

}  // namespace Engine
