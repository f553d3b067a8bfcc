#pragma once
// The auction panel ("Panel_Auction"), seen by every player while a tile is auctioned: the tile,
// the minimum bid, the local player's bid, buttons to raise or lower it by one step, to give up
// and to confirm, and the server's count-down. The client never computes a bid as money for the
// server: it asks for one step up or down and shows the step count the server answers.
#include <cstdint>
#include <memory>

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

    std::int64_t OpeningBid = 0;
    std::int64_t CallBid = 0;
    std::int32_t CallCount = 0;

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
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
