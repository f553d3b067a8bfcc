#pragma once
// A drop-down: a click opens a list of its items below it (in front of the panels, under the
// common popup); a click on an item makes it the value, writes it into the label (a child path,
// "Label" by default) and closes the list; a touch anywhere else closes it too.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UICallbackList.h"
#include "engine/ui/UIEventReceiver.h"

#include <boost/json/object.hpp>

namespace Engine {

class UIPopupList : public Component, public UIEventReceiver {
public:
    static constexpr float LIST_Z = -900.0f;

    UICallbackList onChange;
    std::vector<std::string> items;

    const std::string& value() const { return m_Value; }
    // Sets the value and the label; calls onChange when it changes.
    void SetValue(const std::string& value);
    const std::string& label() const { return m_Label; }
    void SetLabel(std::string path) { m_Label = std::move(path); }
    int itemHeight() const { return m_ItemHeight; }
    void SetItemHeight(int height) { m_ItemHeight = height > 4 ? height : 4; }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 1 ? size : 1; }

    bool isOpen() const { return m_List.Get() != nullptr; }
    void Open();
    void Close();
    // The open list's item buttons ("Item0", "Item1", …), for automation.
    GameObject* List() const { return m_List.Get(); }

    void OnUIClick() override;
    void OnUISelect(bool selected) override;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override;
    void OnDisable() override { Close(); }
    void OnDestroy() override { Close(); }

private:
    std::string m_Value;
    std::string m_Label = "Label";
    int m_ItemHeight = 40;
    int m_FontSize = 24;
    Color m_ListColor{0.12f, 0.14f, 0.2f, 0.95f};
    Color m_TextColor = Color::white();
    Ref<GameObject> m_List;
};

}  // namespace Engine
