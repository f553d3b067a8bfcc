#pragma once
// The choices of a bot: one answer for every question the server puts to a player, made from what
// the bot knows (BotView). GameBot reads the messages and writes the requests; a mind only
// chooses. RandomMind tries every legal answer; CarefulMind plays as a person would.
#include "server/sim/BotView.h"

#include "core/CardCode.h"
#include "core/JailSolution.h"
#include "core/UserAction.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace VelmorServer {

// The answer to a purchase offer: the levels to buy (none: decline); `answer` false leaves the
// offer unanswered, as a player who looks away does, so the server's timeout declines it.
struct BuyChoice {
    std::vector<std::int32_t> levels;
    bool answer = true;
};

// Bids on an auction: this many raises, one taken back, then confirm or give up.
struct BidChoice {
    int raises = 0;
    bool lower = false;
    bool giveUp = false;
};

class BotMind {
public:
    virtual ~BotMind() = default;

    // On the desert island: the way out (`card`: a card can be used; `cost`: the price in money).
    virtual Velmor::JailSolution Escape(const BotView& view, bool card, std::int64_t cost) = 0;
    // The world tour's destination: a tile index (never the world-tour tile itself).
    virtual int TourTarget(const BotView& view) = 0;
    // The land to auction, one of `free` (never empty).
    virtual int AuctionPick(const BotView& view, const std::vector<int>& free) = 0;
    // A purchase or upgrade offer of a land tile; `standing` is 1 where a level stands.
    virtual BuyChoice Buy(const BotView& view, int tile, const std::vector<std::int32_t>& standing) = 0;
    virtual bool BuyResort(const BotView& view, int tile) = 0;
    // Short of money for a payment: sell (only when `canSell`) rather than go bankrupt.
    virtual bool Sell(const BotView& view, bool canSell) = 0;
    virtual bool UseTollCard(const BotView& view) = 0;
    virtual bool TakeOver(const BotView& view, int tile, std::int64_t price) = 0;
    // A drawn card: OK keeps an active one, UsePassiveCard plays a passive one, Cancel drops it.
    virtual Velmor::UserAction KeepCard(const BotView& view, Velmor::CardCode card, bool active) = 0;
    // The tile to host the olympics on, none to decline.
    virtual std::optional<int> OlympicHost(const BotView& view) = 0;
    virtual BidChoice Bid(const BotView& view, int tile, std::int64_t opening, std::int64_t call) = 0;
};

}  // namespace VelmorServer
