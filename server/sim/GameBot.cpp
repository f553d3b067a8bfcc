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
#include "rules/Utility.h"

#include <boost/json/value.hpp>

#include <array>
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
    return arg != nullptr ? P::Read<P::PayloadFor<A>>(*arg) : P::PayloadFor<A>{};
}

json::object Code(EAction code) { return P::Write(P::ActionEndNotice{code}); }

}  // namespace

GameBot::GameBot(std::string userId, const Board& board, std::int64_t buyIn, std::uint64_t seed)
    : m_Id(std::move(userId)), m_Board(board), m_BuyIn(buyIn), m_Rng(seed), m_Cash(buyIn) {}

bool GameBot::Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_Rng) < percent; }

void GameBot::ReadPlayerInfo(const P::PlayerInfoPayload& info) {
    m_Owner.clear();
    if (!info.info) return;
    for (const auto& player : *info.info) {
        if (player.id == m_Id) m_Cash = player.marble.value.value_or(m_Cash);
        for (const auto& land : player.LandList) m_Owner[land] = player.id;
    }
}

std::vector<json::object> GameBot::OnMessage(const json::object& message) {
    const std::string cmd = Velmor::JsonRead::ReadString(message.if_contains("cmd"));
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(c)); };
    if (cmd == Velmor::PacketNames::EnterGame) {
        code(EAction::LoadingComplete);
    } else if (cmd == P::OrderingStart::CMD) {
        out.push_back(P::Write(P::OrderDiceRequest{}));
    } else if (cmd == P::OrderDiceRoll::CMD) {
        if (Read<P::OrderDiceRoll>(message).owner == m_Id) code(EAction::OrderDiceEnd);
    } else if (cmd == P::OrderList::CMD) {
        code(EAction::OrderComplete);
    } else if (cmd == P::TurnStart::CMD) {
        if (Read<P::TurnStart>(message).turn_owner == m_Id) out.push_back(P::Write(P::TurnDiceRequest{}));
    } else if (cmd == P::TurnDice::CMD) {
        code(EAction::TurnDiceEnd);
    } else if (cmd == P::JailOffer::CMD) {
        const auto offer = Read<P::JailOffer>(message);
        if (offer.owner != m_Id) return out;
        JailSolution choice = JailSolution::DICE;
        if (offer.solution.card && Chance(70)) choice = JailSolution::USING_ITEM;
        else if (offer.solution.marble <= m_Cash && Chance(40)) choice = JailSolution::USING_MARBLE;
        Count(choice == JailSolution::DICE ? "escape_dice" : choice == JailSolution::USING_MARBLE ? "escape_marble" : "escape_card");
        out.push_back(P::Write(P::JailRequest{choice}));
    } else if (cmd == P::JailOutcome::CMD) {
        const auto outcome = Read<P::JailOutcome>(message);
        if (outcome.solution == JailSolution::DICE) code(EAction::JailDiceEnd);
        if (outcome.solution == JailSolution::USING_MARBLE) code(EAction::JailMarbleEnd);
        if (outcome.solution == JailSolution::USING_ITEM) {
            if (outcome.owner == m_Id) m_Card = CardCode::EMPTY;
            code(EAction::JailCardEnd);
        }
    } else if (cmd == P::WorldTourEvent::CMD) {
        if (Read<P::WorldTourEvent>(message).turn_owner != m_Id) return out;
        int tile = 0;
        do tile = std::uniform_int_distribution<int>(0, m_Board.Size() - 1)(m_Rng);
        while (m_Board.At(tile).eTileType == Velmor::TileType::TileType_CruiseTravel);
        Count("world_tour");
        out.push_back(P::Write(P::WorldTourRequest{m_Board.At(tile).ObjectID}));
    } else if (cmd == P::BuyLandEvent::CMD) {
        code(EAction::PaymentEnd);
        code(EAction::BuyLandEnd);
    } else if (cmd == P::TakeoverEvent::CMD) {
        code(EAction::PaymentEnd);
    } else if (cmd == P::OlympicEvent::CMD) {
        code(EAction::OlympicEnd);
    } else if (cmd == P::AuctionBegin::CMD) {
        if (Read<P::AuctionBegin>(message).turn_owner != m_Id) {
            code(EAction::AskAuction);
            return out;
        }
        std::vector<int> free;
        for (int t = 0; t < m_Board.Size(); ++t)
            if (m_Board.IsLand(t) && !m_Owner.contains(m_Board.At(t).ObjectID)) free.push_back(t);
        if (free.empty()) return out;   // the server's timeout picks for us
        Count("auction_pick");
        const int pick = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(m_Rng)];
        out.push_back(P::Write(P::AuctionLandRequest{m_Board.At(pick).ObjectID}));
    } else if (cmd == P::AuctionEnd::CMD) {
        code(EAction::AuctionEnd);
    } else if (cmd == P::ActionEvent::CMD) {
        return OnAction(Read<P::ActionHeader>(message), message.if_contains("arg"));
    }
    return out;
}

std::vector<json::object> GameBot::OnAction(const P::ActionHeader& event, const json::value* arg) {
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(c)); };
    if (!event.action) return out;
    const bool mine = event.owner == m_Id;
    switch (*event.action) {
    case Action::Move: code(EAction::MoveEnd); break;
    case Action::Buy:
    case Action::Upgrade: {
        if (!mine) {
            code(EAction::AskBuyBuilding);
            break;
        }
        const auto offer = Payload<Action::Buy>(arg);
        const auto tile = m_Board.Find(offer.tileID);
        // What stands, as the rules read it: an entry of 1 or more.
        const auto& standing = offer.buildinglist;
        constexpr auto READING = BuildingRules::Reading::AtLeastOne;
        const bool full = BuildingRules::IsFull(standing, READING);
        const bool landmark = full && BuildingRules::HasLandmark(standing, READING);
        std::vector<std::int32_t> levels;
        if (tile && !landmark && Chance(85)) {
            auto price = [&](int level) { return Velmor::Common::Utility::GetPrice(m_BuyIn, m_Board.At(*tile), level); };
            std::int64_t budget = m_Cash;
            if (full) {
                int pick = 4 + std::uniform_int_distribution<int>(0, 2)(m_Rng);
                while (pick > 4 && price(pick) > budget) --pick;
                if (price(pick) <= budget) {
                    levels.push_back(pick);
                    Count("landmark");
                }
            } else {
                // What is missing from the land up to a random level, as far as the cash goes.
                const int wish = std::uniform_int_distribution<int>(0, 3)(m_Rng);
                for (int level = 0; level <= wish; ++level) {
                    if (BuildingRules::Stands(standing, level, READING)) continue;
                    if (price(level) > budget) break;
                    budget -= price(level);
                    levels.push_back(level);
                }
                if (!levels.empty())
                    Count(BuildingRules::CountStanding(standing, READING) == 0 && levels.size() == 1 ? "buy" : "build");
            }
        }
        if (levels.empty()) {
            Count("decline_buy");
            if (Chance(50) && !landmark) {
                code(EAction::AskBuyBuilding);
                break;
            }
        }
        P::BuildingLevels wanted;
        if (!levels.empty()) wanted.levels = std::move(levels);
        out.push_back(P::Write(P::BuyLandRequest{std::move(wanted), offer.tileID}));
        break;
    }
    case Action::VactionBuy: {
        if (!mine) break;
        P::BuildingLevels wanted;
        if (Chance(80)) {
            wanted.levels = std::vector<std::int32_t>{0};
            Count("resort");
        } else {
            Count("decline_resort");
        }
        out.push_back(P::Write(P::BuyLandRequest{std::move(wanted), Payload<Action::VactionBuy>(arg).tileID}));
        break;
    }
    case Action::Pay:
        if (mine && Payload<Action::Pay>(arg).card.Lenient(CardCode::EMPTY) != CardCode::EMPTY) m_Card = CardCode::EMPTY;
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
        const bool sell = canSell && Chance(80);
        Count(sell ? "sell" : "bankrupt");
        out.push_back(P::Write(P::ShortfallRequest{sell ? UserAction::Sell : UserAction::Bankrupt}));
        break;
    }
    case Action::AskUsingItem: {
        if (!mine) {
            code(EAction::AskUsingItem);
            break;
        }
        const bool use = Chance(75);
        Count(use ? "use_card" : "keep_card_unused");
        out.push_back(P::Write(P::UseCardRequest{use ? UserAction::OK : UserAction::Cancel}));
        break;
    }
    case Action::Takeover: {
        if (!mine) {
            code(EAction::AskTakeOver);
            break;
        }
        const bool take = Chance(60);
        Count(take ? "takeover" : "decline_takeover");
        out.push_back(P::Write(P::TakeoverRequest{Payload<Action::Takeover>(arg).landid, take ? UserAction::OK : UserAction::Cancel}));
        break;
    }
    case Action::Jail:
        if (event.target == Velmor::ActionTarget::Every) code(EAction::EnterJail);
        break;
    case Action::Card: {
        if (!mine) break;
        const auto card = Payload<Action::Card>(arg).card.Lenient(CardCode::EMPTY);
        UserAction choice = UserAction::OK;
        if (Velmor::Common::CardRules::IsActive(card)) {
            choice = Chance(80) ? UserAction::OK : UserAction::Cancel;
            Count(choice == UserAction::OK ? "keep_card" : "drop_card");
        } else {
            choice = Chance(90) ? UserAction::UsePassiveCard : UserAction::Cancel;
            Count(choice == UserAction::Cancel ? "drop_card" : "passive_card");
        }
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
            m_Card = cards.empty() ? CardCode::EMPTY : cards.front().Lenient(CardCode::EMPTY);
        }
        code(EAction::CollectCardEnd);
        break;
    }
    case Action::OLYMPIC: {
        if (!mine) break;
        std::vector<std::string> own;
        for (const auto& [tile, owner] : m_Owner)
            if (owner == m_Id) own.push_back(tile);
        if (own.empty() || Chance(10)) {
            Count("decline_olympic");
            out.push_back(P::Write(P::OlympicRequest{std::string(), UserAction::Cancel}));
        } else {
            Count("olympic");
            const auto& host = own[std::uniform_int_distribution<std::size_t>(0, own.size() - 1)(m_Rng)];
            out.push_back(P::Write(P::OlympicRequest{host, UserAction::OK}));
        }
        break;
    }
    case Action::Auction: {
        // Raise a few steps while the cash allows, then confirm or give up; a player who is out
        // has no bid to make.
        if (m_Cash <= 0) break;
        const auto sale = Payload<Action::Auction>(arg);
        const auto opening = sale.opening_price.value.value_or(0);
        const auto call = sale.call_price.value.value_or(1);
        const int raises = std::uniform_int_distribution<int>(0, 3)(m_Rng);
        int count = 0;
        for (int i = 0; i < raises && opening + call * (count + 1) < m_Cash; ++i, ++count)
            out.push_back(P::Write(P::AuctionRequest{UserAction::UpPrice}));
        if (count > 1 && Chance(30)) out.push_back(P::Write(P::AuctionRequest{UserAction::DownPrice}));
        const bool giveUp = count == 0 && Chance(50);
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
        for (std::size_t i = 0; i < Payload<Action::Bankrupt>(arg).landinfo.size(); ++i) code(EAction::BankruptEnd);
        break;
    }
    case Action::PlayerInfo: ReadPlayerInfo(Payload<Action::PlayerInfo>(arg)); break;
    default: break;
    }
    return out;
}

}  // namespace VelmorServer
