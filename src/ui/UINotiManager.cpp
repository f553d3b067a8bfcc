/*
 * Keeps two views of the same listeners in step: delegates lists the wrappers for each record type
 * in call order, and delegateLookup maps a key to its type and to that same shared wrapper. Add
 * and Remove change both, Raise walks one type's list, and Prune clears dead receivers out of
 * both.
 */
#include "ui/UINotiManager.h"

#include <algorithm>
#include <functional>

namespace Velmor {

void UINotiManager::Add(std::type_index type, const Key& key, std::function<void(const UINotification&)> call,
                        std::shared_ptr<bool> alive) {
    // Must come before the key check: a dead listener still holding this key would otherwise make
    // the new one be turned away.
    Prune();
    if (delegateLookup.count(key) != 0) return;
    auto wrapper = std::make_shared<Wrapper>();
    wrapper->call = std::move(call);
    wrapper->alive = std::move(alive);
    // The lookup takes a copy of the pointer before the next line moves it into the list; in the
    // other order the lookup would hold null.
    delegateLookup.emplace(key, std::make_pair(type, wrapper));
    delegates[type].push_back(std::move(wrapper));
}

void UINotiManager::Remove(std::type_index type, const Key& key) {
    auto found = delegateLookup.find(key);
    if (found == delegateLookup.end() || found->second.first != type) return;
    auto list = delegates.find(type);
    if (list != delegates.end()) {
        auto& wrappers = list->second;
        // Matches by pointer, so just this wrapper goes and the others keep their call order.
        wrappers.erase(std::remove(wrappers.begin(), wrappers.end(), found->second.second), wrappers.end());
        if (wrappers.empty()) delegates.erase(list);
    }
    // Comes last because the erase above still reads the wrapper through found.
    delegateLookup.erase(found);
}

void UINotiManager::Prune() {
    for (auto it = delegateLookup.begin(); it != delegateLookup.end();) {
        if (!it->second.second->Dead()) {
            ++it;
            continue;
        }
        auto list = delegates.find(it->second.first);
        if (list != delegates.end()) {
            auto& wrappers = list->second;
            wrappers.erase(std::remove(wrappers.begin(), wrappers.end(), it->second.second), wrappers.end());
            if (wrappers.empty()) delegates.erase(list);
        }
        it = delegateLookup.erase(it);
    }
}

std::size_t UINotiManager::Count(std::type_index type) const {
    auto list = delegates.find(type);
    if (list == delegates.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(list->second.begin(), list->second.end(), [](const WrapperPtr& w) { return !w->Dead(); }));
}

void UINotiManager::Raise(const UINotification& e) {
    auto list = delegates.find(typeid(e));
    if (list == delegates.end()) return;
    // The list as it stands now: listeners added or removed by a listener count from the next raise.
    const std::vector<WrapperPtr> snapshot = list->second;
    for (const WrapperPtr& wrapper : snapshot) {
        // A receiver destroyed meanwhile (even by an earlier listener of this raise) is never called.
        if (wrapper->Dead()) continue;
        wrapper->call(e);
    }
    // Not reached when a listener throws; dead entries then wait for a later Add or completed
    // raise.
    Prune();
}

}  // namespace Velmor
