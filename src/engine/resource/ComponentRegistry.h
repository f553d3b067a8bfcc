#pragma once
// Component types by name, for prefab documents and Instantiate. A type registers with
//   ComponentRegistry::Register<TileInfo>("TileInfo");
// If T has `void Read(const boost::json::object&)` and `void Write(boost::json::object&) const`
// its authored fields go through them; a type without them is recreated with defaults.
// Register from a start-up function (not from a static object in a library: the linker may drop it).
#include "engine/scene/GameObject.h"

#include <boost/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Engine {

template <typename T>
concept AuthoredFields = requires(T& t, const T& ct, const boost::json::object& in, boost::json::object& out) {
    t.Read(in);
    ct.Write(out);
};

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::function<Component*(GameObject*)> add;
        std::function<void(Component*, const boost::json::object&)> read;
        std::function<void(const Component*, boost::json::object&)> write;
    };

    template <typename T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "a registered component is default-constructible");
        Entry e;
        e.name = name;
        e.type = typeid(T);
        e.add = [](GameObject* o) -> Component* { return o->AddComponent<T>(); };
        if constexpr (AuthoredFields<T>) {
            e.read = [](Component* c, const boost::json::object& in) { static_cast<T*>(c)->Read(in); };
            e.write = [](const Component* c, boost::json::object& out) { static_cast<const T*>(c)->Write(out); };
        }
        Add(std::move(e));
    }

    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    template <typename T> static const Entry* Find() { return Find(std::type_index(typeid(T))); }

private:
    static void Add(Entry entry);
};

}  // namespace Engine
