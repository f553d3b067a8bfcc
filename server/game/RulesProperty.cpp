// Property: purchases and upgrades, tolls and the toll cards, a shortfall (sell or go bankrupt),
// takeovers and sales to the bank.
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include <algorithm>
#include <climits>
#include <set>

namespace VelmorServer {

// --- purchases -------------------------------------------------------------------------------------

void RulesWorker::OfferBuy(int p, int tile) {
    const auto& t = Tile(tile);
    // A landing queues this offer after the toll and the takeover, and when no takeover happened
    // the tile still belongs to the other player, so the step ends here without a question.
    if (t.owner >= 0 && t.owner != p) return;
    if (m_Board.IsResort(tile)) {
        OfferResort(p, tile);
        return;
    }
    if (IsFull(t) && HasLandmark(t)) {
        SendPrint(PrintType::FULL_BUILDING, p);
        return;
    }
    // INT64_MAX stands for "nothing can be bought here", so it has to be tested apart from the
    // comparison with the cash.
    const auto cheapest = OfferedLevels(p, tile).cheapest;
    if (cheapest == INT64_MAX || cheapest > Player(p).cash) {
        SendPrint(PrintType::LACK_OF_MARBEL_TO_UPGRADELAND, p);
        return;
    }
    // Ask fills the wait that PoseBuy reads the player and the tile from, so it has to come first.
    Ask(Decision::Buy, p, tile);
    PoseBuy();
}

// Walks the levels from the land (0) to the last landmark (6) and returns two things: the price of
// the cheapest one on offer, whether affordable or not, and the highest level the cash reaches, -1
// if none.
RulesWorker::BuyLevels RulesWorker::OfferedLevels(int p, int tile) const {
    const auto& t = m_State.tiles[static_cast<std::size_t>(tile)];
    const auto cash = m_State.players[static_cast<std::size_t>(p)].cash;
    // The cheapest thing on offer: the land itself, the next building, or a landmark.
    BuyLevels offered{INT64_MAX, -1};
    std::int64_t spend = 0;
    for (int level = 0; level < 7; ++level) {
        if (t.buildings[static_cast<std::size_t>(level)] >= 1) continue;
        if (level >= LANDMARK_FIRST && !IsFull(t)) continue;
        // On an owned tile a building needs the land to stand already. On free land the buildings
        // stay on offer, because they can be bought together with the land.
        if (level > 0 && level < LANDMARK_FIRST && t.buildings[0] < 1 && t.owner >= 0) continue;
        const auto price = LevelPrice(tile, level);
        offered.cheapest = std::min(offered.cheapest, price);
        if (level < LANDMARK_FIRST) {
            // The levels below the landmarks add up, as one purchase may hold several of them. One
            // that no longer fits is skipped, and a later, cheaper one may still fit: with cash
            // 100 and prices 40, 70 and 50, the first brings the spend to 40, the second would
            // make 110 and is passed over, the third makes 90 and becomes the top.
            if (spend + price <= cash) {
                spend += price;
                offered.top = level;
            }
        } else if (price <= cash) {
            // A landmark is held against the whole cash, not against what is left after `spend`,
            // and each one by itself, since PurchaseCost accepts no more than one per purchase.
            offered.top = std::max(offered.top, level);
        }
    }
    // Without the land nothing else on a free tile can be bought. With cash 50, land at 60 and a
    // building at 20, the cheapest price would be 20 and OfferBuy would pose a purchase that
    // PurchaseCost has to turn down.
    if (t.owner < 0 && cash < LevelPrice(tile, 0)) offered.cheapest = INT64_MAX;
    return offered;
}

void RulesWorker::OfferResort(int p, int tile) {
    // A resort is bought with level 0 alone, so its owner has nothing more to buy on it.
    if (Tile(tile).owner == p) return;
    if (Player(p).cash < LevelPrice(tile, 0)) {
        SendPrint(PrintType::LACK_OF_MARBEL_TO_UPGRADELAND, p);
        return;
    }
    Ask(Decision::Buy, p, tile);
    PoseBuy();
}

// The offer of the tile asked about: a resort, free land, or the next buildings of an own tile.
void RulesWorker::PoseBuy() {
    // Everything the offer needs comes from the wait and the tiles, so the question can be built
    // from the state alone, without the call that asked it.
    const int p = m_State.wait.player;
    const int tile = m_State.wait.tile;
    if (m_Board.IsResort(tile)) {
        SendAction<Action::VactionBuy>(p, {.tileID = TileId(tile), .buildinglist = BuildingList(tile)});
        return;
    }
    // The top level is -1 when the cash reaches none; the offer then names level 0.
    const Protocol::BuyOfferPayload offer{
        .tileID = TileId(tile), .building_level = std::max(OfferedLevels(p, tile).top, 0), .buildinglist = BuildingList(tile)};
    if (Tile(tile).owner < 0) SendAction<Action::Buy>(p, offer);
    else SendAction<Action::Upgrade>(p, offer);
}

// The tile bought is the one in the wait; the id in the request only has to agree with it. An
// empty or absent list of levels is a valid answer and declines the offer.
bool RulesWorker::OnBuyLand(const PlayerRequest& request) {
    const int p = request.player;
    const int tile = m_State.wait.tile;
    const auto buy = Protocol::Read<Protocol::BuyLandRequest>(request.body);
    const auto levels = buy.buildinglevel.levels.value_or(std::vector<std::int32_t>{});   // none: "[]"
    // BuyLand uses the levels as indexes into the seven buildings, so one out of range has to be
    // turned down before that.
    const bool levelsExist = std::all_of(levels.begin(), levels.end(), [](int level) { return level >= 0 && level < 7; });
    if (!buy.landid || !buy.buildinglevel.readable || !levelsExist || m_Board.Find(*buy.landid) != tile) return Refused(request);
    if (levels.empty()) {
        ClearWait();
        return true;
    }
    if (!BuyLand(p, levels)) return Refused(request, PacketReason::LackOfMarble);
    // The wait may go only after BuyLand, which takes its tile from it; SendPurchase works with
    // the copy made above.
    ClearWait();
    SendPurchase(p, tile);
    return true;
}

// Buys `levels` of the offered tile; false when they cannot be bought (nothing changes then).
bool RulesWorker::BuyLand(int p, const std::vector<int>& levels) {
    const int tile = m_State.wait.tile;
    // The cost is settled for the whole list before money or tile is touched, which is what makes
    // a false result free of side effects.
    const auto cost = PurchaseCost(tile, levels);
    if (!cost || *cost > Player(p).cash) return false;
    PayBank(p, *cost);
    auto& t = Tile(tile);
    t.owner = p;
    for (int level : levels) t.buildings[static_cast<std::size_t>(level)] = 1;
    return true;
}

// What `levels` cost on `tile` as it stands; none when they are no purchase the rules allow.
std::optional<std::int64_t> RulesWorker::PurchaseCost(int tile, const std::vector<int>& levels) const {
    const auto& t = m_State.tiles[static_cast<std::size_t>(tile)];
    // A level named twice, such as {1, 1}, would be charged twice for one building; the set is
    // then smaller than the list and the purchase is turned down.
    const std::set<int> unique(levels.begin(), levels.end());
    if (unique.size() != levels.size()) return std::nullopt;
    if (m_Board.IsResort(tile)) {
        if (levels != std::vector<int>{0} || t.owner >= 0) return std::nullopt;
        return LevelPrice(tile, 0);
    }
    // Taken from the tile before the purchase, so a landmark cannot be bought in the same request
    // as the building that makes the tile full.
    const bool full = IsFull(t);
    // Land bought in the same request counts: on a free tile {0, 1, 2} passes, while {1, 2} fails
    // at level 1.
    const bool hasLand = t.buildings[0] >= 1 || unique.count(0) > 0;
    int landmarks = 0;
    std::int64_t cost = 0;
    for (int level : levels) {
        if (t.buildings[static_cast<std::size_t>(level)] >= 1) return std::nullopt;
        if (level >= LANDMARK_FIRST) {
            ++landmarks;
            if (!full || HasLandmark(t)) return std::nullopt;
        } else if (level > 0 && !hasLand) {
            return std::nullopt;
        }
        cost += LevelPrice(tile, level);
    }
    if (landmarks > 1) return std::nullopt;
    if (t.owner < 0 && unique.count(0) == 0) return std::nullopt;
    return cost;
}

// Needs the purchase already written to the tile, since the notice, the monopoly test and the
// ratios are all read from the state. With a monopoly the notice carries the ratio of each tile in
// the group, not just of the one bought.
void RulesWorker::SendPurchase(int p, int tile) {
    auto buy = PurchaseNotice(p, tile);
    if (m_Rules.IsMonopoly(m_State, tile)) {
        buy.monopoly = true;
        for (int t : m_Board.Groups().at(m_Board.At(tile).GroupID)) buy.monopoly_list.push_back({.landID = TileId(t), .ratio = RatioOf(t)});
    }
    Send(std::move(buy));
    WaitCodes(EAction::PaymentEnd);
    WaitCodes(EAction::BuyLandEnd);
    SendPlayerInfo();
    SendTileInfo();
    DoNext({Step{StepKind::CheckWin}});
}

// --- tolls -----------------------------------------------------------------------------------------

void RulesWorker::OfferUseTollCard(int p, int tile, int owner) {
    // The toll is worked out once, here, and then travels in the wait or the step, so the sum
    // shown to the player is the sum PayToll later takes.
    const auto toll = m_Rules.Toll(m_State, tile);
    const auto card = Player(p).card;
    if (card == CardCode::Tollexemption || card == CardCode::Tollhalf) {
        // The wait carries the toll as `amount`, the creditor as `other` and the card's number as
        // `value`; PoseUseTollCard and OnUsingCard read them back under those names.
        Ask(Decision::UseTollCard, p, tile, toll, owner, Names::ToInt(card));
        PoseUseTollCard();
        return;
    }
    DoNext({Step{StepKind::PayToll, p, tile, owner, toll, -1}});
}

void RulesWorker::PoseUseTollCard() {
    const auto& wait = m_State.wait;
    const auto card = static_cast<CardCode>(wait.value);
    // Whole-number halving, the same as in OnUsingCard, so the panel shows what will be charged: a
    // toll of 2501 becomes 1250.
    const auto reduced = card == CardCode::Tollexemption ? 0 : wait.amount / 2;
    SendAction<Action::AskUsingItem>(wait.player,
                                     {.card = Protocol::CodeText<CardCode>::Of(card), .toll = wait.amount, .useItemtoll = reduced});
}

bool RulesWorker::CreditorGone() const {
    // A debt to the bank has no owner (-1), so its creditor is never gone. Below edition 2 the
    // answer is no for player creditors as well.
    const int owner = m_State.wait.other;
    return m_Options.edition >= 2 && owner >= 0 && !m_State.players[static_cast<std::size_t>(owner)].Active();
}

bool RulesWorker::OnUsingCard(const PlayerRequest& request) {
    const int p = request.player;
    const auto& wait = m_State.wait;
    const auto action = Protocol::Read<Protocol::UseCardRequest>(request.body).action;
    if (!action || (*action != UserAction::OK && *action != UserAction::Cancel)) return Refused(request);
    if (CreditorGone()) {
        ClearWait();   // the toll is void: the card stays in the hand
        return true;
    }
    // `wait` refers into the state and ClearWait runs before the step is queued, so the tile, the
    // owner and the toll are copied out first.
    const int tile = wait.tile;
    const int owner = wait.other;
    auto toll = wait.amount;
    // Stays -1 when the player declines; the full toll is then due and the card remains in the
    // hand.
    int card = -1;
    if (*action == UserAction::OK) {
        card = wait.value;
        if (static_cast<CardCode>(card) == CardCode::Tollexemption) toll = 0;
        else toll = toll / 2;
        Player(p).card = CardCode::EMPTY;
    }
    ClearWait();
    DoNext({Step{StepKind::PayToll, p, tile, owner, toll, card}});
    return true;
}

void RulesWorker::PayToll(int p, int owner, std::int64_t amount, int card) {
    // A toll owed to a player who has left since is void: their tiles went back to the bank.
    if (m_Options.edition >= 2 && owner >= 0 && !Player(owner).Active()) return;
    // The amount, the creditor and the card go into the wait, so the same payment can be tried
    // again after a sale. An exempted toll arrives here as 0, passes this test and is still
    // reported with a Pay message.
    if (Player(p).cash < amount) {
        // Short of money: sell or go bankrupt (no lender in this game, so no loan).
        Ask(Decision::LackOfMarble, p, -1, amount, owner, card);
        PoseLackOfMarble();
        return;
    }
    // Below edition 2 an owner who is out can still be named here; the bank then takes the money.
    if (owner >= 0 && Player(owner).Active()) Transfer(p, owner, amount);
    else PayBank(p, amount);
    // The balances are read after the money has moved, so the message carries what both sides hold
    // now.
    SendAction<Action::Pay>(p, {.from = Id(p),
                                .from_marble = Player(p).cash,
                                .to = owner >= 0 ? Id(owner) : std::string(),
                                .marble = {amount},
                                .to_marble = owner >= 0 ? Player(owner).cash : 0,
                                .card = Protocol::CodeText<CardCode>::Of(static_cast<CardCode>(card))});
    WaitCodes(EAction::PaymentEnd);
    SendPlayerInfo();
}

void RulesWorker::PoseLackOfMarble() {
    const auto& wait = m_State.wait;
    const int p = wait.player;
    // Selling is open as long as one tile is left, landmarks included. The shortfall sent below is
    // the toll less the cash: 500 owed with 320 in hand lacks 180.
    const bool canSell = CheapestOwnTile(p) >= 0;
    // The ways out as the three flags of the panel: loan, selling, bankruptcy.
    SendAction<Action::LackOfMarble>(
        p, {.solution = json::array{false, canSell, true}, .toll = {wait.amount}, .lackingMarble = {wait.amount - Player(p).cash}});
}

bool RulesWorker::OnLackOfMarble(const PlayerRequest& request) {
    const int p = request.player;
    const auto& wait = m_State.wait;
    const auto action = Protocol::Read<Protocol::ShortfallRequest>(request.body).action;
    if (!action) return Refused(request);
    if (CreditorGone()) {
        ClearWait();   // the toll is void: nothing is sold, nobody goes bankrupt over it
        return true;
    }
    if (*action == UserAction::Sell) {
        // The same test that set the selling flag in PoseLackOfMarble, made again on the answer.
        if (CheapestOwnTile(p) < 0) return Refused(request);
        SellAndPay(p, wait.other, wait.amount, wait.value);
        return true;
    }
    if (*action == UserAction::Bankrupt) {
        GiveUpTo(p, wait.other);
        return true;
    }
    return Refused(request);   // no loans in this game
}

// The answer to a shortfall by selling: tiles go to the bank, cheapest first, until the amount
// is there (or nothing is left), then the payment is tried again.
void RulesWorker::SellAndPay(int p, int owner, std::int64_t amount, int card) {
    ClearWait();
    SellForShortfall(p, amount);
    // PayToll decides again from the start. If the sales did not bring enough, it poses the
    // shortfall once more, this time with no tile to sell, which leaves bankruptcy as the way out.
    DoNext({Step{StepKind::PayToll, p, -1, owner, amount, card}});
}

// The answer to a shortfall by going bankrupt: what the player has goes to the creditor; the
// tiles go back to the bank.
void RulesWorker::GiveUpTo(int p, int owner) {
    ClearWait();
    // The cash has to move before the Bankrupt step is queued. With no active creditor nothing is
    // handed over here.
    if (owner >= 0 && Player(owner).Active() && Player(p).cash > 0) Transfer(p, owner, Player(p).cash);
    DoNext({Step{StepKind::Bankrupt, p, -1, -1, 0, Names::ToInt(Velmor::eBankruptReason::LACK_OF_MARBLE)}});
}

// --- takeovers and sales -----------------------------------------------------------------------------

void RulesWorker::OfferTakeover(int p, int tile, int owner) {
    const auto& t = Tile(tile);
    // `owner` was noted at the landing, and the tile may have changed hands since; the offer holds
    // only if it is still theirs. A landmark rules a takeover out.
    if (t.owner != owner || owner < 0 || HasLandmark(t)) return;
    const auto price = Utility::GetTakeOverPrice(m_State.buyIn, m_Board.At(tile), t.buildings);
    if (price <= 0) return;
    // On a landing this step follows the toll, so the price is held against what the player has
    // left after paying.
    if (price > Player(p).cash) {
        SendPrint(PrintType::LACK_OF_MARBEL_TO_TAKEOVER, p);
        return;
    }
    Ask(Decision::Takeover, p, tile, price, owner);
    PoseTakeover();
}

void RulesWorker::PoseTakeover() {
    SendAction<Action::Takeover>(m_State.wait.player, {.landid = TileId(m_State.wait.tile), .price = {m_State.wait.amount}});
}

bool RulesWorker::OnTakeover(const PlayerRequest& request) {
    const int p = request.player;
    const auto& wait = m_State.wait;
    const auto answer = Protocol::Read<Protocol::TakeoverRequest>(request.body);
    if (!answer.landid || !answer.action || m_Board.Find(*answer.landid) != wait.tile) return Refused(request);
    if (*answer.action == UserAction::Cancel) {
        ClearWait();
        return true;
    }
    if (*answer.action != UserAction::OK) return Refused(request);
    // The price was fixed in the wait when the offer was made; the cash is checked again at the
    // answer, because DoTakeover transfers without a test of its own.
    if (Player(p).cash < wait.amount) return Refused(request, PacketReason::LackOfMarble);
    DoTakeover(p, wait.tile);
    return true;
}

void RulesWorker::DoTakeover(int p, int tile) {
    // The old owner and the price are read before the owner is overwritten and the wait is
    // cleared. Only the owner changes, so the buildings and the olympic ratio pass to the buyer
    // with the tile.
    const int from = Tile(tile).owner;
    const auto price = m_State.wait.amount;
    Transfer(p, from, price);
    Tile(tile).owner = p;
    ClearWait();
    SendTakeOverNotice(from, p, tile);
    WaitCodes(EAction::PaymentEnd);
    SendPlayerInfo();
    SendTileInfo();
    DoNext({Step{StepKind::CheckWin}});
}

void RulesWorker::SellTile(int owner, int tile) {
    auto& t = Tile(tile);
    // The price depends on the buildings, so it is taken before the tile is reset.
    const auto price = Utility::GetSalePrice(m_State.buyIn, m_Board.At(tile), t.buildings);
    BankPays(owner, price);
    t = TileState{};
    // Only the host is forgotten. `olympicShown` keeps the tile, and from edition 2 on HoldOlympic
    // uses it to tell the clients which tile to clear.
    if (m_State.olympicTile == tile) m_State.olympicTile = -1;
    SendAction<Action::Sell>(owner, {.landid = TileId(tile), .price = {price}});
}

void RulesWorker::SellForShortfall(int p, std::int64_t needed) {
    // Stops as soon as the cash suffices, and any surplus stays with the player. With 100 in hand,
    // 500 needed and tiles selling for 150, 200 and 400, the cash goes to 250, 450 and 850, and
    // all three are gone.
    while (Player(p).cash < needed) {
        const int tile = CheapestOwnTile(p);
        if (tile < 0) break;
        SellTile(p, tile);
    }
    // The lists go out once, after the last sale, while SellTile reports each sale by itself.
    SendPlayerInfo();
    SendTileInfo();
}

// --- a player's tiles --------------------------------------------------------------------------------

// The player's tile of the highest price, -1 for none.
int RulesWorker::TopOwnTile(int p, bool allowLandmark) const {
    int best = -1;
    // Starts below zero so that a tile priced at 0 still counts as owned. On equal prices the
    // strict comparison keeps the tile that comes first on the board.
    std::int64_t value = -1;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = m_State.tiles[static_cast<std::size_t>(t)];
        if (ts.owner != p || (!allowLandmark && HasLandmark(ts))) continue;
        const auto v = Utility::GetPrice(m_State.buyIn, m_Board.At(t), ts.buildings);
        if (v > value) {
            value = v;
            best = t;
        }
    }
    return best;
}

// The player's tile that sells for the least, -1 for none.
int RulesWorker::CheapestOwnTile(int p) const {
    int best = -1;
    std::int64_t value = INT64_MAX;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = m_State.tiles[static_cast<std::size_t>(t)];
        if (ts.owner != p) continue;
        // Compares the sale price, the one SellTile pays out, and not the price TopOwnTile ranks
        // by. Landmarks are not spared, and of equal tiles the first on the board goes.
        const auto v = Utility::GetSalePrice(m_State.buyIn, m_Board.At(t), ts.buildings);
        if (v < value) {
            value = v;
            best = t;
        }
    }
    return best;
}

}  // namespace VelmorServer
