/*
 * Keeps callbacks in the order added, each under a rising id that Remove takes.
 */
#include "engine/ui/UICallbackList.h"

#include <algorithm>

namespace Engine {

int UICallbackList::Add(Callback callback) {
    // Calling an empty std::function throws, so it is refused with 0, which is no valid id as ids
    // start at 1.
    if (!callback) return 0;
    const int id = m_NextId++;
    m_Items.push_back(Item{id, std::move(callback)});
    return id;
}

int UICallbackList::Add(TextCallback callback, std::string argument) {
    // Checked here because the lambda wrapped around it would never count as empty.
    if (!callback) return 0;
    return Add([callback = std::move(callback), argument = std::move(argument)] { callback(argument); });
}

void UICallbackList::Remove(int id) {
    std::erase_if(m_Items, [id](const Item& item) { return item.id == id; });
}

void UICallbackList::Invoke() const {
    // Because of the copy, a callback removed during this call still runs once more.
    const std::vector<Item> copy = m_Items;
    for (const Item& item : copy) item.callback();
}

}  // namespace Engine
