// The ordering dice, the turns, the dice, the moves and what a landing leads to.
#include "server/game/RulesWorker.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace VelmorServer {

// --- ordering ------------------------------------------------------------------------------------

void RulesWorker::StartOrdering() {
    m_State.phase = Phase::Ordering;
    Send(Protocol::OrderingStart{});
    // The question names no single player (-1): each request rolls for whoever sent it.
    Ask(Decision::OrderDice, -1);
}

bool RulesWorker::OnOrderDice(const PlayerRequest& request) {
    RollOrder(request.player);
    // A roll of 0 means "not rolled yet", as two dice make at least 2. Players who have left do
    // not hold up the others.
    bool all = true;
    for (const auto& other : m_State.players)
        if (!other.left && other.orderRoll == 0) all = false;
    if (all) FinishOrdering();
    return true;
}

void RulesWorker::RollOrder(int p) {
    std::array<int, 2> dice{};
    // Ties are rolled again at once, so that every place in the order is decided by one roll.
    for (;;) {
        // Rolled for no player (-1), so a blessing is not used up on the order. If 7 and 9 are
        // taken, a 7 is thrown away and rolled again; such repeats use up scripted dice too.
        dice = RollDice(-1);
        const int sum = dice[0] + dice[1];
        bool tie = false;
        for (const auto& other : m_State.players)
            if (other.orderRoll == sum) tie = true;
        if (!tie) break;
    }
    Player(p).orderRoll = dice[0] + dice[1];
    Send(Protocol::OrderDiceRoll{.dice = {dice[0], dice[1]}, .owner = Id(p)});
}

void RulesWorker::FinishOrdering() {
    // Every roller's client plays its own dice and reports it.
    ClearWait();
    for (int p = 0; p < PlayerCount(); ++p)
        if (!Player(p).orderShown) WaitCodeFrom(p, EAction::OrderDiceEnd);
    auto& order = m_State.order;
    order.clear();
    for (int p = 0; p < PlayerCount(); ++p) order.push_back(p);
    // Highest roll first: rolls of 5, 11, 0 and 8 give the order 1, 3, 0, 2. Only players who left
    // without rolling can share a value (0); they come last in seat order, and PassTurn skips
    // them.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_State.players[static_cast<std::size_t>(a)].orderRoll > m_State.players[static_cast<std::size_t>(b)].orderRoll;
    });
    DoNext({Step{StepKind::SendOrderList}});
}

Protocol::OrderList RulesWorker::OrderListEvent() const {
    Protocol::OrderList list;
    auto& places = list.order_list;
    // A game seats at most four players.
    std::optional<std::string>* const place[] = {&places.first, &places.second, &places.third, &places.fourth};
    // Places beyond the number of players stay unset.
    for (std::size_t i = 0; i < m_State.order.size() && i < std::size(place); ++i) *place[i] = Id(m_State.order[i]);
    return list;
}

void RulesWorker::SendOrderList() {
    Send(OrderListEvent());
    WaitCodes(EAction::OrderComplete);
    m_State.phase = Phase::Play;
    m_State.turnIndex = 0;
    // With no current player, PassTurn starts at the head of the order instead of moving on from
    // it.
    m_State.current = -1;
    DoNext({Step{StepKind::BeginTurn}});
}

// --- turns ---------------------------------------------------------------------------------------

std::array<int, 2> RulesWorker::RollDice(int p) {
    std::uniform_int_distribution<int> die(1, 6);
    std::array<int, 2> dice{};
    for (auto& d : dice) {
        // Scripted dice go first, one per die, so a single roll may take its first die from the
        // script and its second from the generator.
        if (!m_State.scriptedDice.empty()) {
            d = m_State.scriptedDice.front();
            m_State.scriptedDice.pop_front();
        } else {
            d = die(m_State.rng);
        }
    }
    // The blessing is spent by the roll whether it helps or not. Half the time the second die is
    // set to the first, so with random dice a double comes up in 1/2 + 1/2 × 1/6 = 7/12 of the
    // rolls. The sum changes with it: 3 and 5 become 3 and 3, a move of 6.
    if (p >= 0 && Player(p).blessed) {
        Player(p).blessed = false;
        if (std::uniform_int_distribution<int>(0, 1)(m_State.rng) == 1) dice[1] = dice[0];
    }
    return dice;
}

void RulesWorker::BeginTurn() {
    // Nobody (or one player) left to play: the game is over before anyone rolls again.
    CheckWin();
    if (m_State.phase == Phase::Over) return;
    // With `sameTurn` set, the current player goes on with the turn already begun: it is not
    // passed on or counted again, and the jail question is left out.
    const bool sameTurn = m_State.sameTurn && m_State.current >= 0 && Player(m_State.current).Active();
    m_State.sameTurn = false;
    // The turn passes on at the very start, after a roll that was no double, or when the current
    // player is out, even with an extra turn due.
    if (!sameTurn && (m_State.current < 0 || !m_State.doubleTurn || !Player(m_State.current).Active())) PassTurn();
    // Read after PassTurn, which clears the flag, so the next player does not inherit the extra
    // turn.
    const bool doubleTurn = m_State.doubleTurn && !sameTurn;
    m_State.doubleTurn = false;
    if (!sameTurn) {
        // The limit ends the game before a turn past it begins: the record counts the turns played.
        if (m_State.turnCount >= m_Options.maxTurns) {
            Finish(Velmor::eGameResult::None, -1);
            return;
        }
        // The extra turn after a double counts as a turn of its own towards the limit.
        ++m_State.turnCount;
    }
    const int p = m_State.current;
    // The turn is already counted at this point, so one spent in jail uses up the limit as well.
    if (Player(p).jailTurns > 0 && !sameTurn) {
        AskJailEscape(p);
        return;
    }
    Send(Protocol::TurnStart{.turn_owner = Id(p), .DoubleTurn = doubleTurn});
    Ask(Decision::TurnDice, p);
}

// The turn goes to the next player still in, in the order.
void RulesWorker::PassTurn() {
    m_State.doubleTurn = false;
    // The count of doubles belongs to one player's run of turns and starts afresh for the next.
    m_State.doubles = 0;
    const auto& order = m_State.order;
    const int size = static_cast<int>(order.size());
    if (m_State.current >= 0) m_State.turnIndex = (m_State.turnIndex + 1) % size;
    else m_State.turnIndex = 0;
    // Tries each place at most once, so the loop ends even with nobody active. From index 3 of
    // four the turn wraps to 0, and if that player is out it goes to 1.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (Player(order[static_cast<std::size_t>(m_State.turnIndex)]).Active()) break;
        m_State.turnIndex = (m_State.turnIndex + 1) % size;
    }
    m_State.current = order[static_cast<std::size_t>(m_State.turnIndex)];
}

bool RulesWorker::OnTurnDice(const PlayerRequest&) {
    RollTurnDice();
    return true;
}

void RulesWorker::RollTurnDice() {
    const int p = m_State.current;
    const auto dice = RollDice(p);
    m_State.lastDice = dice;
    Send(Protocol::TurnDice{.dice = {dice[0], dice[1]}});
    ClearWait();
    WaitCodes(EAction::TurnDiceEnd);
    if (dice[0] == dice[1]) {
        // `doubles` lives on through the extra turns. On the third one `doubleTurn` is left unset,
        // so the trip to the island ends the run.
        if (++m_State.doubles >= 3) {
            // A third double in a row sends the player to the desert island.
            DoNext({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_Jail), -1, 0, 1}, Step{StepKind::ResolveLanding, p}});
            return;
        }
        m_State.doubleTurn = true;
    }
    DoNext({Step{StepKind::Move, p, -1, -1, 0, dice[0] + dice[1]}, Step{StepKind::ResolveLanding, p}});
}

void RulesWorker::EndTurn() {
    if (m_State.phase != Phase::Play) return;
    // A double that led to the island earns no further roll.
    if (m_State.current >= 0 && Player(m_State.current).jailTurns > 0) m_State.doubleTurn = false;
    DoNext({Step{StepKind::BeginTurn}});
}

// --- moves ---------------------------------------------------------------------------------------

void RulesWorker::Walk(int p, int steps) {
    const int size = m_Board.Size();
    Protocol::MovePayload move;
    auto& path = move.moveList.emplace_array();
    bool salary = false;
    int at = Player(p).position;
    for (int i = 0; i < steps; ++i) {
        at = (at + 1) % size;
        // Passing the start pays as well as stopping on it: on 32 tiles, 5 steps from 30 go 31, 0,
        // 1, 2, 3. It is a flag, so one walk pays one salary.
        if (at == 0) salary = true;
        path.emplace_back(TileId(at));
    }
    Player(p).position = at;
    if (salary) {
        const auto amount = Utility::GetSalary(m_State.buyIn);
        BankPays(p, amount);
        move.salary = amount;
    }
    SendAction<Action::Move>(p, std::move(move));
    WaitCodes(EAction::MoveEnd);
    WalkTime(steps);
    if (salary) SendPlayerInfo();
}

void RulesWorker::TravelTo(int p, int tile, bool salary) {
    const int size = m_Board.Size();
    if (salary) {
        // The distance is always counted forwards: from 28 to 4 on 32 tiles it is (4 - 28 + 32) %
        // 32 = 8. A player already on the tile walks a full round instead of standing still, and
        // so passes the start.
        const int ahead = (tile - Player(p).position + size) % size;
        Walk(p, ahead == 0 ? size : ahead);
        return;
    }
    // A jump: the path is the destination alone.
    Player(p).position = tile;
    SendAction<Action::Move>(p, {.moveList = boost::json::array{boost::json::value(TileId(tile))}, .salary = std::nullopt});
    WaitCodes(EAction::MoveEnd);
    WalkTime(1);
}

// The end codes of a walk come once the pieces have walked it: the wait lasts the end-code
// timeout plus the walk's tiles.
void RulesWorker::WalkTime(int tiles) {
    auto& wait = m_State.wait;
    // Only ever lengthens the wait, and has to follow WaitCodes, whose wait it extends. With a
    // timeout of 5000, 300 per tile and 7 tiles, it becomes at least 7100.
    wait.timeoutMs = std::max(wait.timeoutMs, m_Options.endCodeTimeoutMs + static_cast<std::int64_t>(tiles) * m_Options.walkTileMs);
}

void RulesWorker::ResolveLanding(int p) {
    const int tile = Player(p).position;
    switch (m_Board.At(tile).eTileType) {
    case TileType::TileType_Start:
        SendAction<Action::EnterStartCell>(p);
        WaitCodes(EAction::EnterStart);
        DoNext({Step{StepKind::StartAuction, p}});
        return;
    case TileType::TileType_Land:
    case TileType::TileType_VacationSpot: {
        const int owner = Tile(tile).owner;
        if (owner < 0 || owner == p) {
            DoNext({Step{StepKind::OfferBuy, p, tile}});
            return;
        }
        // The order matters: the toll is settled first, the takeover is offered from the cash that
        // remains, and the purchase offer comes to something only if the takeover made the tile
        // the player's own.
        DoNext({Step{StepKind::OfferUseTollCard, p, tile, owner}, Step{StepKind::OfferTakeover, p, tile, owner},
                Step{StepKind::OfferBuy, p, tile}});
        return;
    }
    case TileType::TileType_FortuneCard: DoNext({Step{StepKind::DrawCard, p}}); return;
    case TileType::TileType_Jail: EnterIsland(p); return;
    case TileType::TileType_Olympics: DoNext({Step{StepKind::StartOlympic, p}}); return;
    case TileType::TileType_CruiseTravel:
        SendAction<Action::EnterCruise>(p);
        WaitCodes(EAction::EnterCruise);
        DoNext({Step{StepKind::StartWorldTour, p}});
        return;
    default: return;
    }
}

}  // namespace VelmorServer
