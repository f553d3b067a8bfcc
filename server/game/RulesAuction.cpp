// The auction after landing on the start: the pick of a free land or resort, the bids, the
// count-down and the sale to the highest bidder.
#include "server/game/RulesWorker.h"

#include "rules/AuctionRules.h"

#include <algorithm>

namespace VelmorServer {

// Carries an auction from pick to sale as a chain of waits. The pick, or its timeout default,
// hands a tile to OpenAuction, which fills m_State.auction and sizes its per-player lists, so it
// must run before bids are handled. Bids then change only raise counts and out flags there; cash
// and ownership stay untouched until CloseAuction, reached from the bid that puts the last player
// out or from a tick.
void RulesWorker::StartAuction(int p) {
    if (CheapestForAuction() < 0) {
        SendPrint(PrintType::EMPTY_LAND_TO_AUCTION, p);
        return;
    }
    Ask(Decision::AuctionPick, p);
    PoseAuctionPick();
}

// Reads the player from the current wait, so Ask must have set that wait first.
void RulesWorker::PoseAuctionPick() { Send(Protocol::AuctionBegin{.turn_owner = Id(m_State.wait.player)}); }

// The tiles the client's pick lifts, and no others.
bool RulesWorker::CanAuction(int t) const {
    if (m_Options.edition < 2 && !m_Board.IsLand(t)) return false;   // land alone
    return Velmor::Common::AuctionRules::CanAuction(m_Board.At(t).eTileType, m_State.tiles[static_cast<std::size_t>(t)].owner >= 0);
}

// The tile is tested again here with the same rule as the default pick, so a request cannot open
// an owned tile. A missing or unknown landid ends up as an empty optional and is refused before it
// is read.
bool RulesWorker::OnSelectAuctionLand(const PlayerRequest& request) {
    const auto tileId = Protocol::Read<Protocol::AuctionLandRequest>(request.body).landid;
    const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
    if (!tile || !CanAuction(*tile)) return Refused(request);
    OpenAuction(request.player, *tile);
    return true;
}

// The tile to auction of the lowest price, -1 for none (the pick of a silent player).
int RulesWorker::CheapestForAuction() const {
    int cheapest = -1;
    // The strict comparison keeps the lowest tile index when prices are equal.
    for (int t = 0; t < m_Board.Size(); ++t)
        if (CanAuction(t) && (cheapest < 0 || LevelPrice(t, 0) < LevelPrice(cheapest, 0))) cheapest = t;
    return cheapest;
}

void RulesWorker::OpenAuction(int p, int tile) {
    ClearWait();
    auto& auction = m_State.auction;
    auction = AuctionState{};
    auction.running = true;
    auction.tile = tile;
    auction.picker = p;
    auction.opening = LevelPrice(tile, 0) / 2;
    // Division drops the fraction, so the step is held at 1 or more: a price of 5 opens at 2 with
    // a step of 1, a price of 250000 opens at 125000 with a step of 25000.
    auction.call = std::max<std::int64_t>(1, LevelPrice(tile, 0) / 10);
    auction.secondsLeft = m_Options.auctionSeconds;
    auction.counts.assign(m_State.players.size(), 0);
    auction.out.assign(m_State.players.size(), false);
    auction.reachedAt.assign(m_State.players.size(), 0);
    // Players no longer in the game start as out; OnAuctionBid looks at the out flags alone and
    // could not end the auction early otherwise.
    for (int o = 0; o < PlayerCount(); ++o)
        if (!Player(o).Active()) auction.out[static_cast<std::size_t>(o)] = true;
    SendAction<Action::Auction>(p, {.landid = TileId(tile), .opening_price = {auction.opening}, .call_price = {auction.call}});
    NewWait(WaitKind::AuctionTick, 1000);
}

bool RulesWorker::OnAuctionBid(const PlayerRequest& request) {
    const int p = request.player;
    auto& auction = m_State.auction;
    const auto i = static_cast<std::size_t>(p);
    const auto action = Protocol::Read<Protocol::AuctionRequest>(request.body).action;
    if (!action) return Refused(request);
    const auto choice = *action;
    if (choice == UserAction::UpPrice) {
        // Tests the price after this raise, not the present one. With opening 125000, step 25000,
        // one raise made and 170000 in cash, the next price is 175000 and the raise is refused; a
        // price equal to the cash passes.
        if (auction.opening + auction.call * (auction.counts[i] + 1) > Player(p).cash) return Refused(request, PacketReason::LackOfMarble);
        ++auction.counts[i];
        auction.reachedAt[i] = ++auction.clock;
    } else if (choice == UserAction::DownPrice) {
        if (auction.counts[i] <= 0) return Refused(request);
        --auction.counts[i];
        // Coming down to a count is stamped as a new arrival. If A stops at 2 raises and B later
        // goes to 3 and back to 2, A holds the earlier stamp and wins the tie.
        auction.reachedAt[i] = ++auction.clock;
    } else if (choice == UserAction::GiveUp) {
        auction.out[i] = true;
        auction.counts[i] = 0;
    } else if (choice == UserAction::OK) {
        // Unlike giving up, this keeps the raise count, so a player who is done bidding can still
        // win.
        auction.out[i] = true;
    } else {
        return Refused(request);
    }
    Send(Protocol::AuctionBid{.count = auction.counts[i], .owner = Id(p), .action = choice});
    if (choice == UserAction::GiveUp) Send(Protocol::AuctionGiveup{.userid = Id(p)});
    bool allOut = true;
    for (int o = 0; o < PlayerCount(); ++o)
        if (!auction.out[static_cast<std::size_t>(o)]) allOut = false;
    if (allOut) CloseAuction();
    return true;
}

void RulesWorker::AuctionTick() {
    auto& auction = m_State.auction;
    // Counted down before it is sent: starting from 10, the ticks announce 9 to 1 and the tenth
    // closes the auction.
    --auction.secondsLeft;
    bool allOut = true;
    for (int o = 0; o < PlayerCount(); ++o)
        if (!auction.out[static_cast<std::size_t>(o)] && Player(o).Active()) allOut = false;
    if (auction.secondsLeft <= 0 || allOut) {
        CloseAuction();
        return;
    }
    Send(Protocol::AuctionClock{.time = auction.secondsLeft});
    NewWait(WaitKind::AuctionTick, 1000);
}

// The bidder still in with the most raises (the first to reach that count on a tie), -1 for none.
int RulesWorker::AuctionWinner() const {
    const auto& auction = m_State.auction;
    int winner = -1;
    for (int o = 0; o < PlayerCount(); ++o) {
        const auto i = static_cast<std::size_t>(o);
        // A count of zero is no bid, so the lowest possible sale is the opening price plus one
        // step.
        if (!m_State.players[i].Active() || auction.counts[i] < 1) continue;
        // Wraps to a huge index while winner is -1; the winner < 0 test below must stay first so
        // that it is not used.
        const auto w = static_cast<std::size_t>(winner);
        if (winner < 0 || auction.counts[i] > auction.counts[w] ||
            (auction.counts[i] == auction.counts[w] && auction.reachedAt[i] < auction.reachedAt[w]))
            winner = o;
    }
    return winner;
}

void RulesWorker::CloseAuction() {
    auto& auction = m_State.auction;
    int winner = AuctionWinner();
    std::int64_t price = 0;
    if (winner >= 0) {
        price = auction.opening + auction.call * auction.counts[static_cast<std::size_t>(winner)];
        // Raises were checked against the cash of their moment, so the price is checked again. A
        // winner who cannot pay leaves the tile unsold; it does not pass to the next bidder.
        if (price > Player(winner).cash) {
            winner = -1;
            price = 0;
        }
    }
    // Copied out because the reset below wipes the auction state that the reference points to.
    const int tile = auction.tile;
    if (winner >= 0) {
        PayBank(winner, price);
        Tile(tile).owner = winner;
        // Level 0 is the land itself; a level stands when its count is 1 or more.
        Tile(tile).buildings[0] = 1;
    }
    auction = AuctionState{};
    ClearWait();
    Send(Protocol::AuctionEnd{.owner = winner >= 0 ? Id(winner) : std::string(), .landid = TileId(tile), .price = price});
    WaitCodes(EAction::AuctionEnd);
    if (winner >= 0) {
        SendPlayerInfo();
        SendTileInfo();
        // The new tile may complete a colour group or the set of resorts.
        DoNext({Step{StepKind::CheckWin}});
    }
}

}  // namespace VelmorServer
