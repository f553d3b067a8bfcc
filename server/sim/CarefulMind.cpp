#include "server/sim/CarefulMind.h"

#include "rules/BuildingRules.h"

#include <algorithm>

namespace VelmorServer {

using Velmor::JailSolution;
using Velmor::UserAction;
using Velmor::Common::BuildingRules;

namespace {

// The reserve stays between these shares of the buy-in, in thousandths.
constexpr std::int64_t RESERVE_LEAST = 60;
constexpr std::int64_t RESERVE_MOST = 250;

// Raises sent on one auction at most: a person raises a few times, not in a stream.
constexpr int MOST_RAISES = 4;

constexpr auto READING = BuildingRules::Reading::AtLeastOne;

}  // namespace

std::int64_t CarefulMind::Reserve(const BotView& view) {
    const auto least = view.BuyIn() * RESERVE_LEAST / 1000;
    const auto most = view.BuyIn() * RESERVE_MOST / 1000;
    return std::clamp(view.WorstToll(), least, most);
}

std::int64_t CarefulMind::Budget(const BotView& view, int tile) {
    if (view.CompletesSet(tile)) return view.Cash();
    const auto reserve = Reserve(view);
    return view.Cash() - (view.MineInSet(tile) > 0 ? reserve / 2 : reserve);
}

JailSolution CarefulMind::Escape(const BotView& view, bool card, std::int64_t cost) {
    if (card) return JailSolution::USING_ITEM;
    if (view.Cash() - cost >= Reserve(view)) return JailSolution::USING_MARBLE;
    return JailSolution::DICE;
}

int CarefulMind::TourTarget(const BotView& view) {
    const auto& board = view.GetBoard();
    int best = -1;
    std::int64_t bestScore = 0;
    for (int t = 0; t < board.Size(); ++t) {
        if (board.At(t).eTileType == Velmor::TileType::TileType_CruiseTravel) continue;
        std::int64_t score = 0;
        if (board.IsProperty(t) && view.Free(t)) {
            // Free: worth it when it can be bought, the more towards a set.
            if (view.Price(t, 0) <= Budget(view, t)) score = view.CompletesSet(t) ? 1000 : 400 + 100 * view.MineInSet(t);
        } else if (view.Mine(t) && board.IsLand(t)) {
            // Own land: the next building or the landmark, as far as the cash goes.
            const auto& standing = view.Standing(t);
            const bool full = BuildingRules::IsFull(standing, READING);
            const int next = full ? 4 : 1;
            if (!(full && BuildingRules::HasLandmark(standing, READING)) && view.Price(t, next) <= Budget(view, t))
                score = full ? 800 : 300;
        } else if (board.At(t).eTileType == Velmor::TileType::TileType_Start) {
            score = 200;   // the salary and an auction
        } else if (!board.IsProperty(t)) {
            score = 100;   // a corner or a card: no toll
        }
        if (best < 0 || score > bestScore) {
            best = t;
            bestScore = score;
        }
    }
    return best;
}

int CarefulMind::AuctionPick(const BotView& view, const std::vector<int>& free) {
    // The land that brings this player nearest a set; the cheapest among equals.
    return *std::max_element(free.begin(), free.end(), [&](int a, int b) {
        const auto rank = [&](int t) { return view.CompletesSet(t) ? 10 : view.MineInSet(t); };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return view.Price(a, 0) > view.Price(b, 0);
    });
}

BuyChoice CarefulMind::Buy(const BotView& view, int tile, const std::vector<std::int32_t>& standing) {
    BuyChoice choice;
    const bool full = BuildingRules::IsFull(standing, READING);
    if (full && BuildingRules::HasLandmark(standing, READING)) return choice;
    std::int64_t budget = Budget(view, tile);
    if (full) {
        // The highest landmark the budget allows: a landmark cannot be taken over.
        for (int level = 6; level >= 4; --level)
            if (view.Price(tile, level) <= budget) {
                choice.levels.push_back(level);
                break;
            }
        return choice;
    }
    for (int level = 0; level <= 3; ++level) {
        if (BuildingRules::Stands(standing, level, READING)) continue;
        if (view.Price(tile, level) > budget) break;
        budget -= view.Price(tile, level);
        choice.levels.push_back(level);
        // Past the land, the reserve counts in full.
        if (level == 0) budget = std::min(budget, view.Cash() - view.Price(tile, 0) - Reserve(view));
    }
    return choice;
}

bool CarefulMind::BuyResort(const BotView& view, int tile) { return view.Price(tile, 0) <= Budget(view, tile); }

bool CarefulMind::Sell(const BotView&, bool canSell) { return canSell; }

bool CarefulMind::UseTollCard(const BotView&) { return true; }

bool CarefulMind::TakeOver(const BotView& view, int tile, std::int64_t price) {
    if (view.MineInSet(tile) > 0 || view.CompletesSet(tile)) return price <= Budget(view, tile);
    // A tile of no set of ours: only with plenty to spare.
    return price <= view.Cash() - 3 * Reserve(view);
}

UserAction CarefulMind::KeepCard(const BotView&, Velmor::CardCode, bool active) {
    return active ? UserAction::OK : UserAction::UsePassiveCard;
}

std::optional<int> CarefulMind::OlympicHost(const BotView& view) {
    // The tile with the highest toll: the olympics multiply it.
    std::optional<int> host;
    for (int t : view.MyTiles())
        if (!host || view.BaseToll(t) > view.BaseToll(*host)) host = t;
    return host;
}

BidChoice CarefulMind::Bid(const BotView& view, int tile, std::int64_t opening, std::int64_t call) {
    BidChoice bid;
    if (call <= 0) return bid;
    // Up to the land's price, more for a tile towards a set, within the budget.
    const auto land = view.Price(tile, 0);
    const auto worth = view.CompletesSet(tile) ? 2 * land : view.MineInSet(tile) > 0 ? land * 3 / 2 : land;
    const auto limit = std::min(worth, Budget(view, tile));
    while (bid.raises < MOST_RAISES && opening + call * (bid.raises + 1) <= limit) ++bid.raises;
    bid.giveUp = bid.raises == 0;
    return bid;
}

}  // namespace VelmorServer
