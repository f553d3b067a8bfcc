// How players go out and games end: bankruptcy, the wins, the final ranking, departures; and
// what happens when a wait times out (the default decision of a silent or departed player).
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include "rules/CardRules.h"

#include "core/VictoryCount.h"

#include <algorithm>

namespace VelmorServer {

// --- bankruptcy and the end ----------------------------------------------------------------------

void RulesWorker::Bankrupt(int p, Velmor::eBankruptReason reason) {
    auto& player = Player(p);
    if (player.bankrupt) return;
    (void)reason;
    player.bankrupt = true;
    // A player who left is out from the moment of leaving, in the order of leaving.
    if (player.bankruptOrder < 0) player.bankruptOrder = m_State.bankruptCount++;
    player.jailTurns = 0;
    player.card = CardCode::EMPTY;
    if (player.cash > 0) PayBank(p, player.cash);
    Protocol::BankruptPayload cleared;
    for (int t = 0; t < m_Board.Size(); ++t) {
        if (Tile(t).owner != p) continue;
        Tile(t) = TileState{};
        if (m_State.olympicTile == t) m_State.olympicTile = -1;
        cleared.landinfo.push_back({.id = TileId(t), .buildinglist = {}});   // nothing to build again
    }
    const int tiles = static_cast<int>(cleared.landinfo.size());
    SendAction<Action::Bankrupt>(p, std::move(cleared));
    WaitCodes(EAction::ERROR);
    if (tiles > 0) WaitCodes(EAction::BankruptEnd, tiles);
    SendPlayerInfo();
    SendTileInfo();
    if (p == m_State.current) {
        VoidTurn();
        m_State.doubleTurn = false;
    }
    DoNext({Step{StepKind::CheckWin}});
}

void RulesWorker::CheckWin() {
    int active = 0;
    int last = -1;
    for (int p = 0; p < PlayerCount(); ++p)
        if (Player(p).Active()) {
            ++active;
            last = p;
        }
    if (active <= 1) {
        Finish(Velmor::eGameResult::Bankrupt, last);
        return;
    }
    for (int p = 0; p < PlayerCount(); ++p) {
        if (!Player(p).Active()) continue;
        if (ColourGroupsOwned(p) >= Names::ToInt(Velmor::VictoryCount::Monopoly_Color)) {
            Finish(Velmor::eGameResult::Monopoly_Color, p);
            return;
        }
        if (OwnsEveryResort(p)) {
            Finish(Velmor::eGameResult::Monopoly_Vaction, p);
            return;
        }
    }
}

int RulesWorker::ColourGroupsOwned(int p) const {
    int groups = 0;
    for (const auto& [group, tiles] : m_Board.Groups()) {
        bool all = true;
        for (int t : tiles)
            if (m_State.tiles[static_cast<std::size_t>(t)].owner != p) all = false;
        if (all) ++groups;
    }
    return groups;
}

bool RulesWorker::OwnsEveryResort(int p) const {
    bool resorts = !m_Board.Resorts().empty();
    for (int t : m_Board.Resorts())
        if (m_State.tiles[static_cast<std::size_t>(t)].owner != p) resorts = false;
    return resorts;
}

void RulesWorker::Finish(Velmor::eGameResult result, int winner) {
    std::vector<int> ranking = Ranking();
    if (winner < 0) winner = ranking.front();
    // The winner heads the ranking whatever the assets say.
    const auto at = std::find(ranking.begin(), ranking.end(), winner);
    if (at != ranking.end()) std::rotate(ranking.begin(), at, at + 1);
    Protocol::ResultPayload outcome{.win = Id(winner), .Rank = {}};
    for (std::size_t i = 0; i < ranking.size(); ++i)
        outcome.Rank.push_back(
            Protocol::RankRow{.id = Id(ranking[i]), .marble = m_Rules.TotalAssets(m_State, ranking[i]), .rank = static_cast<int>(i)});
    SendAction<Action::Result>(winner, std::move(outcome));
    m_State.phase = Phase::Over;
    m_State.winner = winner;
    m_State.result = Names::ToInt(result);
    m_State.ranking = ranking;
    m_State.agenda.clear();
    ClearWait();
}

// Players still in, by total assets; then those out (bankrupt or gone), the last to fall first.
std::vector<int> RulesWorker::Ranking() const {
    std::vector<int> ranking;
    for (int p = 0; p < PlayerCount(); ++p) ranking.push_back(p);
    std::stable_sort(ranking.begin(), ranking.end(), [this](int a, int b) {
        const auto& pa = m_State.players[static_cast<std::size_t>(a)];
        const auto& pb = m_State.players[static_cast<std::size_t>(b)];
        const bool outA = pa.bankruptOrder >= 0;
        const bool outB = pb.bankruptOrder >= 0;
        if (outA != outB) return !outA;
        if (outA) return pa.bankruptOrder > pb.bankruptOrder;
        return m_Rules.TotalAssets(m_State, a) > m_Rules.TotalAssets(m_State, b);
    });
    return ranking;
}

// --- departures ----------------------------------------------------------------------------------

void RulesWorker::PlayerLeft(int p) {
    Player(p).left = true;
    auto& codes = m_State.wait.codes;
    codes.erase(std::remove_if(codes.begin(), codes.end(), [p](const auto& c) { return c.first == p; }), codes.end());
    if (m_State.auction.running) m_State.auction.out[static_cast<std::size_t>(p)] = true;
    if (Player(p).bankrupt) {
        DoNext({Step{StepKind::CheckWin}});
        return;
    }
    bool othersIn = false;
    for (int o = 0; o < PlayerCount(); ++o) othersIn = othersIn || (o != p && Player(o).Active());
    if (!othersIn) {
        LastOneStanding(p);
        return;
    }
    Player(p).bankruptOrder = m_State.bankruptCount++;
    if (m_State.phase == Phase::Loading || m_State.phase == Phase::Ordering) {
        // Out before the first turn: nothing to clear but the seat.
        Player(p).bankrupt = true;
        if (Player(p).cash > 0) PayBank(p, Player(p).cash);
        if (m_State.phase == Phase::Ordering) {
            int active = 0;
            for (const auto& o : m_State.players) active += o.Active() ? 1 : 0;
            if (active <= 1) {
                DoNext({Step{StepKind::CheckWin}});
                m_State.phase = Phase::Play;
            }
        }
        return;
    }
    if (m_State.wait.kind == WaitKind::Decision && m_State.wait.player == p) {
        // The question dies with the player; the bankruptcy below clears the rest of the turn.
        ClearWait();
        if (p == m_State.current) VoidTurn();
    }
    DoNext({Step{StepKind::Bankrupt, p, -1, -1, 0, Names::ToInt(Velmor::eBankruptReason::EXIT_ROOM)}});
}

// Everyone else is out already: player `p`, leaving, is the last one standing and wins as they
// stand. The bankruptcies of those who left just before, still waiting on this player's end
// codes, are carried out first, in the order they left.
void RulesWorker::LastOneStanding(int p) {
    std::vector<int> pending;
    for (int o = 0; o < PlayerCount(); ++o)
        if (!Player(o).bankrupt && Player(o).bankruptOrder >= 0) pending.push_back(o);
    std::sort(pending.begin(), pending.end(), [this](int a, int b) {
        return m_State.players[static_cast<std::size_t>(a)].bankruptOrder < m_State.players[static_cast<std::size_t>(b)].bankruptOrder;
    });
    for (int o : pending) Bankrupt(o, Velmor::eBankruptReason::EXIT_ROOM);
    Finish(Velmor::eGameResult::Bankrupt, p);
}

// --- timeouts and default decisions ----------------------------------------------------------------

void RulesWorker::Timeout() {
    if (m_State.wait.kind == WaitKind::EndCodes) {
        // The clients that still owe codes are not waited for any longer; one that has missed
        // too many waits in a row is not waited for at all until it is heard from again.
        // A client that has not even loaded the board cannot play: it is silent at once.
        std::vector<int> missed;
        for (const auto& [p, code] : m_State.wait.codes)
            if (std::find(missed.begin(), missed.end(), p) == missed.end()) missed.push_back(p);
        const bool loading = m_State.wait.decision == Decision::Loading;
        ClearWait();
        for (int p : missed)
            if (++Player(p).missedWaits >= m_Options.silentAfterMissedWaits || loading) SetSilent(p, true);
        return;
    }
    if (m_State.wait.kind == WaitKind::AuctionTick) {
        AuctionTick();
        return;
    }
    DefaultDecision();
}

// The decision a silent (or departed) player is taken to have made: decline, give up, pay, or
// the cheapest way out.
void RulesWorker::DefaultDecision() {
    const Wait wait = m_State.wait;
    const int p = wait.player;
    const bool active = p >= 0 && Player(p).Active();
    switch (wait.decision) {
    case Decision::OrderDice:
        for (int o = 0; o < PlayerCount(); ++o)
            if (!Player(o).left && Player(o).orderRoll == 0) RollOrder(o);
        FinishOrdering();
        return;
    case Decision::TurnDice:
        if (active) RollTurnDice();
        else ClearWait();
        return;
    case Decision::Jail:
        if (active) EscapeByDice(p);
        else ClearWait();
        return;
    case Decision::UseTollCard:
        ClearWait();
        if (active) DoNext({Step{StepKind::PayToll, p, wait.tile, wait.other, wait.amount, -1}});
        return;
    case Decision::LackOfMarble:
        if (CreditorGone()) ClearWait();   // the toll is void
        else if (active && CheapestOwnTile(p) >= 0) SellAndPay(p, wait.other, wait.amount, wait.value);
        else GiveUpTo(p, wait.other);
        return;
    case Decision::CollectCard: {
        const auto card = static_cast<CardCode>(wait.value);
        if (active) CollectCard(p, card, Velmor::Common::CardRules::IsActive(card) ? UserAction::OK : UserAction::UsePassiveCard);
        else ClearWait();
        return;
    }
    case Decision::WorldTour:
        ClearWait();
        if (active) DoNext({Step{StepKind::Travel, p, 0, -1, 0, 0}, Step{StepKind::ResolveLanding, p}});
        return;
    case Decision::Olympic: {
        const int tile = active ? TopOwnTile(p, true) : -1;
        if (tile >= 0) HoldOlympic(p, tile);
        else ClearWait();
        return;
    }
    case Decision::AuctionPick: {
        const int cheapest = CheapestForAuction();
        if (cheapest >= 0 && active) OpenAuction(p, cheapest);
        else ClearWait();
        return;
    }
    default: ClearWait(); return;
    }
}

}  // namespace VelmorServer
