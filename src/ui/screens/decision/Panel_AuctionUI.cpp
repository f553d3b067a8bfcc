/*
 * Runs the bidding panel from server messages. Init takes the opening price and the step from the
 * panel record; the buttons only send requests, and the displayed bids change when ACK_Auction
 * brings a bidder's new raise count. Those counts are kept per bidder in Bids, from which ShowLead
 * derives the highest bid and the next minimum. BCT_AuctionEnd updates the board, hides the panel
 * and reports the end of the action.
 */
#include "ui/screens/decision/Panel_AuctionUI.h"

#include <algorithm>
#include <exception>

#include "core/EAction.h"
#include "core/UserAction.h"
#include "data/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "net/records/AckAuction.h"
#include "net/records/BctAcutionEnd.h"
#include "net/records/BctAuctionTime.h"
#include "rules/Saturating.h"
#include "rules/Util.h"
#include "ui/UIManager.h"
#include "game/GameManager.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_AuctionUI::Awake() {
    UIBase::Awake();
    EventManager& events = EventManager::Instance();
    m_Subscriptions += events.Subscribe(this, &Panel_AuctionUI::ACK_Auction);
    m_Subscriptions += events.Subscribe(this, &Panel_AuctionUI::AuctionTime);
    m_Subscriptions += events.Subscribe(this, &Panel_AuctionUI::BCT_AuctionEnd);
    // A lookup that throws leaves the later widget pointers null; the setters accept that, so the
    // panel still opens and follows the auction.
    try {
        la_count = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Label");
        la_land = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Land/Label_land");
        sp_land = ScreenUtil::Find<Engine::UISprite>(this, "Contents/Land/Sprite_land");
        la_minBid = ScreenUtil::Find<Engine::UILabel>(this, "Contents/min/Label_price_min_bid");
        la_myBid = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Bid/my/Label_price_my_bid");
        la_up = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Bid/Btn_Up/Label");
        la_down = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Bid/Btn_Down/Label");
        la_highest = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Result/my/Label_price_my_bid");
        SetText(la_count, "Count");
        btn_up = ScreenUtil::Bind(this, "Contents/Bid/Btn_Up", [this] { BTN_CB_MyBidPlus(); });
        btn_down = ScreenUtil::Bind(this, "Contents/Bid/Btn_Down", [this] { BTN_CB_MyBidMinus(); });
        btn_giveUp = ScreenUtil::Bind(this, "Contents/Bid/Btn_Giveup", [this] { BTN_CB_GiveUp(); });
        btn_ok = ScreenUtil::Bind(this, "Contents/Result/Btn_Giveup", [this] { BTN_CB_OK(); });
        // A bankrupt player watches.
        if (MyMarble() <= 0) Bidding(false);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_AuctionUI: ") + e.what());
    }
}

void Panel_AuctionUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    const auto* record = dynamic_cast<const UIAuctionPanelData*>(data.get());
    // With no record, or one of another type, the prices and texts stay as they were.
    if (record == nullptr) return;
    if (const ITileInfo* tile = BoardTile(record->TileID())) {
        SetText(la_land, Tr(tile->Desc().Name));
        SetSprite(sp_land, tile->FlagSprite());
    }
    OpeningBid = record->MinPrice();
    CallBid = record->CallPrice();
    // Cleared before ShowLead, so that counts from an earlier auction cannot set the lead of this
    // one.
    Bids.clear();
    ShowLead();
    SetText(la_myBid, "0");
    SetText(la_up, "+" + Common::Util::ConvertDollar(CallBid));
    SetText(la_down, "-" + Common::Util::ConvertDollar(CallBid));
    SetText(la_count, "10");
}

// Opening price plus one step per raise: opening 1000, step 100 and 3 raises give 1300. Product
// and sum each saturate, so extreme prices stop at the limit instead of wrapping.
std::int64_t Panel_AuctionUI::BidAt(std::int64_t calls) const {
    return Common::Saturating::Add(OpeningBid, Common::Saturating::Mul(CallBid, calls));
}

// Starts from 0, so an empty map and a map of bidders who all gave up give the same answer.
std::int32_t Panel_AuctionUI::LeadingCount() const {
    std::int32_t most = 0;
    for (const auto& [bidder, count] : Bids) most = std::max(most, count);
    return most;
}

// The server sells to the most raises at opening + call x raises, so that is the highest bid, and
// one raise more is the least that leads (an equal count loses to whoever reached it first).
void Panel_AuctionUI::ShowLead() {
    // With opening 1000 and step 100, no raises show a highest bid of 0 and a minimum of 1100; a
    // lead of 3 shows 1300 and 1400.
    const std::int32_t lead = LeadingCount();
    SetHighestBid(lead > 0 ? BidAt(lead) : 0);
    // The lead is widened to 64 bits before 1 is added, so the largest 32-bit count does not
    // overflow.
    SetText(la_minBid, Common::Util::ConvertDollar(BidAt(std::int64_t{lead} + 1)));
}

// Covers raise, lower and give up, but not the confirm button, which stays usable for a player who
// watches or has given up.
void Panel_AuctionUI::Bidding(bool on) {
    SetEnabled(btn_up, on);
    SetEnabled(btn_down, on);
    SetEnabled(btn_giveUp, on);
}

void Panel_AuctionUI::ACK_Auction(const AckAuction& e) {
    switch (e.action) {
    case UserAction::UpPrice:
    case UserAction::DownPrice:
        // The answer carries the bidder's total, not a change, so it replaces the stored count and
        // a repeated message does no harm. Every bidder moves the lead; only the local player's
        // answer goes on to touch CallCount and the own-bid label.
        Bids[e.Owner] = e.count;
        ShowLead();
        if (!IsMe(e.Owner)) return;
        CallCount = e.count;
        SetText(la_myBid, Common::Util::ConvertDollar(BidAt(CallCount)));
        return;
    case UserAction::OK:   // a confirmed bid stays in
        Bids[e.Owner] = e.count;
        ShowLead();
        return;
    case UserAction::GiveUp:   // the server drops a bidder who gives up
        // Zero takes the bidder out of the lead without removing the entry: if the holder of 5
        // raises gives up and another holds 3, the lead falls back to 3.
        Bids[e.Owner] = 0;
        ShowLead();
        if (!IsMe(e.Owner)) return;
        CallCount = 0;
        SetText(la_myBid, "0");
        Bidding(false);
        return;
    default:
        return;
    }
}

void Panel_AuctionUI::AuctionTime(const BctAuctionTime& e) {
    SetText(la_count, std::to_string(e.t));
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One("AuctionCount");
}

void Panel_AuctionUI::BCT_AuctionEnd(const BctAcutionEnd& e) {
    // The highlight goes off whether or not somebody won.
    if (GameManager* game = GameManager::Instance())
        if (IMap* map = game->Map()) map->AuctionActive(false, "");
    // The server gives the land to the winner ("owner" empty: nobody won) and sends no purchase:
    // the winner's flag goes up on the bare land.
    if (!e.Owner.empty() && !e.LandID.empty())
        if (ITileInfo* tile = BoardTile(e.LandID)) tile->Build(e.Owner, std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}, {}, false);
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelAuction(true);
    // Sent by each client that receives the message, winner or not, and only after the board and
    // the panel have been brought up to date.
    if (Server* net = Net()) net->NOTI_ACTION_END(EAction::AuctionEnd);
}

void Panel_AuctionUI::BTN_CB_MyBidPlus() {
    ScreenUtil::ClickSound();
    // The next bid must stay below the player's cash: at opening 1000, step 100 and 2 raises it
    // would be 1300, so 1300 in cash sends nothing and 1301 sends the request. CallCount is not
    // touched here; it moves with the server's answer.
    if (BidAt(std::int64_t{CallCount} + 1) >= MyMarble()) return;
    if (Server* net = Net()) net->ReqAuction(UserAction::UpPrice);
}

void Panel_AuctionUI::BTN_CB_MyBidMinus() {
    ScreenUtil::ClickSound();
    // With no raises there is nothing to take back, so the count is never asked to go below zero.
    if (CallCount <= 0) return;
    if (Server* net = Net()) net->ReqAuction(UserAction::DownPrice);
}

void Panel_AuctionUI::BTN_CB_GiveUp() {
    ScreenUtil::ClickSound();
    // The bidding buttons stay enabled until the server's answer arrives in ACK_Auction.
    if (Server* net = Net()) net->ReqAuction(UserAction::GiveUp);
}

void Panel_AuctionUI::BTN_CB_OK() {
    ScreenUtil::ClickSound();
    // Confirming does not close the panel; that happens in BCT_AuctionEnd.
    if (Server* net = Net()) net->ReqAuction(UserAction::OK);
}

void Panel_AuctionUI::SetHighestBid(std::int64_t amount) { SetText(la_highest, Common::Util::ConvertDollar(amount)); }

}  // namespace Velmor
