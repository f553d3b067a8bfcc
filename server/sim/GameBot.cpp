#include "server/sim/GameBot.h"

#include "core/Action.h"
#include "core/EAction.h"
#include "core/EnumName.h"
#include "core/JailSolution.h"
#include "core/PacketNames.h"
#include "core/PrintType.h"
#include "core/UserAction.h"
#include "rules/BuildingRules.h"
#include "rules/CardRules.h"
#include "rules/Utility.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <string_view>

namespace VelmorServer {

namespace json = boost::json;
using Velmor::Action;
using Velmor::CardCode;
using Velmor::EAction;
using Velmor::UserAction;
using Velmor::Common::BuildingRules;
using N = Velmor::PacketNames;

namespace {

std::string Str(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    return v != nullptr && v->is_string() ? std::string(v->as_string()) : std::string();
}

std::int64_t Int(const json::object& o, std::string_view name, std::int64_t fallback = -1) {
    const auto* v = o.if_contains(name);
    if (v == nullptr) return fallback;
    if (v->is_int64()) return v->as_int64();
    if (v->is_uint64()) return static_cast<std::int64_t>(v->as_uint64());
    if (v->is_double()) return static_cast<std::int64_t>(v->as_double());
    return fallback;
}

const json::object& Obj(const json::object& o, std::string_view name) {
    static const json::object empty;
    const auto* v = o.if_contains(name);
    return v != nullptr && v->is_object() ? v->as_object() : empty;
}

const json::array& Arr(const json::object& o, std::string_view name) {
    static const json::array empty;
    const auto* v = o.if_contains(name);
    return v != nullptr && v->is_array() ? v->as_array() : empty;
}

}  // namespace

GameBot::GameBot(std::string userId, const Board& board, std::int64_t buyIn, std::uint64_t seed)
    : m_Id(std::move(userId)), m_Board(board), m_BuyIn(buyIn), m_Rng(seed), m_Cash(buyIn) {}

bool GameBot::Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_Rng) < percent; }

json::object GameBot::Req(std::string_view cmd) const { return json::object{{"cmd", cmd}}; }

json::object GameBot::Code(int code) const {
    return json::object{{"cmd", N::NotiActionEnd}, {"EAction", std::to_string(code)}};
}

void GameBot::ReadPlayerInfo(const json::object& arg) {
    m_Owner.clear();
    for (const auto& entry : Arr(arg, "info")) {
        if (!entry.is_object()) continue;
        const auto& info = entry.as_object();
        const auto id = Str(info, "id");
        if (id == m_Id) m_Cash = Int(info, "marble", m_Cash);
        for (const auto& land : Arr(info, "LandList"))
            if (land.is_string()) m_Owner[std::string(land.as_string())] = id;
    }
}

std::vector<json::object> GameBot::OnMessage(const json::object& message) {
    const auto cmd = Str(message, "cmd");
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(Velmor::ToInt(c))); };
    if (cmd == N::EnterGame) {
        code(EAction::LoadingComplete);
    } else if (cmd == N::OrderStart) {
        out.push_back(Req(N::ReqOrderDice));
    } else if (cmd == N::AckOrderDice) {
        if (Str(message, "owner") == m_Id) code(EAction::OrderDiceEnd);
    } else if (cmd == N::OrderList) {
        code(EAction::OrderComplete);
    } else if (cmd == N::Turn) {
        if (Str(message, "turn_owner") == m_Id) out.push_back(Req(N::ReqTurnDice));
    } else if (cmd == N::AckTurnDice) {
        code(EAction::TurnDiceEnd);
    } else if (cmd == N::Jail) {
        if (Str(message, "owner") != m_Id) return out;
        const auto& solution = Obj(message, "solution");
        int choice = Velmor::ToInt(Velmor::JailSolution::DICE);
        if (solution.contains("card") && Chance(70)) choice = Velmor::ToInt(Velmor::JailSolution::USING_ITEM);
        else if (Int(solution, "marble", 0) <= m_Cash && Chance(40)) choice = Velmor::ToInt(Velmor::JailSolution::USING_MARBLE);
        Count(choice == 1 ? "escape_dice" : choice == 2 ? "escape_marble" : "escape_card");
        auto req = Req(N::ReqJail);
        req["choise"] = std::to_string(choice);
        out.push_back(std::move(req));
    } else if (cmd == N::AckJail) {
        const auto solution = Int(message, "solution");
        if (solution == Velmor::ToInt(Velmor::JailSolution::DICE)) code(EAction::JailDiceEnd);
        if (solution == Velmor::ToInt(Velmor::JailSolution::USING_MARBLE)) code(EAction::JailMarbleEnd);
        if (solution == Velmor::ToInt(Velmor::JailSolution::USING_ITEM)) {
            if (Str(message, "owner") == m_Id) m_Card = CardCode::EMPTY;
            code(EAction::JailCardEnd);
        }
    } else if (cmd == N::WorldTour) {
        if (Str(message, "turn_owner") != m_Id) return out;
        int tile = 0;
        do tile = std::uniform_int_distribution<int>(0, m_Board.Size() - 1)(m_Rng);
        while (m_Board.At(tile).eTileType == Velmor::TileType::TileType_CruiseTravel);
        Count("world_tour");
        auto req = Req(N::ReqWorldTour);
        req["landid"] = m_Board.At(tile).ObjectID;
        out.push_back(std::move(req));
    } else if (cmd == N::PurchaseLand) {
        code(EAction::PaymentEnd);
        code(EAction::BuyLandEnd);
    } else if (cmd == N::NotiTakeOver) {
        code(EAction::PaymentEnd);
    } else if (cmd == N::NotiOlympic) {
        code(EAction::OlympicEnd);
    } else if (cmd == N::AuctionBegin) {
        if (Str(message, "turn_owner") != m_Id) {
            code(EAction::AskAuction);
            return out;
        }
        std::vector<int> free;
        for (int t = 0; t < m_Board.Size(); ++t)
            if (m_Board.IsLand(t) && !m_Owner.contains(m_Board.At(t).ObjectID)) free.push_back(t);
        if (free.empty()) return out;   // the server's timeout picks for us
        Count("auction_pick");
        auto req = Req(N::ReqSelectAuctionLand);
        req["landid"] = m_Board.At(free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(m_Rng)]).ObjectID;
        out.push_back(std::move(req));
    } else if (cmd == N::AuctionEnd) {
        code(EAction::AuctionEnd);
    } else if (cmd == N::PlayerAction) {
        return OnAction(message);
    }
    return out;
}

std::vector<json::object> GameBot::OnAction(const json::object& message) {
    std::vector<json::object> out;
    auto code = [&](EAction c) { out.push_back(Code(Velmor::ToInt(c))); };
    const auto action = static_cast<Action>(Int(message, "action"));
    const bool mine = Str(message, "owner") == m_Id;
    const auto& arg = Obj(message, "arg");
    switch (action) {
    case Action::Move: code(EAction::MoveEnd); break;
    case Action::Buy:
    case Action::Upgrade: {
        if (!mine) {
            code(EAction::AskBuyBuilding);
            break;
        }
        const auto tileId = Str(arg, "tileID");
        const auto tile = m_Board.Find(tileId);
        // What stands, as the rules read it: an entry of 1 or more (anything else counts as 0).
        std::array<std::int32_t, 7> standing{};
        const auto& list = Arr(arg, "buildinglist");
        for (std::size_t i = 0; i < list.size() && i < standing.size(); ++i)
            standing[i] = list[i].is_int64() && list[i].as_int64() >= 1 ? 1 : 0;
        constexpr auto READING = BuildingRules::Reading::AtLeastOne;
        const bool full = BuildingRules::IsFull(standing, READING);
        const bool landmark = full && BuildingRules::HasLandmark(standing, READING);
        json::array levels;
        if (tile && !landmark && Chance(85)) {
            auto price = [&](int level) { return Velmor::Common::Utility::GetPrice(m_BuyIn, m_Board.At(*tile), level); };
            std::int64_t budget = m_Cash;
            if (full) {
                int pick = 4 + std::uniform_int_distribution<int>(0, 2)(m_Rng);
                while (pick > 4 && price(pick) > budget) --pick;
                if (price(pick) <= budget) {
                    levels.emplace_back(std::to_string(pick));
                    Count("landmark");
                }
            } else {
                // What is missing from the land up to a random level, as far as the cash goes.
                const int wish = std::uniform_int_distribution<int>(0, 3)(m_Rng);
                for (int level = 0; level <= wish; ++level) {
                    if (BuildingRules::Stands(standing, level, READING)) continue;
                    if (price(level) > budget) break;
                    budget -= price(level);
                    levels.emplace_back(std::to_string(level));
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
        auto req = Req(N::ReqBuyLand);
        if (levels.empty()) req["buildinglevel"] = "[]";
        else req["buildinglevel"] = std::move(levels);
        req["landid"] = tileId;
        out.push_back(std::move(req));
        break;
    }
    case Action::VactionBuy: {
        if (!mine) break;
        auto req = Req(N::ReqBuyLand);
        if (Chance(80)) {
            req["buildinglevel"] = json::array{"0"};
            Count("resort");
        } else {
            req["buildinglevel"] = "[]";
            Count("decline_resort");
        }
        req["landid"] = Str(arg, "tileID");
        out.push_back(std::move(req));
        break;
    }
    case Action::Pay:
        if (mine && Int(arg, "card") >= 0) m_Card = CardCode::EMPTY;
        code(EAction::PaymentEnd);
        break;
    case Action::LackOfMarble: {
        if (!mine) {
            code(EAction::LackOfMarbleEnd);
            break;
        }
        const auto& solution = Arr(arg, "solution");
        const bool canSell = solution.size() > 1 && solution[1].is_bool() && solution[1].as_bool();
        auto req = Req(N::ReqLackOfMarble);
        const bool sell = canSell && Chance(80);
        Count(sell ? "sell" : "bankrupt");
        req["action"] = std::to_string(Velmor::ToInt(sell ? UserAction::Sell : UserAction::Bankrupt));
        out.push_back(std::move(req));
        break;
    }
    case Action::AskUsingItem: {
        if (!mine) {
            code(EAction::AskUsingItem);
            break;
        }
        const bool use = Chance(75);
        Count(use ? "use_card" : "keep_card_unused");
        auto req = Req(N::ReqUsingCard);
        req["action"] = std::to_string(Velmor::ToInt(use ? UserAction::OK : UserAction::Cancel));
        out.push_back(std::move(req));
        break;
    }
    case Action::Takeover: {
        if (!mine) {
            code(EAction::AskTakeOver);
            break;
        }
        const bool take = Chance(60);
        Count(take ? "takeover" : "decline_takeover");
        auto req = Req(N::ReqTakeOver);
        req["landid"] = Str(arg, "landid");
        req["action"] = std::to_string(Velmor::ToInt(take ? UserAction::OK : UserAction::Cancel));
        out.push_back(std::move(req));
        break;
    }
    case Action::Jail:
        if (Int(message, "target") == 2) code(EAction::EnterJail);
        break;
    case Action::Card: {
        if (!mine) break;
        const auto card = static_cast<CardCode>(Int(arg, "card"));
        auto req = Req(N::ReqCollectCard);
        UserAction choice = UserAction::OK;
        if (Velmor::Common::CardRules::IsActive(card)) {
            choice = Chance(80) ? UserAction::OK : UserAction::Cancel;
            Count(choice == UserAction::OK ? "keep_card" : "drop_card");
        } else {
            choice = Chance(90) ? UserAction::UsePassiveCard : UserAction::Cancel;
            Count(choice == UserAction::Cancel ? "drop_card" : "passive_card");
        }
        req["action"] = std::to_string(Velmor::ToInt(choice));
        out.push_back(std::move(req));
        break;
    }
    case Action::Print:
        if (arg.contains("msg")) code(EAction::ERROR);
        break;
    case Action::COLLECT_ITEM: {
        if (mine) {
            const auto& cards = Arr(arg, "card");
            m_Card = !cards.empty() && cards[0].is_int64() ? static_cast<CardCode>(cards[0].as_int64()) : CardCode::EMPTY;
        }
        code(EAction::CollectCardEnd);
        break;
    }
    case Action::OLYMPIC: {
        if (!mine) break;
        std::vector<std::string> own;
        for (const auto& [tile, owner] : m_Owner)
            if (owner == m_Id) own.push_back(tile);
        auto req = Req(N::ReqOlympic);
        if (own.empty() || Chance(10)) {
            Count("decline_olympic");
            req["landid"] = "";
            req["action"] = std::to_string(Velmor::ToInt(UserAction::Cancel));
        } else {
            Count("olympic");
            req["landid"] = own[std::uniform_int_distribution<std::size_t>(0, own.size() - 1)(m_Rng)];
            req["action"] = std::to_string(Velmor::ToInt(UserAction::OK));
        }
        out.push_back(std::move(req));
        break;
    }
    case Action::Auction: {
        // Raise a few steps while the cash allows, then confirm or give up; a player who is out
        // has no bid to make.
        if (m_Cash <= 0) break;
        const auto opening = Int(arg, "opening_price", 0);
        const auto call = Int(arg, "call_price", 1);
        const int raises = std::uniform_int_distribution<int>(0, 3)(m_Rng);
        int count = 0;
        for (int i = 0; i < raises && opening + call * (count + 1) < m_Cash; ++i, ++count) {
            auto req = Req(N::ReqAuction);
            req["action"] = std::to_string(Velmor::ToInt(UserAction::UpPrice));
            out.push_back(std::move(req));
        }
        if (count > 1 && Chance(30)) {
            auto req = Req(N::ReqAuction);
            req["action"] = std::to_string(Velmor::ToInt(UserAction::DownPrice));
            out.push_back(std::move(req));
        }
        auto last = Req(N::ReqAuction);
        const bool giveUp = count == 0 && Chance(50);
        Count(count > 0 ? "bid" : giveUp ? "auction_give_up" : "auction_pass");
        last["action"] = std::to_string(Velmor::ToInt(giveUp ? UserAction::GiveUp : UserAction::OK));
        out.push_back(std::move(last));
        break;
    }
    case Action::LandEvent: code(EAction::LandEventEnd); break;
    case Action::EnterJail: code(EAction::EnterJail); break;
    case Action::EnterCruise: code(EAction::EnterCruise); break;
    case Action::EnterStartCell: code(EAction::EnterStart); break;
    case Action::Bankrupt: {
        code(EAction::ERROR);
        for (std::size_t i = 0; i < Arr(arg, "landinfo").size(); ++i) code(EAction::BankruptEnd);
        break;
    }
    case Action::PlayerInfo: ReadPlayerInfo(arg); break;
    default: break;
    }
    return out;
}

}  // namespace VelmorServer
