#pragma once
// The work of one step of `GameRules` on one state: the rules engine's inside. Private to the
// rules engine (server/game): other folders use `GameRules`. Its methods are defined by topic:
// RulesWorker.cpp (the step loop, the waits, the request table), RulesWire.cpp (filling the
// shared messages' structs), RulesTurns.cpp, RulesProperty.cpp, RulesCards.cpp,
// RulesAuction.cpp, RulesIsland.cpp, RulesTourOlympic.cpp and RulesEnding.cpp.
#include "server/game/GameRules.h"

#include "core/Action.h"
#include "core/ActionTarget.h"
#include "core/EnumName.h"
#include "core/PacketReason.h"
#include "core/PrintType.h"
#include "core/UserAction.h"
#include "core/eBankruptReason.h"
#include "core/eGameResult.h"
#include "protocol/ActionPayload.h"
#include "protocol/GameEvents.h"
#include "protocol/GameRequests.h"
#include "protocol/Wire.h"
#include "rules/Utility.h"

#include <boost/json/value.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VelmorServer {

// The rules files' vocabulary (this header is included by them alone).
namespace json = boost::json;
namespace Names = Velmor;
namespace Protocol = Velmor::Protocol;
using Velmor::Action;
using Velmor::ActionTarget;
using Velmor::CardCode;
using Velmor::EAction;
using Velmor::PacketReason;
using Velmor::PrintType;
using Velmor::TileType;
using Velmor::UserAction;
using Velmor::Common::Utility;

class RulesWorker {
public:
    RulesWorker(const GameRules& rules, GameState& state, std::vector<GameMessage>& out)
        : m_Rules(rules), m_Board(rules.GetBoard()), m_Options(rules.Options()), m_State(state), m_Out(out) {}

    // Returns false when the input is refused or dropped, having changed nothing: every handler
    // checks its input against the state before it changes any of it.
    bool Handle(const GameInput& input);
    // The answer to a refused request, once.
    std::optional<GameMessage> TakeRefusal() { return std::exchange(m_Refusal, std::nullopt); }
    // The refused request was the asked player's answer to the open question (which stays open).
    bool AnswerRefused() const { return m_AnswerRefused; }
    // The open question put again, as it was first put, to `to` alone (on the state as it stands).
    void AskAgain(const std::string& to);
    // What went wrong inside the step, for the log (empty: nothing).
    const std::string& Error() const { return m_Error; }
    // The last decision asked: the index of the first message of the step that asked it, and
    // the wait's sequence number.
    std::optional<std::pair<std::size_t, std::uint64_t>> Question() const { return m_Question; }
    // The game as it stands (GameRules::Snapshot).
    void SendSnapshot();

private:
    // --- requests (RulesWorker.cpp) -----------------------------------------------------------
    struct PlayerRequest {
        const std::string& userId;
        int player;
        const std::string& cmd;
        const json::value& body;   // read with Protocol::Read and the request's struct
    };
    // A handler returns false when it refuses the request (after `Refused`).
    using RequestHandler = bool (RulesWorker::*)(const PlayerRequest&);
    // The messages that put an open question (`m_State.wait`) to its player.
    using QuestionPoser = void (RulesWorker::*)();
    // One request of play: its command, what it answers (a decision asked, or a bid while an
    // auction runs: `kind` AuctionTick), the reason it is refused with when that is not awaited
    // of the player, its handler, and the question it answers (none for the dice and the bids,
    // which are never refused once awaited or need no question again).
    struct RequestRoute {
        std::string_view cmd;
        WaitKind kind;
        Decision decision;
        PacketReason notAwaited;
        RequestHandler handle;
        QuestionPoser pose = nullptr;
    };
    static const std::vector<RequestRoute>& Requests();
    bool Request(const PlayerRequest& request);
    bool Awaits(const RequestRoute& route, int p) const;
    bool Refused(const PlayerRequest& request, PacketReason reason = PacketReason::Unknown);
    bool EndCode(int p, EAction code);

    // --- the messages out (RulesWire.cpp) -------------------------------------------------------
    void Send(GameEvent event, const std::string& to = {});
    // An action of kind A for everyone, with that kind's payload, in the turn of `owner` (-1: none).
    template <Action A>
    void SendAction(int owner, Protocol::PayloadFor<A> arg = {}) {
        Send(GameAction::Of<A>(owner >= 0 ? Id(owner) : std::string(), ActionTarget::Every, std::move(arg)));
    }
    void Refuse(const std::string& userId, std::string_view cmd, PacketReason reason);
    void SendPlayerInfo();
    void SendTileInfo();
    Protocol::OrderList OrderListEvent() const;
    void SendPrint(PrintType type, int owner);
    void SendTakeOverNotice(int from, int to, int tile);
    Protocol::BuyLandEvent PurchaseNotice(int p, int tile) const;
    Protocol::LandAssets Assets(int p) const;
    std::vector<std::string> Lands(int p) const;
    std::vector<std::string> Resorts(int p) const;
    std::vector<std::int32_t> BuildingList(int t) const;
    std::vector<std::int32_t> StandingLevels(int t) const;
    // A tile's multiplier as the messages carry it: a product of powers of two, exact in a float.
    float RatioOf(int t) const { return static_cast<float>(m_Rules.Ratio(m_State, t)); }

    // --- the state ------------------------------------------------------------------------------
    const std::string& Id(int p) const { return m_State.players[static_cast<std::size_t>(p)].id; }
    PlayerState& Player(int p) { return m_State.players[static_cast<std::size_t>(p)]; }
    TileState& Tile(int t) { return m_State.tiles[static_cast<std::size_t>(t)]; }
    const std::string& TileId(int t) const { return m_Board.At(t).ObjectID; }
    int PlayerCount() const { return static_cast<int>(m_State.players.size()); }
    std::int64_t LevelPrice(int t, int level) const { return Utility::GetPrice(m_State.buyIn, m_Board.At(t), level); }

    // --- money ------------------------------------------------------------------------------------
    void BankPays(int p, std::int64_t amount) {
        Player(p).cash += amount;
        m_State.paidByBank += amount;
    }
    void PayBank(int p, std::int64_t amount) {
        Player(p).cash -= amount;
        m_State.paidToBank += amount;
    }
    void Transfer(int from, int to, std::int64_t amount) {
        Player(from).cash -= amount;
        Player(to).cash += amount;
    }

    // --- waits and the agenda (RulesWorker.cpp) -------------------------------------------------
    void NewWait(WaitKind kind, std::int64_t timeoutMs);
    // Every client still in the room owes `code` (`times` times).
    void WaitCodes(EAction code, int times = 1);
    void WaitCodeFrom(int p, EAction code);
    void Ask(Decision decision, int player, int tile = -1, std::int64_t amount = 0, int other = -1, int value = 0);
    std::int64_t DecisionTimeout() const;
    bool OwesCodes(int p) const { return !m_State.players[static_cast<std::size_t>(p)].left && !m_State.players[static_cast<std::size_t>(p)].silent; }
    void SetSilent(int p, bool silent);
    void ShortenForSilent();
    void ClearWait() { m_State.wait = Wait{}; }
    // Puts `steps` at the front of the agenda, in order: they run before anything queued.
    void DoNext(std::initializer_list<Step> steps) { m_State.agenda.insert(m_State.agenda.begin(), steps.begin(), steps.end()); }
    void VoidTurn();
    // Agenda steps one input may run before the step is taken to run away (RunAway).
    static constexpr int RUN_LIMIT = 10000;
    void Run();
    void RunAway();
    void Execute(const Step& step);
    bool DecisionMakerGone() const;

    // --- ordering, turns and moves (RulesTurns.cpp) -----------------------------------------------
    void StartOrdering();
    bool OnOrderDice(const PlayerRequest& request);
    void RollOrder(int p);
    void FinishOrdering();
    void SendOrderList();
    void BeginTurn();
    void PassTurn();
    bool OnTurnDice(const PlayerRequest& request);
    void RollTurnDice();
    void EndTurn();
    std::array<int, 2> RollDice(int p);
    void Walk(int p, int steps);
    void TravelTo(int p, int tile, bool salary);
    void WalkTime(int tiles);
    void ResolveLanding(int p);

    // --- property, tolls, takeovers, sales (RulesProperty.cpp) -------------------------------------
    void OfferBuy(int p, int tile);
    void OfferResort(int p, int tile);
    // The levels on offer: the cheapest price among them (INT64_MAX: none affordable) and the top
    // level the cash reaches (-1: none).
    struct BuyLevels {
        std::int64_t cheapest;
        int top;
    };
    BuyLevels OfferedLevels(int p, int tile) const;
    void PoseBuy();
    bool OnBuyLand(const PlayerRequest& request);
    bool BuyLand(int p, const std::vector<int>& levels);
    std::optional<std::int64_t> PurchaseCost(int tile, const std::vector<int>& levels) const;
    void SendPurchase(int p, int tile);
    void OfferUseTollCard(int p, int tile, int owner);
    void PoseUseTollCard();
    // The creditor of the toll asked about has left the game: nothing is owed any longer.
    bool CreditorGone() const;
    bool OnUsingCard(const PlayerRequest& request);
    void PayToll(int p, int owner, std::int64_t amount, int card);
    void PoseLackOfMarble();
    bool OnLackOfMarble(const PlayerRequest& request);
    void SellAndPay(int p, int owner, std::int64_t amount, int card);
    void GiveUpTo(int p, int owner);
    void OfferTakeover(int p, int tile, int owner);
    void PoseTakeover();
    bool OnTakeover(const PlayerRequest& request);
    void DoTakeover(int p, int tile);
    void SellForShortfall(int p, std::int64_t needed);
    void SellTile(int owner, int tile);
    int TopOwnTile(int p, bool allowLandmark) const;
    int CheapestOwnTile(int p) const;

    // --- fortune cards (RulesCards.cpp) --------------------------------------------------------------
    void DrawCard(int p);
    void PoseCollectCard();
    bool OnCollectCard(const PlayerRequest& request);
    void CollectCard(int p, CardCode card, UserAction choice);
    void ApplyCard(int p, CardCode card);
    bool Defended(int attacker, int target);
    int RichestOpponentTile(int p) const;
    void SwapTiles(int p);
    void ForceSale(int p);
    void Gamble(int p);
    void RaiseRatio(int p, CardCode card);
    void Donate(int p);
    void MagicBuild(int p);

    // --- the auction (RulesAuction.cpp) ----------------------------------------------------------------
    void StartAuction(int p);
    void PoseAuctionPick();
    bool CanAuction(int tile) const;
    bool OnSelectAuctionLand(const PlayerRequest& request);
    void OpenAuction(int p, int tile);
    bool OnAuctionBid(const PlayerRequest& request);
    void AuctionTick();
    void CloseAuction();
    int AuctionWinner() const;
    int CheapestForAuction() const;

    // --- the desert island (RulesIsland.cpp) -----------------------------------------------------------
    void EnterIsland(int p);
    void AskJailEscape(int p);
    void PoseJail();
    bool OnJail(const PlayerRequest& request);
    void EscapeByDice(int p);
    void EscapeByMarble(int p);
    void EscapeByCard(int p);
    Protocol::JailOutcome JailAck(int p, Velmor::JailSolution solution) const;

    // --- world tour and olympics (RulesTourOlympic.cpp) -----------------------------------------------
    void StartWorldTour(int p);
    void PoseWorldTour();
    bool OnWorldTour(const PlayerRequest& request);
    void StartOlympic(int p);
    void PoseOlympic();
    bool OnOlympic(const PlayerRequest& request);
    void HoldOlympic(int p, int tile);

    // --- bankruptcy, the end, departures, timeouts and default decisions (RulesEnding.cpp) -------------
    void Bankrupt(int p, Velmor::eBankruptReason reason);
    void CheckWin();
    int ColourGroupsOwned(int p) const;
    bool OwnsEveryResort(int p) const;
    void Finish(Velmor::eGameResult result, int winner);
    std::vector<int> Ranking() const;
    void PlayerLeft(int p);
    void LastOneStanding(int p);
    void Timeout();
    void DefaultDecision();

    const GameRules& m_Rules;
    const Board& m_Board;
    const GameOptions& m_Options;
    GameState& m_State;
    std::vector<GameMessage>& m_Out;
    std::optional<GameMessage> m_Refusal;
    bool m_AnswerRefused = false;
    std::string m_Error;
    std::size_t m_StepFrom = 0;   // where the messages of the agenda step being run begin
    std::optional<std::pair<std::size_t, std::uint64_t>> m_Question;
};

}  // namespace VelmorServer
