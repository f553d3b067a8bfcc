#pragma once
// A bot mind that plays as a careful person does: it keeps a cash reserve against the tolls it may
// meet, spends beyond it only for a tile that completes (or leads to) a colour group or the resort
// set, builds where it already owns, takes over towards its sets, sells rather than go bankrupt,
// and sends the olympics and its world tours where they pay.
#include "server/sim/BotMind.h"

namespace VelmorServer {

class CarefulMind : public BotMind {
public:
    Velmor::JailSolution Escape(const BotView& view, bool card, std::int64_t cost) override;
    int TourTarget(const BotView& view) override;
    int AuctionPick(const BotView& view, const std::vector<int>& free) override;
    BuyChoice Buy(const BotView& view, int tile, const std::vector<std::int32_t>& standing) override;
    bool BuyResort(const BotView& view, int tile) override;
    bool Sell(const BotView& view, bool canSell) override;
    bool UseTollCard(const BotView& view) override;
    bool TakeOver(const BotView& view, int tile, std::int64_t price) override;
    Velmor::UserAction KeepCard(const BotView& view, Velmor::CardCode card, bool active) override;
    std::optional<int> OlympicHost(const BotView& view) override;
    BidChoice Bid(const BotView& view, int tile, std::int64_t opening, std::int64_t call) override;

    // The cash kept back for tolls: the worst toll on the board, within a share of the buy-in.
    static std::int64_t Reserve(const BotView& view);
    // What the bot may spend on `tile`: the cash above the reserve, or above half of it for a tile
    // of a set it has begun, or all of it for the tile that completes a set.
    static std::int64_t Budget(const BotView& view, int tile);
};

}  // namespace VelmorServer
