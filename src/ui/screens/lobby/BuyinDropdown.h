#pragma once
// The stake drop-down of the room-creation panel: each click on its button shows the next of the
// stake choices authored in the resource in its "Label" child. Authored field:
//   "options": ["$100,000", "$500,000", ...]
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/scene/Component.h"

namespace Velmor {

class BuyinDropdown : public Engine::Component {
public:
    const std::vector<std::string>& options() const { return m_Options; }
    int selected() const { return m_Selected; }
    // Shows choice i (wrapped into range); nothing without choices.
    void Select(int i);
    void Next() { Select(m_Selected + 1); }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;

private:
    std::vector<std::string> m_Options;
    int m_Selected = 0;
};

}  // namespace Velmor
