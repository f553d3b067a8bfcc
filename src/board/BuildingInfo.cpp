/*
 * Plays a model's clips on two children, the building and its shadow or water. Read supplies the
 * child names, Awake turns them into object and animation references, and the Play methods choose
 * the clips by BuildingType. A child or animation that is not there leaves its reference empty,
 * and its clip is skipped.
 */
#include "board/BuildingInfo.h"

#include "engine/anim/Animation.h"
#include "engine/resource/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace Velmor {

void BuildingInfo::Awake() {
    // The names are looked up here only, so a name changed later does not move the references.
    m_BuildingObj = gameObject()->Find(BuildingObjName);
    m_ShadowObj = gameObject()->Find(ShadowObjName);
    // Taken once, set to play once and stopped: the tile decides when they play.
    for (auto [obj, anim] : {std::pair{m_BuildingObj.Get(), &m_BuildingAnim}, std::pair{m_ShadowObj.Get(), &m_ShadowAnim}}) {
        if (obj == nullptr) continue;
        Engine::Animation* a = obj->GetComponent<Engine::Animation>();
        *anim = a;
        if (a != nullptr) a->Stop();
    }
}

void BuildingInfo::Play(Engine::Animation* anim, const char* clip) {
    if (anim != nullptr) anim->Play(clip);
}

void BuildingInfo::PlayBuild() {
    const bool common = BuildingType == eBuildingType::Common;
    Play(buildingAnim(), common ? "Building_Build_ABC" : "Island_Build_ABC");
    Play(shadowAnim(), common ? "BuildingSDW_Build_ABC" : "Water_Build_ABC");
}

void BuildingInfo::PlayRemove() {
    const bool common = BuildingType == eBuildingType::Common;
    Play(buildingAnim(), common ? "Building_Remove_ABC" : "Island_Remove_ABC");
    Play(shadowAnim(), common ? "BuildingSDW_Remove_ABC" : "Water_Remove_ABC");
}

// Common turns the building grey and starts no clip on the shadow; Vacation uses the island's
// removal clip.
void BuildingInfo::PlayBankrupt() {
    const bool common = BuildingType == eBuildingType::Common;
    Play(buildingAnim(), common ? "Building_TurnGrey_ABC" : "Island_Remove_ABC");
}

void BuildingInfo::Read(const boost::json::object& in) {
    // Any text other than "Vacation" counts as Common; Write puts out the same two words. The
    // child names fall back on the values already held.
    BuildingType = Engine::JsonFields::GetString(in, "BuildingType", "Common") == "Vacation" ? eBuildingType::Vacation
                                                                                             : eBuildingType::Common;
    BuildingObjName = Engine::JsonFields::GetString(in, "BuildingObj", BuildingObjName);
    ShadowObjName = Engine::JsonFields::GetString(in, "ShadowObj", ShadowObjName);
}

void BuildingInfo::Write(boost::json::object& out) const {
    out["BuildingType"] = BuildingType == eBuildingType::Vacation ? "Vacation" : "Common";
    out["BuildingObj"] = BuildingObjName;
    out["ShadowObj"] = ShadowObjName;
}

}  // namespace Velmor
