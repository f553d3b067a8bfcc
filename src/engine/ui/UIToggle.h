#pragma once
// A toggle: a click turns it on or off. Toggles sharing a group number (other than 0) form a group
// in which turning one on turns the others off; with `optionCanBeNone` false a click on the member
// that is on leaves it on. The child `checkmark` (a path; "" for none) is shown while on.
#include <string>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"
#include "engine/ui/UIEventReceiver.h"

namespace Engine {

class UIToggle : public Component, public UIEventReceiver {
public:
    UICallbackList onChange;

    bool value() const { return m_Value; }
    // Sets the state; in a group, turning on turns the others off. Calls onChange when it changes.
    void Set(bool on);
    int group() const { return m_Group; }
    void SetGroup(int group) { m_Group = group; }
    bool optionCanBeNone() const { return m_OptionCanBeNone; }
    void SetOptionCanBeNone(bool canBeNone) { m_OptionCanBeNone = canBeNone; }
    const std::string& checkmark() const { return m_Checkmark; }
    void SetCheckmark(std::string path);

    // The active, enabled member of a group that is on, or nullptr.
    static UIToggle* GetActiveToggle(int group);
    // Every active member of a group, in hierarchy order.
    static std::vector<UIToggle*> GroupMembers(int group);

    void OnUIClick() override;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;

private:
    void ShowCheckmark();

    bool m_Value = false;
    int m_Group = 0;
    bool m_OptionCanBeNone = false;
    std::string m_Checkmark = "Checkmark";
};

}  // namespace Engine
