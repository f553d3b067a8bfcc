/*
 * Looks up a string-table key and writes its text on the label of the same object, filling in the
 * argument when there is one.
 */
#include "ui/screens/common/LocalizedLabel.h"

#include "data/TableManager.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/common/IngamePanel.h"

namespace Velmor {

void LocalizedLabel::Apply() {
    auto* label = gameObject()->GetComponent<Engine::UILabel>();
    if (label == nullptr || key.empty()) return;
    const auto& strings = TableManager::Instance().Strings;
    // An empty table entry counts as missing, so the layout's text stays. Without an argument the
    // text is written unformatted.
    if (const auto it = strings.find(key); it != strings.end() && !it->second.empty())
        label->SetText(arg.empty() ? it->second : IngamePanel::Format(it->second, arg));
}

void LocalizedLabel::Read(const boost::json::object& in) {
    key = Engine::JsonFields::GetString(in, "key", key);
    arg = Engine::JsonFields::GetString(in, "arg", arg);
}

void LocalizedLabel::Write(boost::json::object& out) const {
    out["key"] = key;
    // Left out when empty, so plain keys are saved without an "arg" field.
    if (!arg.empty()) out["arg"] = arg;
}

}  // namespace Velmor
