#include "engine/resource/ComponentRegistry.h"

#include "engine/anim/BuiltinComponents.h"

#include <map>

namespace Engine {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::map<std::type_index, std::string> nameOf;
};

// The engine's own types are registered on first use; the flag is set first because their
// registration comes back through Add.
Registry& R() {
    static auto* registry = new Registry();
    static bool builtinsDone = false;
    if (!builtinsDone) {
        builtinsDone = true;
        RegisterBuiltinComponents();
    }
    return *registry;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    Registry& r = R();
    r.nameOf[entry.type] = entry.name;
    r.byName[entry.name] = std::move(entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    Registry& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    Registry& r = R();
    auto it = r.nameOf.find(type);
    return it == r.nameOf.end() ? nullptr : Find(it->second);
}

}  // namespace Engine
