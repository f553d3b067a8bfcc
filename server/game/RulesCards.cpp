// The fortune cards: the draw, keeping, dropping or using a card, the defence cards, and what
// each card that acts at once does.
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include "rules/CardRules.h"

#include <algorithm>
#include <random>
#include <tuple>

namespace VelmorServer {

// Takes a fortune card from the draw to its effect, with the card code carried in the wait's value
// between question and answer. CollectCard, called for an answer or a timeout, either puts an
// active card in the player's single slot or queues an ApplyCard step for one that acts at once.
// ApplyCard then queues further steps or changes the state directly. Swaps and forced sales pass
// through Defended first, which may use up the target's held card. Scripted cards are drawn before
// random ones and leave the random generator untouched.
void RulesWorker::DrawCard(int p) {
    auto card = CardCode::EMPTY;
    if (!m_State.scriptedCards.empty()) {
        card = static_cast<CardCode>(m_State.scriptedCards.front());
        m_State.scriptedCards.pop_front();
    } else {
        card = static_cast<CardCode>(std::uniform_int_distribution<int>(0, CARD_COUNT - 1)(m_State.rng));
    }
    Ask(Decision::CollectCard, p, -1, 0, -1, Names::ToInt(card));
    PoseCollectCard();
}

void RulesWorker::PoseCollectCard() {
    SendAction<Action::Card>(m_State.wait.player, {.card = Protocol::CodeText<CardCode>::Of(static_cast<CardCode>(m_State.wait.value))});
}

bool RulesWorker::OnCollectCard(const PlayerRequest& request) {
    const auto action = Protocol::Read<Protocol::CollectCardRequest>(request.body).action;
    // The card comes from the wait, not from the request, so the client can only choose what to do
    // with it.
    const auto card = static_cast<CardCode>(m_State.wait.value);
    if (!action) return Refused(request);
    const auto choice = *action;
    if (choice != UserAction::OK && choice != UserAction::Cancel && choice != UserAction::UsePassiveCard) return Refused(request);
    // An active card can only be kept or dropped at this point, never used.
    if (choice == UserAction::UsePassiveCard && Velmor::Common::CardRules::IsActive(card)) return Refused(request);
    CollectCard(request.player, card, choice);
    return true;
}

void RulesWorker::CollectCard(int p, CardCode card, UserAction choice) {
    ClearWait();
    bool use = false;
    if (Velmor::Common::CardRules::IsActive(card)) {
        // Keeping replaces whatever card was held; cancelling leaves the earlier card in place.
        if (choice == UserAction::OK) Player(p).card = card;
    } else {
        // Both OK and UsePassiveCard use the card; Cancel alone drops it.
        use = choice != UserAction::Cancel;
    }
    Protocol::CollectItemPayload held;
    // Reports the slot as it now stands, so the list is empty when nothing is held.
    if (Player(p).card != CardCode::EMPTY) held.card.push_back(Protocol::CodeText<CardCode>::Of(Player(p).card));
    SendAction<Action::COLLECT_ITEM>(p, std::move(held));
    WaitCodes(EAction::CollectCardEnd);
    if (use) DoNext({Step{StepKind::ApplyCard, p, -1, -1, 0, Names::ToInt(card)}});
}

// A defence card of the target stops an attack; a reflect card turns it back on the attacker.
bool RulesWorker::Defended(int attacker, int target) {
    // Copied before the slot is emptied, since the reflect test further down still needs it.
    const auto card = Player(target).card;
    if (card != CardCode::__Defense && card != CardCode::__Reflect) return false;
    Player(target).card = CardCode::EMPTY;
    SendAction<Action::COLLECT_ITEM>(target);   // the defence card is gone: nothing held
    WaitCodes(EAction::CollectCardEnd);
    if (card == CardCode::__Reflect) {
        const int own = TopOwnTile(attacker, false);
        // An attacker without a tile to sell loses nothing, but the attack is stopped all the
        // same.
        if (own >= 0) {
            SellTile(attacker, own);
            SendPlayerInfo();
            SendTileInfo();
        }
    }
    return true;
}

// --- the cards that act at once ----------------------------------------------------------------------

void RulesWorker::ApplyCard(int p, CardCode card) {
    switch (card) {
    case CardCode::Worldtravel:
        DoNext({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_CruiseTravel), -1, 0, 0}, Step{StepKind::ResolveLanding, p}});
        return;
    case CardCode::Olympic: DoNext({Step{StepKind::StartOlympic, p}}); return;
    // Tile 0 is the start; the landing is resolved as a separate step after the travel.
    case CardCode::Gostart: DoNext({Step{StepKind::Travel, p, 0, -1, 0, 0}, Step{StepKind::ResolveLanding, p}}); return;
    case CardCode::Gojail:
        DoNext({Step{StepKind::Travel, p, m_Board.FirstOf(TileType::TileType_Jail), -1, 0, 1}, Step{StepKind::ResolveLanding, p}});
        return;
    case CardCode::__Swop: SwapTiles(p); return;
    case CardCode::__Sale: ForceSale(p); return;
    case CardCode::__Gamble: Gamble(p); return;
    case CardCode::__Doubletoll:
    case CardCode::__Olympichelp: RaiseRatio(p, card); return;
    case CardCode::__Donate: Donate(p); return;
    case CardCode::__Help:
        // A twentieth of the buy-in: 100000 for a buy-in of 2000000.
        BankPays(p, m_State.buyIn / 20);
        SendPlayerInfo();
        return;
    case CardCode::__Lotto:
        // Pays 1 to 10 percent of the buy-in. Multiplying before dividing matters, as the draw
        // divided by 100 would be 0 in whole numbers; a draw of 3 on 2000000 pays 60000.
        BankPays(p, m_State.buyIn * std::uniform_int_distribution<int>(1, 10)(m_State.rng) / 100);
        SendPlayerInfo();
        return;
    case CardCode::__Magicbuild: MagicBuild(p); return;
    case CardCode::__Gogobless: Player(p).blessed = true; return;
    default: return;
    }
}

// The most valuable tile of another player that has no landmark, -1 for none.
int RulesWorker::RichestOpponentTile(int p) const {
    int best = -1;
    // Starts below zero so that even a tile valued at 0 can be chosen; on equal values the first
    // tile found stays.
    std::int64_t value = -1;
    for (int t = 0; t < m_Board.Size(); ++t) {
        const auto& ts = m_State.tiles[static_cast<std::size_t>(t)];
        if (ts.owner < 0 || ts.owner == p || HasLandmark(ts)) continue;
        const auto v = Utility::GetPrice(m_State.buyIn, m_Board.At(t), ts.buildings);
        if (v > value) {
            value = v;
            best = t;
        }
    }
    return best;
}

// The player's cheapest tile for the richest tile of another.
void RulesWorker::SwapTiles(int p) {
    const int theirs = RichestOpponentTile(p);
    const int mine = CheapestOwnTile(p);
    // Checked before Defended, so a swap that cannot take place does not cost the target its
    // defence card.
    if (theirs < 0 || mine < 0 || HasLandmark(Tile(mine))) return;
    // Read before the owners change; both the defence check and the other half of the swap need
    // the old owner.
    const int other = Tile(theirs).owner;
    if (Defended(p, other)) return;
    Tile(theirs).owner = p;
    Tile(mine).owner = other;
    for (const auto& [from, to, tile] : {std::tuple{other, p, theirs}, std::tuple{p, other, mine}}) SendTakeOverNotice(from, to, tile);
    // Two take-over notices went out, one for each tile, hence two end codes.
    WaitCodes(EAction::PaymentEnd, 2);
    SendTileInfo();
    SendPlayerInfo();
    // Either side may have completed a winning set through the swap.
    DoNext({Step{StepKind::CheckWin}});
}

// The richest tile of another player sold to the bank.
void RulesWorker::ForceSale(int p) {
    const int theirs = RichestOpponentTile(p);
    if (theirs < 0) return;
    // This owner is both the one who may defend and the one whose tile is sold.
    const int other = Tile(theirs).owner;
    if (Defended(p, other)) return;
    SellTile(other, theirs);
    SendPlayerInfo();
    SendTileInfo();
}

void RulesWorker::Gamble(int p) {
    // Capped at the player's cash so that a loss cannot go below zero: with a buy-in of 2000000
    // and 40000 in cash, the stake is 40000 instead of 100000.
    const auto stake = std::min(m_State.buyIn / 20, Player(p).cash);
    if (std::uniform_int_distribution<int>(0, 1)(m_State.rng) == 1) BankPays(p, stake);
    else PayBank(p, stake);
    SendPlayerInfo();
}

// The toll of the player's top tile (double toll) or of the olympic host (olympic help) doubles.
void RulesWorker::RaiseRatio(int p, CardCode card) {
    const int tile = card == CardCode::__Doubletoll ? TopOwnTile(p, true) : m_State.olympicTile;
    // No tile of their own, or no olympic host at present: the card has no effect.
    if (tile < 0) return;
    auto& ratio = card == CardCode::__Doubletoll ? Tile(tile).eventRatio : Tile(tile).olympicRatio;
    // Doubling stops at MAX_RATIO: 8 becomes 16, and 16 stays 16.
    ratio = std::min(ratio * 2.0, MAX_RATIO);
    SendAction<Action::LandEvent>(p, {.landid = TileId(tile), .ratio = RatioOf(tile)});
    WaitCodes(EAction::LandEventEnd);
    SendTileInfo();
}

// A gift to the poorest other player still in, paid as a toll.
void RulesWorker::Donate(int p) {
    int poorest = -1;
    for (int o = 0; o < PlayerCount(); ++o)
        if (o != p && Player(o).Active() && (poorest < 0 || Player(o).cash < Player(poorest).cash)) poorest = o;
    const auto gift = std::min(m_State.buyIn / 20, Player(p).cash);
    // Nobody else is in, or the giver has no cash: no payment step is queued.
    if (poorest < 0 || gift <= 0) return;
    // The tile is -1 because no land stands behind this payment; the poorest player takes the
    // creditor's place.
    DoNext({Step{StepKind::PayToll, p, -1, poorest, gift, -1}});
}

// The next building on the first of the player's lands that is not full, free.
void RulesWorker::MagicBuild(int p) {
    for (int t = 0; t < m_Board.Size(); ++t) {
        auto& ts = Tile(t);
        // The level search below has no bound of its own and relies on full lands being skipped
        // here.
        if (ts.owner != p || !m_Board.IsLand(t) || IsFull(ts)) continue;
        // Starts above level 0, the land itself. With counts 1, 1, 0, 0 the search stops at level
        // 2, which is then built.
        int level = 1;
        while (ts.buildings[static_cast<std::size_t>(level)] >= 1) ++level;
        ts.buildings[static_cast<std::size_t>(level)] = 1;
        Send(PurchaseNotice(p, t));
        WaitCodes(EAction::PaymentEnd);
        WaitCodes(EAction::BuyLandEnd);
        SendPlayerInfo();
        // One building per card; a player whose lands are all full, or who has none, gets nothing.
        return;
    }
}

}  // namespace VelmorServer
