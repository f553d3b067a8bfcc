/*
 * Static helpers that the in-game panels build on. The widget setters take pointers that may be
 * null, so a panel whose layout lacks a widget still runs. The lookups go through the game manager
 * on each call and fall back to null or 0 outside a game. The preview builders all end in
 * PlacePreview, which loads a prefab, parents it to an anchor and sets its layer and local
 * transform; portraits and landmarks only work out the path, pose and animation. None of these
 * helpers keeps state of its own.
 */
#include "ui/screens/common/IngamePanel.h"

#include "core/BuildingLevel.h"
#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "assets/ResManager.h"
#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/GameManager.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "net/PlayerData.h"
#include "net/Server.h"

namespace Velmor {

void IngamePanel::SetText(Engine::UILabel* label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

void IngamePanel::SetSprite(Engine::UISprite* sprite, const std::string& name) {
    if (sprite != nullptr) sprite->SetSpriteName(name);
}

void IngamePanel::SetEnabled(Engine::UIButton* button, bool enabled) {
    if (button != nullptr) button->SetIsEnabled(enabled);
}

void IngamePanel::SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// The result can be null even while a panel is open, so callers test it before reading a field, as
// MyMarble and PlaceLandmark do.
PlayerData* IngamePanel::Me() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->GetMyUserData() : nullptr;
}

std::int64_t IngamePanel::MyMarble() {
    const PlayerData* me = Me();
    return me != nullptr ? me->Marble : 0;
}

// Both the game manager and its map may be absent, and each is tested before the next step;
// callers see one null for no game, no board and no such tile.
ITileInfo* IngamePanel::BoardTile(const std::string& tileId) {
    const GameManager* game = GameManager::Instance();
    const IMap* map = game != nullptr ? game->Map() : nullptr;
    return map != nullptr ? map->FindTile(tileId) : nullptr;
}

std::int64_t IngamePanel::BuyIn() {
    const GameManager* game = GameManager::Instance();
    return game != nullptr ? game->BuyIn : 0;
}

// An empty uid is rejected first; otherwise a record without an owner would count as the local
// player whenever MyUID is empty too.
bool IngamePanel::IsMe(const std::string& uid) { return !uid.empty() && uid == GameManager::MyUID(); }

Server* IngamePanel::Net() { return Server::Instance(); }

std::string IngamePanel::Tr(const std::string& key) { return TableManager::Instance().Localize(key); }

Engine::GameObject* IngamePanel::PlacePreview(const std::string& path, Engine::GameObject* anchor, float x, float y,
                                              float z, float rx, float ry, float rz, float scale) {
    // Tested before loading, so a panel without the anchor costs no resource load and logs no
    // missing model.
    if (anchor == nullptr) return nullptr;
    const auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr) {
        Engine::Log::Warning("preview model missing: " + path);
        return nullptr;
    }
    Engine::GameObject* model = prefab->Instantiate(anchor->transform());
    if (model == nullptr) return nullptr;
    // The layer is set on the whole hierarchy because children keep their own layers; setting only
    // the root would leave them on the prefab's.
    model->SetLayerRecursively(Engine::LayerMask::NameToLayer("UI"));
    // Position, angles and scale are local, hence relative to the anchor; a uniform scale keeps
    // the model's proportions.
    model->transform()->SetLocalPosition({x, y, z});
    model->transform()->SetLocalEulerAngles({rx, ry, rz});
    model->transform()->SetLocalScale({scale, scale, scale});
    return model;
}

// The colour appears twice in the path, as folder and as suffix: prefab "Tiki" with colour "Blue"
// loads "Prefabs/Character/Blue/Tiki_Blue". The half turn about y makes the piece face the viewer.
Engine::GameObject* IngamePanel::PlacePortrait(const std::string& prefab, const std::string& colour,
                                               Engine::GameObject* anchor, float z, float scale) {
    Engine::GameObject* model =
        PlacePreview("Prefabs/Character/" + colour + "/" + prefab + "_" + colour, anchor, 0, 0, z, 0, 180, 0, scale);
    if (model == nullptr) return nullptr;
    if (Engine::GameObject* badge = model->Find("Character/Badge")) badge->SetActive(false);
    if (auto* anim = model->GetComponentInChildren<Engine::Animation>()) anim->Play("idle1");
    return model;
}

// Finds the character's row, then the letter's column: "Dodo" with "A" gives 0.8. An unknown
// character, or a known one with another letter, falls out of the loop to 1.
float IngamePanel::LandmarkScale(const std::string& character, const std::string& letter) {
    struct Row {
        const char* character;
        float a, b, c;
    };
    static constexpr Row ROWS[] = {{"Zevoze", 0.55f, 0.6f, 0.6f}, {"Tiki", 0.6f, 0.6f, 0.7f},
                                   {"Boing", 0.55f, 0.6f, 0.7f}, {"Dodo", 0.8f, 0.7f, 0.7f},
                                   {"Nina", 0.6f, 0.6f, 0.7f}};
    for (const Row& row : ROWS) {
        if (character != row.character) continue;
        if (letter == "A") return row.a;
        if (letter == "B") return row.b;
        if (letter == "C") return row.c;
    }
    return 1.0f;
}

Engine::GameObject* IngamePanel::PlaceLandmark(int level, Engine::GameObject* anchor) {
    const PlayerData* me = Me();
    std::string character = me != nullptr ? me->CharID : std::string();
    // The search restarts from the beginning after each erase, so a "001" formed by joining the
    // remaining parts is removed as well; "Tiki001" becomes "Tiki", the form LandmarkScale's rows
    // use.
    for (std::size_t at = character.find("001"); at != std::string::npos; at = character.find("001"))
        character.erase(at, 3);
    const std::string colour = EnumName(static_cast<PlayerColor>(me != nullptr && me->iColor >= 0 ? me->iColor : 0));
    // The level's letter: the name after "LANDMARK_".
    const std::string name = EnumName(static_cast<BuildingLevel>(level));
    // "LANDMARK_" is 9 characters long, so "LANDMARK_B" yields "B". A name of 9 characters or
    // fewer yields an empty letter, for which LandmarkScale answers 1.
    const std::string letter = name.size() > 9 ? name.substr(9) : std::string();
    Engine::GameObject* model = PlacePreview("Prefabs/Landmark_New/Landmark_" + character + "_" + letter + "_" + colour,
                                             anchor, 0, 0, 0, 0, 0, 0, LandmarkScale(character, letter));
    if (model != nullptr)
        if (auto* anim = model->GetComponentInChildren<Engine::Animation>()) anim->Stop(anim->clip);
    return model;
}

std::string IngamePanel::Format(std::string format, const std::string& a0, const std::string& a1) {
    const auto put = [&format](const std::string& mark, const std::string& value) {
        // The search resumes behind the inserted value, so a value that itself contains the mark
        // is not expanded again and the loop ends.
        for (std::size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + value.size()))
            format.replace(at, mark.size(), value);
    };
    put("{0}", a0);
    put("{1}", a1);
    return format;
}

}  // namespace Velmor
