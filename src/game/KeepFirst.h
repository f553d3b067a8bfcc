#pragma once
// Lists from a server that can only hold a few entries (the four seats, the board's tiles): the
// first `cap` entries are kept and one line says how many more were dropped, so that a hostile
// list costs neither memory nor a log line per entry.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace Velmor {

inline void LogDropped(std::size_t size, std::size_t cap, std::string_view what) {
    Engine::Log::Warning(std::string(what) + " " + std::to_string(size - cap) + " entries beyond the first " +
                         std::to_string(cap) + " dropped");
}

template <class List>
void KeepFirst(List& list, std::size_t cap, std::string_view what) {
    if (list.size() <= cap) return;
    LogDropped(list.size(), cap, what);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(cap), list.end());
}

// The same for a list that is not ours to cut: a view of its first `cap` entries.
template <class T>
std::span<const T> FirstOf(const std::vector<T>& list, std::size_t cap, std::string_view what) {
    if (list.size() <= cap) return list;
    LogDropped(list.size(), cap, what);
    return std::span<const T>(list.data(), cap);
}

}  // namespace Velmor
