/*
 * Keeps a list of stake texts and the index of the one on display. Clicks and the initial display
 * both go through Select, which wraps the index and writes the label, and CreateRoomUI later reads
 * the stake from that label.
 */
#include "ui/screens/lobby/BuyinDropdown.h"

#include <boost/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"

namespace Velmor {

void BuyinDropdown::Awake() {
    if (auto* button = GetComponent<Engine::UIButton>()) button->onClick.Add([this] { Next(); });
    Select(m_Selected);
}

void BuyinDropdown::Select(int i) {
    if (m_Options.empty()) return;
    const int n = static_cast<int>(m_Options.size());
    // The second modulo handles negatives: with three choices, 3 becomes 0 and -1 becomes 2.
    m_Selected = ((i % n) + n) % n;
    Engine::GameObject* labelObj = gameObject()->Find("Label");
    if (auto* label = labelObj != nullptr ? labelObj->GetComponent<Engine::UILabel>() : nullptr)
        label->SetText(m_Options[static_cast<std::size_t>(m_Selected)]);
}

void BuyinDropdown::Read(const boost::json::object& in) {
    if (const auto* list = in.if_contains("options"); list != nullptr && list->is_array()) {
        m_Options.clear();
        for (const auto& v : list->get_array())
            if (v.is_string()) m_Options.emplace_back(v.get_string());
    }
    // Stored without a range check, because the choices may differ; Select wraps it when Awake
    // shows it.
    if (const auto* sel = in.if_contains("selected"); sel != nullptr && sel->is_int64())
        m_Selected = static_cast<int>(sel->get_int64());
}

void BuyinDropdown::Write(boost::json::object& out) const {
    boost::json::array list;
    for (const auto& o : m_Options) list.emplace_back(o);
    out["options"] = std::move(list);
    out["selected"] = m_Selected;
}

}  // namespace Velmor
