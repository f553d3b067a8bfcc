#pragma once
// A text field. A touch selects it; while selected it takes typed text and keys (backspace
// deletes a character, return submits) and shows a blinking caret. Its label (a child path,
// "Label" by default, or a label on its own object) shows the value, or the default text while
// empty and not selected. Limits: a character count (0: none) and a digits-only option.
#include <string>

#include <boost/json/object.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"
#include "engine/ui/UIEventReceiver.h"

namespace Engine {

class UILabel;

class UIInput : public Component, public UIEventReceiver {
public:
    UICallbackList onSubmit;
    UICallbackList onChange;

    const std::string& value() const { return m_Value; }
    // Sets the value (limited and filtered like typing); calls onChange when it changes.
    void SetValue(const std::string& value);
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit) { m_CharacterLimit = limit > 0 ? limit : 0; }
    bool numericOnly() const { return m_NumericOnly; }
    void SetNumericOnly(bool numeric) { m_NumericOnly = numeric; }
    const std::string& defaultText() const { return m_DefaultText; }
    void SetDefaultText(std::string text) { m_DefaultText = std::move(text); }
    const std::string& label() const { return m_Label; }
    void SetLabel(std::string path) { m_Label = std::move(path); }

    bool isSelected() const;
    // Typing as if from the keyboard (also what the frame does with Input's text).
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    UILabel* Label() const;

    void OnUISelect(bool selected) override;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    static constexpr const char* CARET = "|";

protected:
    void Awake() override;
    void Start() override { ShowValue(); }
    void Update() override;

private:
    void ShowValue();
    static std::size_t CodePoints(const std::string& s);

    std::string m_Value;
    int m_CharacterLimit = 0;
    bool m_NumericOnly = false;
    std::string m_DefaultText;
    std::string m_Label = "Label";
    bool m_CaretShown = false;
};

}  // namespace Engine
