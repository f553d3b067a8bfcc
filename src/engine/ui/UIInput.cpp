/*
 * Keeps a UTF-8 value, edits it through one filter and mirrors it in a label. Selection belongs to
 * UIRoot: Update polls it each frame, feeds the frame's text to Type and its keys to Backspace and
 * Submit, then keeps the caret blinking. Each edit ends in ShowValue followed by onChange, so
 * listeners find the label already up to date.
 */
#include "engine/ui/UIInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/TextLayout.h"
#include "engine/resource/JsonFields.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"

namespace Engine {

// UIRoot's raycast considers only widgets with a collider, so without one here the field could
// never be touched or selected.
void UIInput::Awake() {
    UIWidget* own = GetComponent<UIWidget>();
    if (own == nullptr) own = gameObject()->AddComponent<UIWidget>();
    own->SetCollider(true);
}

UILabel* UIInput::Label() const {
    if (!m_Label.empty()) {
        if (GameObject* o = gameObject()->Find(m_Label))
            if (auto* l = o->GetComponent<UILabel>()) return l;
    }
    return GetComponent<UILabel>();
}

bool UIInput::isSelected() const { return UIRoot::selectedObject() == gameObject(); }

// Counts characters, not bytes, by hopping from lead byte to lead byte: a three-byte Hangul
// syllable counts as one.
std::size_t UIInput::CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += TextLayout::CodePointLength(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

void UIInput::Type(const std::string& utf8) {
    std::string next = m_Value;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Capped at the bytes left, so a sequence cut off at the end of the text does not carry
        // the index past it.
        const std::size_t len = std::min(TextLayout::CodePointLength(lead), utf8.size() - i);
        const std::string ch = utf8.substr(i, len);
        i += len;
        if (len == 1 && (lead < 0x20 || lead == 0x7F)) continue;   // control characters
        if (m_NumericOnly && !(len == 1 && lead >= '0' && lead <= '9')) continue;
        // With a limit of 3 and "ab" present, typing "cd" appends c and stops before d.
        if (m_CharacterLimit > 0 && CodePoints(next) >= static_cast<std::size_t>(m_CharacterLimit)) break;
        next += ch;
    }
    if (next == m_Value) return;
    m_Value = std::move(next);
    ShowValue();
    onChange.Invoke();
}

void UIInput::SetValue(const std::string& value) {
    const std::string old = m_Value;
    m_Value.clear();
    // Quietly rebuild through the same filter, then report once.
    UICallbackList saved = std::move(onChange);
    // Type invokes onChange itself; an empty list in its place keeps that call from reaching the
    // listeners.
    onChange = UICallbackList();
    Type(value);
    onChange = std::move(saved);
    // Type returns early when it accepts nothing, so clearing the value needs this refresh.
    ShowValue();
    if (m_Value != old) onChange.Invoke();
}

void UIInput::Backspace() {
    if (m_Value.empty()) return;
    // Continuation bytes have the form 10xxxxxx; stepping back over them finds the lead byte, so
    // the whole character goes at once.
    std::size_t cut = m_Value.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_Value[cut]) & 0xC0) == 0x80) --cut;
    m_Value.erase(cut);
    ShowValue();
    onChange.Invoke();
}

void UIInput::Submit() { onSubmit.Invoke(); }

void UIInput::OnUISelect(bool) { ShowValue(); }

void UIInput::Update() {
    if (!isSelected()) {
        // Deselected with the caret still on the label: one redraw removes it.
        if (m_CaretShown) ShowValue();
        return;
    }
    if (!Input::inputString().empty()) Type(Input::inputString());
    for (KeyCode key : Input::keysDown()) {
        if (key == KeyCode::Backspace) Backspace();
        if (key == KeyCode::Return) Submit();
        if (!isSelected()) break;   // a submit may move the selection
    }
    // On for the first half of each second: shown at 3.2, hidden at 3.7. The label is rewritten
    // only when this flips, not every frame.
    const bool caret = std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    if (caret != m_CaretShown) ShowValue();
}

void UIInput::ShowValue() {
    UILabel* label = Label();
    if (label == nullptr) return;
    const bool selected = isSelected();
    m_CaretShown = selected && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    if (!selected && m_Value.empty()) {
        label->SetText(m_DefaultText);
        return;
    }
    label->SetText(m_CaretShown ? m_Value + CARET : m_Value);
}

void UIInput::Read(const boost::json::object& in) {
    m_Value = JsonFields::GetString(in, "value", m_Value);
    SetCharacterLimit(JsonFields::GetInt(in, "characterLimit", m_CharacterLimit));
    m_NumericOnly = JsonFields::GetBool(in, "numericOnly", m_NumericOnly);
    m_DefaultText = JsonFields::GetString(in, "defaultText", m_DefaultText);
    m_Label = JsonFields::GetString(in, "label", m_Label);
}

void UIInput::Write(boost::json::object& out) const {
    out["value"] = m_Value;
    out["characterLimit"] = m_CharacterLimit;
    out["numericOnly"] = m_NumericOnly;
    out["defaultText"] = m_DefaultText;
    out["label"] = m_Label;
}

}  // namespace Engine
