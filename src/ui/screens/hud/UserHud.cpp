/*
 * Draws one player's corner panel. OnEnable subscribes, finds the parts and blanks them; Set then
 * ties the panel to a player by storing the identifier in _UID, which the event handlers compare
 * before they react. Money updates count from the number on the label to the new one in a
 * coroutine kept per label. Rank, dice, highlight, status, card and bankruptcy are driven from
 * outside through plain calls. OnDisable drops the subscriptions, so each enable starts afresh.
 */
#include "ui/screens/hud/UserHud.h"

#include <exception>

#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/Info/Player.h"
#include "net/PlayerData.h"
#include "net/EventManager.h"
#include "net/records/BctAcutionEnd.h"
#include "rules/Util.h"
#include "ui/UIEvents.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/IngamePanel.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
// Seat-colour frame and name plate by seat.
constexpr const char* FRAMES[4] = {"ui_chara_no_frame_1_R", "ui_chara_no_frame_1_B", "ui_chara_no_frame_1_G",
                                   "ui_chara_no_frame_1_Y"};
constexpr const char* PLATES[4] = {"ui_name_frame_R", "ui_name_frame_B", "ui_name_frame_G", "ui_name_frame_Y"};

// Reads the amount back from the label, which is the only place the displayed value is kept.
// Commas are dropped, so "12,500" gives 12500. Empty text, text that does not start as a number
// and a number too large for stoll all give 0.
std::int64_t Shown(const Engine::UILabel* label) {
    if (label == nullptr) return 0;
    std::string digits;
    for (char c : label->text())
        if (c != ',') digits += c;
    try {
        return digits.empty() ? 0 : std::stoll(digits);
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

// An exception stops the lookup at that point and is logged; the parts after it keep their earlier
// value, null the first time. That is why the methods below test a part before they use it
// directly.
void UserHud::FindParts() {
    try {
        la_NickName = ScreenUtil::Find<Engine::UILabel>(this, "Contents/label_name");
        sp_Char = ScreenUtil::Find<Engine::UISprite>(this, "Contents/Char/sprite_char");
        la_Money = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Label_money");
        la_Assets = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Label_assets");
        sp_Rank = ScreenUtil::Find<Engine::UISprite>(this, "Contents/sprite_rank");
        ColorObj = ScreenUtil::Find<Engine::UISprite>(this, "Contents/sprite_color");
        NameBack = ScreenUtil::Find<Engine::UISprite>(this, "Contents/sprite_nameback");
        BankruptObj = ScreenUtil::FindObject(this, "Contents/sprite_bankrupt");
        TurnHighlightObj = ScreenUtil::FindObject(this, "Contents/sprite_highlight");
        anim = ScreenUtil::Find<Engine::Animation>(this, "Contents");
        OrderDice[0] = ScreenUtil::Find<Engine::UISprite>(this, "Contents/order_dice/1");
        OrderDice[1] = ScreenUtil::Find<Engine::UISprite>(this, "Contents/order_dice/2");
        LabelStatus = ScreenUtil::Find<Engine::UILabel>(this, "Contents/sprite_highlight/Label_turn_message");
        CardObj = ScreenUtil::Find<Engine::UISprite>(this, "Contents/Card");
        AuctionWinObj = ScreenUtil::Find<Engine::UISprite>(this, "Contents/Char/auction_win");
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("UserHud: ") + e.what());
    }
}

void UserHud::OnEnable() {
    if (UINotiManager* noti = UINotiManager::Instance()) {
        m_Subscriptions += noti->Subscribe(this, &UserHud::ReceiveInfo);
        m_Subscriptions += noti->Subscribe(this, &UserHud::ReceivePriorityFunc);
    }
    m_Subscriptions += EventManager::Instance().Subscribe(this, &UserHud::AuctionCompleteFunc);
    // Has to come before the resets below, which work on the parts it finds.
    FindParts();
    // The parent of the dice is switched on for good and the two dice are hidden one by one, so
    // SetOrderDice needs to switch only the dice themselves.
    IngamePanel::SetActive(ScreenUtil::FindObject(this, "Contents/order_dice"), true);
    SetOrderDice(false);
    if (CardObj != nullptr) CardObj->gameObject()->SetActive(false);
    if (AuctionWinObj != nullptr) AuctionWinObj->gameObject()->SetActive(false);
    IngamePanel::SetActive(TurnHighlightObj, false);
    IngamePanel::SetText(la_Money, "0");
    IngamePanel::SetText(la_Assets, "0");
    PlayAnimation();
}

// Balances OnEnable: without it a panel switched off and on again would be subscribed twice and
// handle each event twice.
void UserHud::OnDisable() { m_Subscriptions.Clear(); }

// May be called again for another player when the final order reseats the panels, so it cannot
// assume that the parts are still blank.
void UserHud::Set(const PlayerData& player) {
    _UID = player.ID;
    IngamePanel::SetText(la_NickName, player.Nickname);
    const auto& chars = TableManager::Instance().CharacterInfos();
    const auto info = chars.find(player.CharID);
    // A negative position falls back to colour 0, which keeps the cast within the enum's lower
    // end.
    const std::string colour = EnumName(static_cast<PlayerColor>(player.Position >= 0 ? player.Position : 0));
    // The key joins prefab and seat colour, so the portrait is rebuilt only when one of them
    // changes; a repeated Set for the same player keeps the existing model. A character missing
    // from the table leaves the portrait as it was.
    if (info != chars.end() && info->second.Prefab + "_" + colour != m_PortraitKey) {
        IngamePanel::SetSprite(sp_Char, info->second.Sprite);
        // The flat picture gets its name but is not drawn, since the 3D portrait placed below
        // takes its place.
        if (sp_Char != nullptr) sp_Char->SetEnabled(false);
        if (Engine::GameObject* old = m_Portrait.Get()) Engine::Destroy(old);
        m_PortraitKey = info->second.Prefab + "_" + colour;
        m_Portrait = IngamePanel::PlacePortrait(info->second.Prefab, colour,
                                                ScreenUtil::FindObject(this, "Contents/Char/char_3d"), -50, 70.0f);
    }
    // Positions count from 0 and the sprite names from 1: position 0 shows "ui_chara_no1". SetRank
    // later writes to the same sprite.
    IngamePanel::SetSprite(sp_Rank, "ui_chara_no" + std::to_string(player.Position + 1));
    // The money the record knows (the room's buy-in at first, the last player update later): the
    // first update may come only after a whole turn, and a panel seated anew holds another player.
    if (player.Marble >= 0) {
        IngamePanel::SetText(la_Money, Common::Util::ConvertDollar(player.Marble));
        // A negative total counts as unknown and the cash is shown instead: cash 5000 with total
        // -1 puts 5000 on both labels.
        IngamePanel::SetText(la_Assets, Common::Util::ConvertDollar(player.Total >= 0 ? player.Total : player.Marble));
    }
    // FRAMES and PLATES have four entries, so a position outside 0 to 3 keeps the present frame
    // and plate.
    if (player.Position >= 0 && player.Position < 4) {
        IngamePanel::SetSprite(ColorObj, FRAMES[player.Position]);
        IngamePanel::SetSprite(NameBack, PLATES[player.Position]);
    }
}

void UserHud::ReceiveInfo(const UIEvent::ReceivePlayerInfo& note) {
    // Before Set the identifier is empty, and the first test keeps such a panel from accepting an
    // update that has an empty id.
    if (_UID.empty() || note.Info.id != _UID) return;
    DataUpdate(la_Money, note.Info.marble);
    DataUpdate(la_Assets, note.Info.Total);
}

void UserHud::ReceivePriorityFunc(const UIEvent::ReceivePriority& note) {
    if (_UID.empty() || note.UID != _UID) return;
    // The index goes into the sprite name unchanged, while SetRank adds one to its rank.
    IngamePanel::SetSprite(sp_Rank, "ui_chara_no" + std::to_string(note.index));
}

// The count starts from what the label shows now, so an update arriving in the middle of a count
// carries on from there instead of jumping back. The old routine is stopped first, or two would
// write to the same label in turn. An equal value or an inactive panel is written at once, without
// a coroutine.
void UserHud::DataUpdate(Engine::UILabel* label, std::int64_t n) {
    if (label == nullptr) return;
    const std::int64_t v = Shown(label);
    m_Counting[label].Stop();
    if (v == n || !isActiveAndEnabled()) {
        label->SetText(Common::Util::ConvertDollar(n));
        return;
    }
    m_Counting[label] = StartCoroutine(MarbleUpdateAnim(v, n, label));
}

Engine::Routine UserHud::MarbleUpdateAnim(std::int64_t from, std::int64_t to, Engine::UILabel* label) {
    // The division truncates, so a difference smaller than div gives step 0 and the loop ends at
    // once. Were div 10, going from 0 to 1005 would give step 100: the label shows 100, 200 and so
    // on to 1000, then 1100 passes the target and the loop ends.
    const auto step = static_cast<std::int64_t>(static_cast<float>(to - from) / div);
    std::int64_t v = from;
    while (true) {
        v += step;
        // The comparison follows the direction of the change, so falling amounts, with a negative
        // step, work the same way.
        const bool before = to > from ? v < to : v > to;
        if (step == 0 || !before) break;
        label->SetText(Common::Util::ConvertDollar(v));
        co_await Engine::WaitForSeconds(STEP_SECONDS);
    }
    // Writes the exact target, which makes up for what truncation and float rounding lost on the
    // way.
    label->SetText(Common::Util::ConvertDollar(to));
}

// Ranks count from 0, so rank 0 shows "ui_chara_no1". A negative rank hides the sprite, which
// Bankrupt uses.
void UserHud::SetRank(int rank) {
    if (sp_Rank == nullptr) return;
    sp_Rank->gameObject()->SetActive(rank >= 0);
    if (rank >= 0) sp_Rank->SetSpriteName("ui_chara_no" + std::to_string(rank + 1));
}

void UserHud::SetOrderDice(bool shown, const std::optional<std::vector<std::int32_t>>& dice) {
    for (int i = 0; i < 2; ++i) {
        if (OrderDice[i] == nullptr) continue;
        OrderDice[i]->gameObject()->SetActive(shown);
        // Without dice values, or with fewer than two, the die is still shown but keeps its
        // previous picture. A value of 5 selects "dice_img_5".
        if (shown && dice && static_cast<std::size_t>(i) < dice->size())
            OrderDice[i]->SetSpriteName("dice_img_" + std::to_string((*dice)[static_cast<std::size_t>(i)]));
    }
}

void UserHud::TurnHighlightChange(bool on) {
    IngamePanel::SetActive(TurnHighlightObj, on);
    // The text is cleared whether the highlight goes on or off, so a message from an earlier turn
    // does not come back with it.
    SetStatusText("");
}

void UserHud::SetStatusText(const std::string& text) {
    // The label is a child of the highlight object. Only the transparency changes here, which
    // leaves switching that object on and off to TurnHighlightChange.
    IngamePanel::SetText(LabelStatus, text);
    // The pill is drawn only with a text in it: an empty one says nothing.
    if (auto* pill = TurnHighlightObj != nullptr ? TurnHighlightObj->GetComponent<Engine::UISprite>() : nullptr)
        pill->SetAlpha(text.empty() ? 0.0f : 1.0f);
    Engine::Log::Info("SetStatusText: " + _UID + ", " + text);
}

// The panel itself stays active, so Panel_IngameUI still finds it by its identifier.
void UserHud::Bankrupt() {
    IngamePanel::SetActive(BankruptObj, true);
    IngamePanel::SetText(la_Money, "0");
    IngamePanel::SetText(la_Assets, "0");
    TurnHighlightChange(false);
    SetRank(-1);
}

void UserHud::ChangeCard(CardCode code) {
    if (CardObj == nullptr) return;
    if (code == CardCode::EMPTY) {
        CardObj->gameObject()->SetActive(false);
        return;
    }
    const auto& cards = TableManager::Instance().CardInfos();
    // The table is keyed by the enum's name, while the picture name uses the row's own ID. A code
    // without a row logs a warning and leaves the card display as it was.
    const auto card = cards.find(EnumName(code));
    if (card == cards.end()) {
        Engine::Log::Warning("UserHud: no card " + EnumName(code));
        return;
    }
    CardObj->SetSpriteName("card_s_" + card->second.ID());
    CardObj->gameObject()->SetActive(true);
}

void UserHud::PlayAnimation() {
    if (anim != nullptr) anim->Play();
}

void UserHud::AuctionCompleteFunc(const BctAcutionEnd& e) {
    // The null test belongs here because AuctionMark uses the pointer before its first wait.
    if (!_UID.empty() && e.Owner == _UID && AuctionWinObj != nullptr) StartCoroutine(AuctionMark());
}

Engine::Routine UserHud::AuctionMark() {
    AuctionWinObj->gameObject()->SetActive(true);
    co_await Engine::WaitForSeconds(AUCTION_MARK_SECONDS);
    // Tested again because FindParts may have replaced the pointer during the wait.
    if (AuctionWinObj != nullptr) AuctionWinObj->gameObject()->SetActive(false);
}

void UserHud::Read(const boost::json::object& in) {
    // The present value is the default, so data without this field leaves the corner unchanged.
    // Panel_IngameUI publishes this number as the seated player's board corner.
    ObjectPosition = Engine::JsonFields::GetInt(in, "ObjectPosition", ObjectPosition);
}

void UserHud::Write(boost::json::object& out) const { out["ObjectPosition"] = ObjectPosition; }

}  // namespace Velmor
