/*
 * Sorts the messages of each step into named counts that add up over a whole game. Add looks at
 * the type of each event and, for a GameAction, at its action and payload; one message may raise
 * several counts, as a purchase does for each new level and a card for both the total and its own
 * name. A rule that never fired has no entry in the map, and Of reads it as 0.
 */
#include "server/sim/RuleTally.h"

#include "core/EnumName.h"
#include "core/PrintType.h"

#include <variant>

namespace VelmorServer {

namespace P = Velmor::Protocol;
using Velmor::Action;

const std::vector<std::string>& RuleTally::Rules() {
    // These names must match the ones Add counts under, or a row stays at 0. The order is the
    // printing order.
    static const std::vector<std::string> RULES{
        "land", "buildings", "landmarks", "resorts", "tolls", "takeovers", "sales", "olympics", "world tours",
        "auctions", "auctions sold", "island", "cards", "bankruptcies", "cannot afford"};
    return RULES;
}

int RuleTally::Of(const std::string& rule) const {
    const auto at = m_Counts.find(rule);
    return at == m_Counts.end() ? 0 : at->second;
}

void RuleTally::Add(const std::vector<TileState>& before, const std::vector<GameMessage>& messages) {
    for (const auto& m : messages) {
        if (const auto* bought = std::get_if<P::BuyLandEvent>(&m.event)) {
            const auto tile = m_Board.Find(bought->landid);
            if (!tile) continue;
            const auto& was = before[static_cast<std::size_t>(*tile)].buildings;
            for (auto level : bought->buildinglevel) {
                // The range test comes first because the level indexes the earlier tiles. Levels
                // that already stood are skipped: levels 0, 1 and 2 bought where 0 stood count as
                // two buildings.
                if (level < 0 || level >= 7 || was[static_cast<std::size_t>(level)] >= 1) continue;
                // The resort test goes first, or a resort's level 0 would count as land.
                Count(m_Board.IsResort(*tile) ? "resorts" : level == 0 ? "land" : level < 4 ? "buildings" : "landmarks");
            }
        } else if (std::holds_alternative<P::TakeoverEvent>(m.event)) {
            Count("takeovers");
        } else if (std::holds_alternative<P::OlympicEvent>(m.event)) {
            Count("olympics");
        } else if (std::holds_alternative<P::WorldTourEvent>(m.event)) {
            Count("world tours");
        } else if (std::holds_alternative<P::AuctionBegin>(m.event)) {
            Count("auctions");
        } else if (const auto* sold = std::get_if<P::AuctionEnd>(&m.event)) {
            // An auction that ends with no owner was opened but not sold.
            if (!sold->owner.empty()) Count("auctions sold");
        } else if (const auto* action = std::get_if<GameAction>(&m.event)) {
            switch (action->action) {
            case Action::Pay: {
                const auto* pay = std::get_if<P::PayPayload>(&action->arg);
                // A payment that names no receiver is not a toll.
                if (pay != nullptr && !pay->to.empty()) Count("tolls");
                break;
            }
            case Action::Sell: Count("sales"); break;
            case Action::EnterJail: Count("island"); break;
            case Action::Bankrupt: Count("bankruptcies"); break;
            case Action::Card: {
                Count("cards");
                if (const auto* card = std::get_if<P::CardPayload>(&action->arg))
                    Count("card " + std::string(Velmor::EnumName(card->card.Lenient(Velmor::CardCode::EMPTY))));
                break;
            }
            case Action::Print: {
                const auto* shown = std::get_if<P::PrintPayload>(&action->arg);
                // A missing payload becomes NONE, which matches neither print below.
                const auto print = shown != nullptr ? shown->msg.Lenient(Velmor::PrintType::NONE) : Velmor::PrintType::NONE;
                if (print == Velmor::PrintType::LACK_OF_MARBEL_TO_UPGRADELAND || print == Velmor::PrintType::LACK_OF_MARBEL_TO_TAKEOVER)
                    Count("cannot afford");
                break;
            }
            default: break;
            }
        }
    }
}

}  // namespace VelmorServer
