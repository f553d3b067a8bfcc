/*
 * Holds an on/off state that clicks flip and mirrors it in a child object. OnUIClick applies the
 * group's rule and passes to Set, which changes the state, updates the checkmark and then
 * notifies. Groups are looked up in the scene on each use.
 */
#include "engine/ui/UIToggle.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

void UIToggle::Awake() {
    UIWidget* own = GetComponent<UIWidget>();
    if (own == nullptr) own = gameObject()->AddComponent<UIWidget>();
    own->SetCollider(true);
    ShowCheckmark();
}

void UIToggle::SetCheckmark(std::string path) {
    m_Checkmark = std::move(path);
    ShowCheckmark();
}

void UIToggle::ShowCheckmark() {
    if (m_Checkmark.empty()) return;
    if (GameObject* mark = gameObject()->Find(m_Checkmark)) mark->SetActive(m_Value);
}

std::vector<UIToggle*> UIToggle::GroupMembers(int group) {
    std::vector<UIToggle*> members;
    // Group 0 means ungrouped, so GetActiveToggle(0) gives nullptr.
    if (group == 0) return members;
    for (UIToggle* t : SceneManager::FindObjectsOfType<UIToggle>())
        if (t->group() == group) members.push_back(t);
    return members;
}

UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : GroupMembers(group))
        if (t->value()) return t;
    return nullptr;
}

void UIToggle::Set(bool on) {
    if (on == m_Value) return;
    if (on && m_Group != 0) {
        // The others go off first, so their onChange runs before this toggle's. Set(false) skips
        // this branch, so the recursion stops at one level.
        for (UIToggle* other : GroupMembers(m_Group))
            if (other != this) other->Set(false);
    }
    m_Value = on;
    ShowCheckmark();
    onChange.Invoke();
}

void UIToggle::OnUIClick() {
    if (!isActiveAndEnabled()) return;
    if (m_Value && m_Group != 0 && !m_OptionCanBeNone) return;
    Set(!m_Value);
}

// Fills the fields only; the checkmark is not refreshed and onChange does not fire.
void UIToggle::Read(const boost::json::object& in) {
    m_Value = JsonFields::GetBool(in, "value", m_Value);
    m_Group = JsonFields::GetInt(in, "group", m_Group);
    m_OptionCanBeNone = JsonFields::GetBool(in, "optionCanBeNone", m_OptionCanBeNone);
    m_Checkmark = JsonFields::GetString(in, "checkmark", m_Checkmark);
}

void UIToggle::Write(boost::json::object& out) const {
    out["value"] = m_Value;
    out["group"] = m_Group;
    out["optionCanBeNone"] = m_OptionCanBeNone;
    out["checkmark"] = m_Checkmark;
}

}  // namespace Engine
