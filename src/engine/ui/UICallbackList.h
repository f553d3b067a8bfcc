#pragma once
// An ordered list of callbacks (a button's click, a toggle's change, a tween's finish). Callbacks
// may take no argument or the one text argument given when they were added. Calling runs a copy
// of the list, so a callback may add or remove callbacks, or destroy the widget, safely.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class UICallbackList {
public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;

    int Add(Callback callback);
    int Add(TextCallback callback, std::string argument);
    void Remove(int id);
    void Clear() { m_Items.clear(); }
    bool Empty() const { return m_Items.empty(); }
    std::size_t Size() const { return m_Items.size(); }
    void Invoke() const;

private:
    struct Item {
        int id = 0;
        Callback callback;
    };
    std::vector<Item> m_Items;
    int m_NextId = 1;
};

}  // namespace Engine
