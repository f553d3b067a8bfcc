#pragma once
// A bot mind that answers every question with a random legal choice, seeded, so that whole games
// of it take every decision kind the rules offer (the simulator's invariants see them all).
#include "server/sim/BotMind.h"

#include <random>

namespace VelmorServer {

class RandomMind : public BotMind {
public:
    explicit RandomMind(std::uint64_t seed) : m_Rng(seed) {}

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

private:
    bool Chance(int percent);
    int Below(int n);   // uniform in [0, n)

    std::mt19937_64 m_Rng;
};

}  // namespace VelmorServer
