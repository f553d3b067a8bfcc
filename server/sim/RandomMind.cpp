/*
 * Draws its answers from the one generator seeded in the constructor, through Chance and Below, so
 * the same seed and the same questions in the same order give the same answers. Conditions that
 * need no luck are tested before a draw, so a question that cannot arise uses up no number.
 * Adding, dropping or reordering a draw therefore changes the answers that follow in a seeded
 * game.
 */
#include "server/sim/RandomMind.h"

#include "rules/BuildingRules.h"

namespace VelmorServer {

using Velmor::JailSolution;
using Velmor::UserAction;
using Velmor::Common::BuildingRules;

// The draw is 0 to 99, so 30 is true for 0 to 29; 0 is never true and 100 is always true.
bool RandomMind::Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_Rng) < percent; }

// Needs n of at least 1: the distribution's lower bound may not exceed its upper one.
int RandomMind::Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_Rng); }

JailSolution RandomMind::Escape(const BotView& view, bool card, std::int64_t cost) {
    if (card && Chance(70)) return JailSolution::USING_ITEM;
    // Reached when the card was not used. With a card and enough cash the odds are 70 % card, 12 %
    // marble (40 % of the remaining 30) and 18 % dice.
    if (cost <= view.Cash() && Chance(40)) return JailSolution::USING_MARBLE;
    return JailSolution::DICE;
}

int RandomMind::TourTarget(const BotView& view) {
    const auto& board = view.GetBoard();
    int tile = 0;
    do tile = Below(board.Size());
    while (board.At(tile).eTileType == Velmor::TileType::TileType_CruiseTravel);
    return tile;
}

int RandomMind::AuctionPick(const BotView&, const std::vector<int>& free) { return free[static_cast<std::size_t>(Below(static_cast<int>(free.size())))]; }

BuyChoice RandomMind::Buy(const BotView& view, int tile, const std::vector<std::int32_t>& standing) {
    constexpr auto READING = BuildingRules::Reading::AtLeastOne;
    const bool full = BuildingRules::IsFull(standing, READING);
    const bool landmark = full && BuildingRules::HasLandmark(standing, READING);
    BuyChoice choice;
    if (!landmark && Chance(85)) {
        std::int64_t budget = view.Cash();
        if (full) {
            int pick = 4 + Below(3);
            while (pick > 4 && view.Price(tile, pick) > budget) --pick;
            if (view.Price(tile, pick) <= budget) choice.levels.push_back(pick);
        } else {
            // What is missing from the land up to a random level, as far as the cash goes.
            const int wish = Below(4);
            // Stops at the first level too dear, so none is bought above a missing one. With level
            // 0 standing, a wish of 3, cash 600 and prices 200, 300 and 400, it takes 1 and 2 and
            // stops with 100 left.
            for (int level = 0; level <= wish; ++level) {
                if (BuildingRules::Stands(standing, level, READING)) continue;
                if (view.Price(tile, level) > budget) break;
                budget -= view.Price(tile, level);
                choice.levels.push_back(level);
            }
        }
    }
    if (choice.levels.empty() && !landmark && Chance(50)) choice.answer = false;
    return choice;
}

bool RandomMind::BuyResort(const BotView&, int) { return Chance(80); }

bool RandomMind::Sell(const BotView&, bool canSell) { return canSell && Chance(80); }

bool RandomMind::UseTollCard(const BotView&) { return Chance(75); }

bool RandomMind::TakeOver(const BotView&, int, std::int64_t) { return Chance(60); }

UserAction RandomMind::KeepCard(const BotView&, Velmor::CardCode, bool active) {
    if (active) return Chance(80) ? UserAction::OK : UserAction::Cancel;
    return Chance(90) ? UserAction::UsePassiveCard : UserAction::Cancel;
}

std::optional<int> RandomMind::OlympicHost(const BotView& view) {
    const auto own = view.MyTiles();
    if (own.empty() || Chance(10)) return std::nullopt;
    return own[static_cast<std::size_t>(Below(static_cast<int>(own.size())))];
}

BidChoice RandomMind::Bid(const BotView& view, int, std::int64_t opening, std::int64_t call) {
    BidChoice bid;
    // Each raise must leave the bid below the cash: opening 100, call 50, cash 210 and a wish of 3
    // give two raises, as 200 fits and 250 does not.
    const int raises = Below(4);
    while (bid.raises < raises && opening + call * (bid.raises + 1) < view.Cash()) ++bid.raises;
    bid.lower = bid.raises > 1 && Chance(30);
    bid.giveUp = bid.raises == 0 && Chance(50);
    return bid;
}

}  // namespace VelmorServer
