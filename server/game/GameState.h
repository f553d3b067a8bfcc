#pragma once
// The whole state of one game as plain data: the board's ownership and buildings, the players'
// money, positions and cards, whose decision is awaited and what follows. Copyable and comparable,
// so that a test can hold a state beside a step's result (a refused request changes nothing).
#include "core/CardCode.h"
#include "core/EAction.h"

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace VelmorServer {

struct PlayerState {
    std::string id;
    std::string nickname;
    int seat = 0;
    std::int64_t cash = 0;
    int position = 0;                    // board index, 0 = the start tile
    bool bankrupt = false;
    bool left = false;                   // gone from the room: owes no end codes, takes no decisions
    int bankruptOrder = -1;              // 0 for the first player out
    int jailTurns = 0;                   // attempts left to leave the desert island; 0 = free
    Velmor::CardCode card = Velmor::CardCode::EMPTY;
    bool blessed = false;                // the next turn's dice are a double more often
    int orderRoll = 0;                   // the sum of the ordering dice, 0 until rolled
    bool orderShown = false;             // the client has played its ordering dice
    // Pacing without an answering client: end-code waits in a row that ran out with this
    // player's codes still owed; at `GameOptions::silentAfterMissedWaits` the player is silent.
    // A silent player owes no end codes and its decisions have the short timeout, until it is
    // heard from again (`GameInput::Back`). A held seat (the player's line is gone) is silent too.
    int missedWaits = 0;
    bool silent = false;

    bool Active() const { return !bankrupt && !left; }

    friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

struct TileState {
    int owner = -1;                      // player index, -1 for the bank
    std::array<std::int32_t, 7> buildings{};   // 1 where that level stands
    double olympicRatio = 1.0;
    double eventRatio = 1.0;

    friend bool operator==(const TileState&, const TileState&) = default;
};

// One thing still to do in the current turn, run when nothing is awaited.
enum class StepKind {
    StartOrdering,
    SendOrderList,
    BeginTurn,
    ResolveLanding,
    EndTurn,
    OfferBuy,          // land/buildings/landmark or resort purchase on `tile` for `player`
    OfferUseTollCard,  // toll of `amount` owed to `other`
    PayToll,           // `amount` (after cards) owed to `other`
    OfferTakeover,
    DrawCard,
    ApplyCard,         // card `value` drawn by `player`
    StartWorldTour,
    StartOlympic,
    StartAuction,
    CheckWin,
    Move,              // `player` walks `value` tiles
    Travel,            // `player` walks to `tile` (world tour, cards); `value` 1 = no salary
    Bankrupt,          // `player` is out; `value` is the eBankruptReason
};

struct Step {
    StepKind kind = StepKind::EndTurn;
    int player = -1;
    int tile = -1;
    int other = -1;
    std::int64_t amount = 0;
    int value = 0;

    friend bool operator==(const Step&, const Step&) = default;
};

enum class WaitKind { None, EndCodes, Decision, AuctionTick };

enum class Decision {
    None,
    Loading,        // LoadingComplete from every client
    OrderDice,      // req_order_dice from every player who has not rolled
    TurnDice,
    Jail,
    Buy,            // req_buy_land (or AskBuyBuilding) on `tile`
    Takeover,
    UseTollCard,
    LackOfMarble,
    CollectCard,
    Olympic,
    WorldTour,
    AuctionPick,
};

struct Wait {
    WaitKind kind = WaitKind::None;
    Decision decision = Decision::None;
    int player = -1;
    int tile = -1;
    std::int64_t amount = 0;     // the price or toll the decision is about
    int other = -1;              // creditor of a toll
    int value = 0;               // a card code, a buy kind
    // End codes still owed: (player index, code).
    std::vector<std::pair<int, Velmor::EAction>> codes;
    std::int64_t timeoutMs = 0;
    std::uint64_t seq = 0;       // a timeout armed for another wait is stale

    friend bool operator==(const Wait&, const Wait&) = default;
};

struct AuctionState {
    bool running = false;
    int tile = -1;
    int picker = -1;
    std::int64_t opening = 0;
    std::int64_t call = 0;
    int secondsLeft = 0;
    std::vector<int> counts;     // raise steps per player
    std::vector<bool> out;       // gave up or confirmed
    std::vector<std::uint64_t> reachedAt;   // when each player's count was last raised
    std::uint64_t clock = 0;

    friend bool operator==(const AuctionState&, const AuctionState&) = default;
};

enum class Phase { Loading, Ordering, Play, Over };

struct GameState {
    std::int64_t buyIn = 0;
    std::uint64_t seed = 0;
    std::mt19937_64 rng;
    Phase phase = Phase::Loading;
    std::vector<PlayerState> players;    // by seat order of the room
    std::vector<TileState> tiles;        // by board index
    std::vector<int> order;              // player indices in turn order
    int turnIndex = 0;                   // into `order`
    int current = -1;                    // the player of the turn
    int doubles = 0;                     // doubles rolled in a row this turn
    bool doubleTurn = false;             // the current player plays again
    bool sameTurn = false;               // the current turn goes on (dice after leaving the island)
    int turnCount = 0;
    std::array<int, 2> lastDice{};
    int olympicTile = -1;                // the host, -1 once it is sold or its owner is out
    // The tile the clients show the olympics on: the host, or the last one after it was sold or
    // its owner went out, until the olympics move (they are told to clear it then).
    int olympicShown = -1;
    int bankruptCount = 0;
    // Money between the bank and the players, for the conservation check: the sum of the
    // players' cash is always the starting sum + paidByBank - paidToBank.
    std::int64_t startingCash = 0;
    std::int64_t paidByBank = 0;
    std::int64_t paidToBank = 0;
    // Dice and cards to come before the generator's, in order (a table test sets them; a game
    // from the lobby never does).
    std::deque<int> scriptedDice;
    std::deque<int> scriptedCards;
    std::deque<Step> agenda;
    Wait wait;
    AuctionState auction;
    std::uint64_t nextSeq = 1;
    // The outcome once Over.
    int winner = -1;
    int result = -1;                     // eGameResult value
    std::vector<int> ranking;            // player indices, first place first

    friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace VelmorServer
