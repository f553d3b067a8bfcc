/*
 * Turns one JSON record of the character table into a CharacterInfo. Plain members go through the
 * TableFields readers, which supply the defaults, and the list members share one template that
 * converts them entry by entry. A record with missing or mistyped members still yields an object.
 */
#include "data/CharacterInfo.h"

#include "data/TableFields.h"

namespace Velmor {
namespace {

template <typename T, typename Read>
std::optional<std::vector<T>> ReadArray(const boost::json::object& node, std::string_view name, Read read) {
    const boost::json::array* array = TableFields::Array(node, name);
    // An absent or non-array member gives none, while `[]` gives an empty vector, so callers can
    // tell the two apart.
    if (!array) return std::nullopt;
    std::vector<T> out;
    for (const auto& item : *array) {
        const boost::json::object* o = item.if_object();
        // An entry that is not an object becomes a default T instead of being skipped, so
        // positions match the JSON: `[{..}, 5, {..}]` gives three elements.
        out.push_back(o ? read(*o) : T{});
    }
    return out;
}

}  // namespace

CharacterInfo CharacterInfo::FromJson(const boost::json::object& node) {
    using namespace TableFields;
    CharacterInfo c;
    c.ID = String(node, "ID");
    c.Prefab = String(node, "Prefab");
    c.Name = String(node, "Name");
    c.Sprite = String(node, "Sprite");
    c.Rating = Int(node, "Rating");
    c.Card = String(node, "Card");
    if (const auto* skill = Object(node, "Skill")) c.Skill = SkillInfo{String(*skill, "first"), String(*skill, "second")};
    c.Skill_Second = String(node, "Skill_Second");
    c.Desc = String(node, "Desc");
    c.Script = ReadArray<ScriptInfo>(node, "Script", [](const auto& o) { return ScriptInfo{String(o, "Contents")}; });
    c.LandMarkCount = ReadArray<LandMarkCountInfo>(node, "LandMarkCount", [](const auto& o) {
        return LandMarkCountInfo{Int(o, "Level"), Int(o, "A"), Int(o, "B"), Int(o, "C")};
    });
    c.Ability = ReadArray<AbilityInfo>(node, "Ability", [](const auto& o) {
        // The reads must follow the declaration order of the struct's fields: all are int, so a
        // swapped pair would still compile.
        return AbilityInfo{Int(o, "Level"), Int(o, "Escape"), Int(o, "Tollfee"),  Int(o, "Gamble"),
                           Int(o, "Card"),  Int(o, "Build"),  Int(o, "Accuracy"), Int(o, "Takeover")};
    });
    c.Exp = ReadArray<ExpData>(node, "Exp", [](const auto& o) { return ExpData{Int(o, "Level"), Int(o, "Exp")}; });
    c.Sound = String(node, "Sound");
    c.StoreIdx = Int(node, "StoreIdx");
    return c;
}

}  // namespace Velmor
