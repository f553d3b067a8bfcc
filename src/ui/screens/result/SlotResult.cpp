/*
 * Turns one Rank into a visible result row. Init finds the widgets and passes the rank from its
 * SlotResultData to SetData, which joins it with the player's data from GameManager and the
 * character table. Name, amount and badge need only the rank; the bankrupt mark and portrait also
 * need the player and a table record.
 */
#include "ui/screens/result/SlotResult.h"

#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/GameManager.h"
#include "net/PlayerData.h"
#include "rules/Util.h"
#include "ui/screens/common/IngamePanel.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/result/SlotResultData.h"

namespace Velmor {

void SlotResult::Init(std::shared_ptr<SlotData> data) {
    RankObj = ScreenUtil::Find<Engine::UISprite>(this, "Sprite_rank");
    Nickname = ScreenUtil::Find<Engine::UILabel>(this, "Label_nickname");
    Marble = ScreenUtil::Find<Engine::UILabel>(this, "Label_money");
    CharObj = ScreenUtil::Find<Engine::UISprite>(this, "Char/sprite_char");
    BankruptObj = ScreenUtil::FindObject(this, "bankrupt");
    if (const auto* row = dynamic_cast<const SlotResultData*>(data.get())) SetData(row->rank);
}

void SlotResult::SetData(const Rank& rank) {
    GameManager* game = GameManager::Instance();
    const PlayerData* player = game != nullptr ? game->GetUserDataReferUID(rank.id) : nullptr;
    // A player GameManager does not know is shown by the raw id instead of a nickname.
    IngamePanel::SetText(Nickname, player != nullptr ? player->Nickname : rank.id);
    IngamePanel::SetText(Marble, Common::Util::ConvertDollar(rank.marble));
    // Ranks count from zero and badge names from one: rank 0 shows "ui_chara_no1".
    IngamePanel::SetSprite(RankObj, "ui_chara_no" + std::to_string(rank.rank + 1));
    if (player == nullptr) return;
    const auto& chars = TableManager::Instance().CharacterInfos();
    const auto info = chars.find(player->CharID);
    if (info == chars.end()) return;
    IngamePanel::SetActive(BankruptObj, player->IsBankrup());
    // The enabled flag doubles as a once-only guard: the sprite is disabled below when the
    // portrait is placed, so a second SetData does not place another model. The bankrupt mark is
    // set before this test and is therefore still updated.
    if (CharObj == nullptr || !CharObj->enabled()) return;
    CharObj->SetSpriteName(info->second.Sprite);
    CharObj->SetEnabled(false);
    // A negative iColor is treated as colour 0, keeping the cast from receiving a negative value.
    const std::string colour = EnumName(static_cast<PlayerColor>(player->iColor >= 0 ? player->iColor : 0));
    IngamePanel::PlacePortrait(info->second.Prefab, colour, ScreenUtil::FindObject(this, "Char/char_3d"), -100, 80.0f);
}

}  // namespace Velmor
