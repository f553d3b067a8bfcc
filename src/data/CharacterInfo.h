#pragma once
// One character of the character table "Table/Char". A member absent from the table leaves its
// field at the default (empty text, 0, or no array).
#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Velmor {

class CharacterInfo {
public:
    struct SkillInfo {
        std::string first;
        std::string second;
    };
    struct ScriptInfo {
        std::string Contents;
    };
    struct LandMarkCountInfo {
        int Level = 0, A = 0, B = 0, C = 0;
    };
    struct AbilityInfo {
        int Level = 0, Escape = 0, Tollfee = 0, Gamble = 0, Card = 0, Build = 0, Accuracy = 0, Takeover = 0;
    };
    struct ExpData {
        int Level = 0;
        int Exp = 0;
    };

    static CharacterInfo FromJson(const boost::json::object& node);

    std::string ID;
    std::string Prefab;
    std::string Name;
    std::string Sprite;
    int Rating = 0;
    std::string Card;
    std::optional<SkillInfo> Skill;
    std::string Skill_Second;
    std::string Desc;
    std::optional<std::vector<ScriptInfo>> Script;
    std::optional<std::vector<LandMarkCountInfo>> LandMarkCount;
    std::optional<std::vector<AbilityInfo>> Ability;
    std::optional<std::vector<ExpData>> Exp;
    std::string Sound;
    int StoreIdx = 0;
};

}  // namespace Velmor
