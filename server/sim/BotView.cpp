/*
 * Holds one bot's picture of the board and works out the figures its decisions compare. Ownership
 * and buildings live in two vectors indexed by tile, both sized from the board at construction,
 * and the update methods write them as messages arrive. The queries derive prices, tolls and set
 * progress from them on each call, so nothing is cached and an update shows at once.
 */
#include "server/sim/BotView.h"

#include "protocol/ActionPayloads.h"
#include "rules/Utility.h"

#include <algorithm>

namespace VelmorServer {

using Velmor::Common::Utility;

BotView::BotView(std::string id, const Board& board, std::int64_t buyIn)
    : m_Id(std::move(id)),
      m_Board(board),
      m_BuyIn(buyIn),
      m_Cash(buyIn),
      m_Owner(static_cast<std::size_t>(board.Size())),
      m_Standing(static_cast<std::size_t>(board.Size()), Levels{}) {}

// Owners are rebuilt from the land lists rather than patched, so a tile that no player lists
// becomes free. A tile that merely changes hands keeps its standing levels. Without a player list
// nothing changes, and a player entry without a marble value leaves the cash as it was.
void BotView::ReadPlayerInfo(const Velmor::Protocol::PlayerInfoPayload& info) {
    if (!info.info) return;
    std::vector<std::string> owners(m_Owner.size());
    for (const auto& player : *info.info) {
        if (player.id == m_Id) m_Cash = player.marble.value.value_or(m_Cash);
        for (const auto& land : player.LandList)
            if (const auto tile = m_Board.Find(land)) owners[static_cast<std::size_t>(*tile)] = player.id;
    }
    // A tile back with the bank has nothing standing any more.
    for (std::size_t t = 0; t < owners.size(); ++t)
        if (owners[t].empty()) m_Standing[t] = Levels{};
    m_Owner = std::move(owners);
}

// Replaces what stood before instead of adding to it. Levels outside 0 to 6 are ignored: {0, 2, 9}
// marks 0 and 2 and clears the rest.
void BotView::SetStanding(int tile, const std::vector<std::int32_t>& levels) {
    Levels standing{};
    for (auto level : levels)
        if (level >= 0 && level < static_cast<std::int32_t>(standing.size())) standing[static_cast<std::size_t>(level)] = 1;
    m_Standing[static_cast<std::size_t>(tile)] = standing;
}

std::vector<int> BotView::MyTiles() const {
    std::vector<int> tiles;
    for (int t = 0; t < m_Board.Size(); ++t)
        if (Mine(t)) tiles.push_back(t);
    return tiles;
}

std::int64_t BotView::Price(int tile, int level) const { return Utility::GetPrice(m_BuyIn, m_Board.At(tile), level); }

std::int64_t BotView::BaseToll(int tile) const {
    if (!m_Board.IsProperty(tile) || Free(tile)) return 0;
    return Utility::GetTollPrice(m_BuyIn, m_Board.At(tile), Standing(tile));
}

std::int64_t BotView::WorstToll() const {
    std::int64_t worst = 0;
    for (int t = 0; t < m_Board.Size(); ++t)
        if (!Free(t) && !Mine(t)) worst = std::max(worst, BaseToll(t));
    return worst;
}

// Returns a reference, so a tile that is neither a resort nor land in a known group gets a static
// empty list that outlives the call.
const std::vector<int>& BotView::SetOf(int tile) const {
    static const std::vector<int> NONE;
    if (m_Board.IsResort(tile)) return m_Board.Resorts();
    const auto group = m_Board.Groups().find(m_Board.At(tile).GroupID);
    return m_Board.IsLand(tile) && group != m_Board.Groups().end() ? group->second : NONE;
}

bool BotView::CompletesSet(int tile) const {
    const auto& set = SetOf(tile);
    // all_of is true for an empty range, so without this check a tile with no set would count as
    // completing one.
    if (set.empty()) return false;
    return std::all_of(set.begin(), set.end(), [&](int t) { return t == tile || Mine(t); });
}

int BotView::MineInSet(int tile) const {
    const auto& set = SetOf(tile);
    return static_cast<int>(std::count_if(set.begin(), set.end(), [&](int t) { return t != tile && Mine(t); }));
}

int BotView::GroupsOwned() const {
    int owned = 0;
    for (const auto& [group, tiles] : m_Board.Groups())
        if (std::all_of(tiles.begin(), tiles.end(), [&](int t) { return Mine(t); })) ++owned;
    return owned;
}

}  // namespace VelmorServer
