#pragma once
// The auction panel ("Panel_Auction"), seen by every player while a tile is auctioned: the tile,
// the minimum bid, the local player's bid, buttons to raise or lower it by one step, to give up
// and to confirm, the server's count-down, and the highest bid with the next minimum as every
// bidder's answer (the local player's and the others') moves them. The client never computes a
// bid as money for the server: it asks for one step up or down and shows the step count the
// server answers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/ListenerBus.h"
#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class AckAuction;
class BctAuctionTime;
class BctAcutionEnd;

class Panel_AuctionUI : public IngamePanel {
public:
    void Init(std::shared_ptr<UIData> data) override;

    void ACK_Auction(const AckAuction& e);
    void AuctionTime(const BctAuctionTime& e);
    void BCT_AuctionEnd(const BctAcutionEnd& e);

    void BTN_CB_MyBidPlus();
    void BTN_CB_MyBidMinus();
    void BTN_CB_GiveUp();
    void BTN_CB_OK();
    void SetHighestBid(std::int64_t amount);
    // The bid after `calls` raises, saturated at the 64-bit limits (the prices are the server's).
    std::int64_t BidAt(std::int64_t calls) const;
    // The most raises any bidder holds now, 0 while nobody bids.
    std::int32_t LeadingCount() const;

    std::int64_t OpeningBid = 0;
    std::int64_t CallBid = 0;
    std::int32_t CallCount = 0;
    // Each bidder's raises as the server last answered them (a give-up holds none).
    std::map<std::string, std::int32_t> Bids;

    Engine::UILabel* la_count = nullptr;
    Engine::UILabel* la_land = nullptr;
    Engine::UISprite* sp_land = nullptr;
    Engine::UILabel* la_minBid = nullptr;
    Engine::UILabel* la_myBid = nullptr;
    Engine::UIButton* btn_up = nullptr;
    Engine::UIButton* btn_down = nullptr;
    Engine::UIButton* btn_giveUp = nullptr;
    Engine::UILabel* la_up = nullptr;
    Engine::UILabel* la_down = nullptr;
    Engine::UILabel* la_highest = nullptr;
    Engine::UIButton* btn_ok = nullptr;

protected:
    void Awake() override;

private:
    void Bidding(bool on);
    void ShowLead();
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
