/*
 * Looks the key up in the TableManager's strings, writes the result to the UILabel on the same
 * object, and carries the key through the layout's JSON.
 */
#include "ui/screens/common/LocalizedLabel.h"

#include "data/TableManager.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace Velmor {

void LocalizedLabel::Apply() {
    auto* label = gameObject()->GetComponent<Engine::UILabel>();
    if (label == nullptr || key.empty()) return;
    const auto& strings = TableManager::Instance().Strings;
    // An entry with empty text counts as missing, so the label is not blanked.
    if (const auto it = strings.find(key); it != strings.end() && !it->second.empty()) label->SetText(it->second);
}

void LocalizedLabel::Read(const boost::json::object& in) { key = Engine::JsonFields::GetString(in, "key", key); }

void LocalizedLabel::Write(boost::json::object& out) const { out["key"] = key; }

}  // namespace Velmor
