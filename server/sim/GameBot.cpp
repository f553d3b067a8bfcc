/*
 * Answers each server message with the requests a player would send, and keeps m_View up to date
 * on the way. OnMessage dispatches on "cmd"; messages that carry an action go on to OnAction,
 * which dispatches on the action's kind. Steps that only need acknowledging get an end code, while
 * questions put to this player go to m_Mind, whose answer is checked or adapted where needed
 * before it is written. The view's cash changes only when a PlayerInfo action is read, so
 * decisions rest on the last one received and messages must be handled in the order they arrive.
 */
#include "server/sim/GameBot.h"

#include "core/Action.h"
#include "core/ActionTarget.h"
#include "core/EAction.h"
#include "core/JailSolution.h"
#include "core/JsonRead.h"
#include "core/PacketNames.h"
#include "core/UserAction.h"
#include "protocol/ActionPayload.h"
#include "protocol/GameEvents.h"
#include "protocol/GameRequests.h"
#include "rules/BuildingRules.h"
#include "rules/CardRules.h"

#include <boost/json/value.hpp>

#include <string_view>

namespace VelmorServer {

namespace json = boost::json;
namespace P = Velmor::Protocol;
using Velmor::Action;
using Velmor::CardCode;
using Velmor::EAction;
using Velmor::JailSolution;
using Velmor::UserAction;
using Velmor::Common::BuildingRules;

namespace {

// A message of the server as its catalogue struct.
template <class T>
T Read(const json::object& message) {
    return P::Read<T>(message);
}

// The payload of an action of kind A, read where it stands in the message.
template <Action A>
P::PayloadFor<A> Payload(const json::value* arg) {
    // An action without an argument yields a default payload, so the cases in OnAction can read
    // fields without testing for null.
    return arg != nullptr ? P::Read<P::PayloadFor<A>>(*arg) : P::PayloadFor<A>{};
}

json::object Code(EAction code) { return P::Write(P::ActionEndNotice{code}); }

}  // namespace

GameBot::GameBot(std::string userId, const Board& board, std::int64_t buyIn, std::uint64_t seed, BotPolicy policy)
    : m_View(std::move(userId), board, buyIn), m_Mind(MakeBotMind(policy, seed)) {}

std::vector<json::object> GameBot::OnMessage(const json::object& message) {
    const std::string cmd = Velmor::JsonRead::ReadString(message.if_contains("cmd"));
    const auto& board = m_View.GetBoard();
    const auto& me = m_View.Id();
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(c)); };
    if (cmd == Velmor::PacketNames::EnterGame) {
        code(EAction::LoadingComplete);
    } else if (cmd == P::OrderingStart::CMD) {
        out.push_back(P::Write(P::OrderDiceRequest{}));
    } else if (cmd == P::OrderDiceRoll::CMD) {
        // Only the player whose roll it was reports its end; the other bots stay silent.
        if (Read<P::OrderDiceRoll>(message).owner == me) code(EAction::OrderDiceEnd);
    } else if (cmd == P::OrderList::CMD) {
        code(EAction::OrderComplete);
    } else if (cmd == P::TurnStart::CMD) {
        if (Read<P::TurnStart>(message).turn_owner == me) out.push_back(P::Write(P::TurnDiceRequest{}));
    } else if (cmd == P::TurnDice::CMD) {
        // Sent whoever threw, unlike the request to throw, which only the turn's owner makes.
        code(EAction::TurnDiceEnd);
    } else if (cmd == P::JailOffer::CMD) {
        const auto offer = Read<P::JailOffer>(message);
        if (offer.owner != me) return out;
        const bool card = offer.solution.card.has_value();
        JailSolution choice = m_Mind->Escape(m_View, card, offer.solution.marble);
        // The mind's choice is held to what the offer and the cash allow, with the dice as the
        // fallback. With 300 in cash and an escape costing 500, USING_MARBLE becomes DICE;
        // USING_ITEM does too when the offer holds no card.
        if (choice == JailSolution::USING_MARBLE && offer.solution.marble > m_View.Cash()) choice = JailSolution::DICE;
        if (choice == JailSolution::USING_ITEM && !card) choice = JailSolution::DICE;
        Count(choice == JailSolution::DICE ? "escape_dice" : choice == JailSolution::USING_MARBLE ? "escape_marble" : "escape_card");
        out.push_back(P::Write(P::JailRequest{choice}));
    } else if (cmd == P::JailOutcome::CMD) {
        const auto outcome = Read<P::JailOutcome>(message);
        // The end code depends on the way out that was used, and goes out for any player's escape.
        // Only the owner's own view loses the card.
        if (outcome.solution == JailSolution::DICE) code(EAction::JailDiceEnd);
        if (outcome.solution == JailSolution::USING_MARBLE) code(EAction::JailMarbleEnd);
        if (outcome.solution == JailSolution::USING_ITEM) {
            if (outcome.owner == me) m_View.SetCard(CardCode::EMPTY);
            code(EAction::JailCardEnd);
        }
    } else if (cmd == P::WorldTourEvent::CMD) {
        if (Read<P::WorldTourEvent>(message).turn_owner != me) return out;
        Count("world_tour");
        out.push_back(P::Write(P::WorldTourRequest{board.At(m_Mind->TourTarget(m_View)).ObjectID}));
    } else if (cmd == P::BuyLandEvent::CMD) {
        const auto bought = Read<P::BuyLandEvent>(message);
        // A land id the board does not know leaves the view alone, but the two end codes below
        // still go out.
        if (const auto tile = board.Find(bought.landid)) {
            m_View.SetOwner(*tile, bought.owner);
            m_View.SetStanding(*tile, bought.buildinglevel);
        }
        code(EAction::PaymentEnd);
        code(EAction::BuyLandEnd);
    } else if (cmd == P::TakeoverEvent::CMD) {
        code(EAction::PaymentEnd);
    } else if (cmd == P::OlympicEvent::CMD) {
        code(EAction::OlympicEnd);
    } else if (cmd == P::AuctionBegin::CMD) {
        // The player whose turn it is picks the land to auction; the others only acknowledge.
        if (Read<P::AuctionBegin>(message).turn_owner != me) {
            code(EAction::AskAuction);
            return out;
        }
        std::vector<int> free;
        for (int t = 0; t < board.Size(); ++t)
            if (board.IsLand(t) && m_View.Free(t)) free.push_back(t);
        // CarefulMind::AuctionPick dereferences the largest element of this list, so an empty one
        // must not reach it.
        if (free.empty()) return out;   // the server's timeout picks for us
        Count("auction_pick");
        out.push_back(P::Write(P::AuctionLandRequest{board.At(m_Mind->AuctionPick(m_View, free)).ObjectID}));
    } else if (cmd == P::AuctionEnd::CMD) {
        const auto sold = Read<P::AuctionEnd>(message);
        // An empty owner means no change of hands, so the tile stays as it was. After a sale only
        // level 0, the land itself, stands there.
        if (const auto tile = board.Find(sold.landid); tile && !sold.owner.empty()) {
            m_View.SetOwner(*tile, sold.owner);
            m_View.SetStanding(*tile, {0});
        }
        code(EAction::AuctionEnd);
    } else if (cmd == P::ActionEvent::CMD) {
        // The header is read first because the action's kind decides which payload struct fits
        // "arg". The pointer refers into the message and is used only during this call.
        return OnAction(Read<P::ActionHeader>(message), message.if_contains("arg"));
    }
    return out;
}

// Handles one action. Each case either sends an end code, asks the mind, updates the view, or
// combines these; a header without an action gets no answer.
std::vector<json::object> GameBot::OnAction(const P::ActionHeader& event, const json::value* arg) {
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(c)); };
    if (!event.action) return out;
    const auto& board = m_View.GetBoard();
    const bool mine = event.owner == m_View.Id();
    switch (*event.action) {
    case Action::Move: code(EAction::MoveEnd); break;
    case Action::Buy:
    // Both kinds share one path, and the argument of either is read as a Buy payload.
    case Action::Upgrade: {
        if (!mine) {
            code(EAction::AskBuyBuilding);
            break;
        }
        const auto offer = Payload<Action::Buy>(arg);
        const auto tile = board.Find(offer.tileID);
        constexpr auto READING = BuildingRules::Reading::AtLeastOne;
        // True when the tile is already full and has its landmark, so nothing is left to build on
        // it.
        const bool landmark = BuildingRules::IsFull(offer.buildinglist, READING) && BuildingRules::HasLandmark(offer.buildinglist, READING);
        BuyChoice choice = tile ? m_Mind->Buy(m_View, *tile, offer.buildinglist) : BuyChoice{};
        if (choice.levels.empty()) {
            Count("decline_buy");
            // Buying nothing normally sends just the code. When the choice asks for an answer, or
            // the landmark already stands, control falls through to a BuyLandRequest whose levels
            // are left unset.
            if (!choice.answer && !landmark) {
                code(EAction::AskBuyBuilding);
                break;
            }
        } else {
            // The first level is enough to name the choice, since CarefulMind buys a landmark (4
            // to 6) alone and never along with lower levels. On a bare tile {0} counts as "buy",
            // while {0, 1} counts as "build".
            const bool landmarkBought = choice.levels.front() >= 4;
            const bool landOnly = BuildingRules::CountStanding(offer.buildinglist, READING) == 0 && choice.levels.size() == 1;
            Count(landmarkBought ? "landmark" : landOnly ? "buy" : "build");
        }
        P::BuildingLevels wanted;
        if (!choice.levels.empty()) wanted.levels = std::move(choice.levels);
        out.push_back(P::Write(P::BuyLandRequest{std::move(wanted), offer.tileID}));
        break;
    }
    case Action::VactionBuy: {
        if (!mine) break;
        const auto offer = Payload<Action::VactionBuy>(arg);
        const auto tile = board.Find(offer.tileID);
        P::BuildingLevels wanted;
        // Level 0 stands for buying the resort. A refusal, or a tile the board does not know,
        // still sends the request, with the levels left unset.
        if (tile && m_Mind->BuyResort(m_View, *tile)) {
            wanted.levels = std::vector<std::int32_t>{0};
            Count("resort");
        } else {
            Count("decline_resort");
        }
        out.push_back(P::Write(P::BuyLandRequest{std::move(wanted), offer.tileID}));
        break;
    }
    case Action::Pay:
        // A payment naming a card means this player has spent the one it held, so the view drops
        // it. The end code goes out whoever pays.
        if (mine && Payload<Action::Pay>(arg).card.Lenient(CardCode::EMPTY) != CardCode::EMPTY) m_View.SetCard(CardCode::EMPTY);
        code(EAction::PaymentEnd);
        break;
    case Action::LackOfMarble: {
        if (!mine) {
            code(EAction::LackOfMarbleEnd);
            break;
        }
        // The ways out are flags: loan, selling, bankruptcy.
        const auto shortfall = Payload<Action::LackOfMarble>(arg);
        const bool canSell = Velmor::JsonRead::ReadBool(Velmor::JsonRead::At(&shortfall.solution, 1));
        // The mind is asked only when selling is possible. If it refuses, the bot goes bankrupt
        // although it had tiles to sell, which is counted apart from having no such way out.
        const bool sell = canSell && m_Mind->Sell(m_View, canSell);
        Count(sell ? "sell" : canSell ? "bankrupt_with_tiles" : "bankrupt");
        out.push_back(P::Write(P::ShortfallRequest{sell ? UserAction::Sell : UserAction::Bankrupt}));
        break;
    }
    case Action::AskUsingItem: {
        if (!mine) {
            code(EAction::AskUsingItem);
            break;
        }
        const bool use = m_Mind->UseTollCard(m_View);
        Count(use ? "use_card" : "keep_card_unused");
        out.push_back(P::Write(P::UseCardRequest{use ? UserAction::OK : UserAction::Cancel}));
        break;
    }
    case Action::Takeover: {
        if (!mine) {
            code(EAction::AskTakeOver);
            break;
        }
        const auto offer = Payload<Action::Takeover>(arg);
        const auto tile = board.Find(offer.landid);
        // An unknown tile is declined without asking the mind, and a missing price is taken as 0.
        const bool take = tile && m_Mind->TakeOver(m_View, *tile, offer.price.value.value_or(0));
        Count(take ? "takeover" : "decline_takeover");
        out.push_back(P::Write(P::TakeoverRequest{offer.landid, take ? UserAction::OK : UserAction::Cancel}));
        break;
    }
    case Action::Jail:
        // The end code is sent only when the action is addressed to every player.
        if (event.target == Velmor::ActionTarget::Every) code(EAction::EnterJail);
        break;
    case Action::Card: {
        if (!mine) break;
        const auto card = Payload<Action::Card>(arg).card.Lenient(CardCode::EMPTY);
        const bool active = Velmor::Common::CardRules::IsActive(card);
        UserAction choice = m_Mind->KeepCard(m_View, card, active);
        // An active card is kept or dropped, a passive one played or dropped.
        if (choice != UserAction::Cancel) choice = active ? UserAction::OK : UserAction::UsePassiveCard;
        // Any choice other than Cancel has by now been turned into the one answer that suits the
        // card's kind, so the mind cannot send UsePassiveCard for an active card or OK for a
        // passive one.
        Count(choice == UserAction::Cancel ? "drop_card" : active ? "keep_card" : "passive_card");
        out.push_back(P::Write(P::CollectCardRequest{choice}));
        break;
    }
    case Action::Print:
        // A message shown (not a refusal of a request) is acknowledged.
        if (!Payload<Action::Print>(arg).msg.Empty()) code(EAction::ERROR);
        break;
    case Action::COLLECT_ITEM: {
        if (mine) {
            const auto cards = Payload<Action::COLLECT_ITEM>(arg).card;
            // The view holds one card, so only the first in the list is kept; an empty list clears
            // it.
            m_View.SetCard(cards.empty() ? CardCode::EMPTY : cards.front().Lenient(CardCode::EMPTY));
        }
        code(EAction::CollectCardEnd);
        break;
    }
    case Action::OLYMPIC: {
        if (!mine) break;
        const auto host = m_Mind->OlympicHost(m_View);
        // With no tile to host on, the request still goes out, with an empty id and Cancel.
        if (!host) {
            Count("decline_olympic");
            out.push_back(P::Write(P::OlympicRequest{std::string(), UserAction::Cancel}));
        } else {
            Count("olympic");
            out.push_back(P::Write(P::OlympicRequest{board.At(*host).ObjectID, UserAction::OK}));
        }
        break;
    }
    case Action::Auction: {
        // Raise a few steps while the cash allows, then confirm or give up; a player who is out
        // has no bid to make.
        if (m_View.Cash() <= 0) break;
        const auto sale = Payload<Action::Auction>(arg);
        const auto tile = board.Find(sale.landid);
        if (!tile) break;
        const auto opening = sale.opening_price.value.value_or(0);
        // A missing call price counts as 1, so each raise still moves the price in the check
        // below.
        const auto call = sale.call_price.value.value_or(1);
        const auto bid = m_Mind->Bid(m_View, *tile, opening, call);
        int count = 0;
        // The mind sets how many raises it wants, and the cash caps them again here. With an
        // opening of 100, a call of 10, cash of 125 and four raises wanted, 110 and 120 fit but
        // 130 does not, so two are sent.
        for (; count < bid.raises && opening + call * (count + 1) <= m_View.Cash(); ++count)
            out.push_back(P::Write(P::AuctionRequest{UserAction::UpPrice}));
        // Lowering needs at least two raises, so that one still stands afterwards.
        if (count > 1 && bid.lower) out.push_back(P::Write(P::AuctionRequest{UserAction::DownPrice}));
        // Giving up requires that no raise was sent. If the mind wanted raises but the cash
        // allowed none, giveUp may be false, and the bot then confirms with OK, counted as a pass.
        const bool giveUp = count == 0 && bid.giveUp;
        Count(count > 0 ? "bid" : giveUp ? "auction_give_up" : "auction_pass");
        out.push_back(P::Write(P::AuctionRequest{giveUp ? UserAction::GiveUp : UserAction::OK}));
        break;
    }
    case Action::LandEvent: code(EAction::LandEventEnd); break;
    case Action::EnterJail: code(EAction::EnterJail); break;
    case Action::EnterCruise: code(EAction::EnterCruise); break;
    case Action::EnterStartCell: code(EAction::EnterStart); break;
    case Action::Bankrupt: {
        code(EAction::ERROR);
        // One ERROR code comes first, then one BankruptEnd per entry in landinfo: three entries
        // give four codes, and an empty list gives just the ERROR.
        for (std::size_t i = 0; i < Payload<Action::Bankrupt>(arg).landinfo.size(); ++i) code(EAction::BankruptEnd);
        break;
    }
    // Updates cash and ownership without sending anything back.
    case Action::PlayerInfo: m_View.ReadPlayerInfo(Payload<Action::PlayerInfo>(arg)); break;
    default: break;
    }
    return out;
}

}  // namespace VelmorServer
