#pragma once
// What a bot knows of the game, as a client would from the server's messages: its own cash and
// card, who owns each tile and what stands on it; and the sums its choices weigh (prices, tolls,
// how close a tile brings it to a colour group or the resort set).
#include "server/game/Board.h"

#include "core/CardCode.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Velmor::Protocol {
struct PlayerInfoPayload;
}  // namespace Velmor::Protocol

namespace VelmorServer {

class BotView {
public:
    using Levels = std::array<std::int32_t, 7>;

    BotView(std::string id, const Board& board, std::int64_t buyIn);

    // Updates from the server's messages.
    void ReadPlayerInfo(const Velmor::Protocol::PlayerInfoPayload& info);
    // The levels (by number) that stand on the tile now.
    void SetStanding(int tile, const std::vector<std::int32_t>& levels);
    void SetOwner(int tile, const std::string& owner) { m_Owner[static_cast<std::size_t>(tile)] = owner; }
    void SetCash(std::int64_t cash) { m_Cash = cash; }
    void SetCard(Velmor::CardCode card) { m_Card = card; }

    const std::string& Id() const { return m_Id; }
    const Board& GetBoard() const { return m_Board; }
    std::int64_t BuyIn() const { return m_BuyIn; }
    std::int64_t Cash() const { return m_Cash; }
    Velmor::CardCode Card() const { return m_Card; }

    const std::string& Owner(int tile) const { return m_Owner[static_cast<std::size_t>(tile)]; }
    bool Mine(int tile) const { return Owner(tile) == m_Id; }
    bool Free(int tile) const { return Owner(tile).empty(); }
    const Levels& Standing(int tile) const { return m_Standing[static_cast<std::size_t>(tile)]; }
    std::vector<int> MyTiles() const;

    std::int64_t Price(int tile, int level) const;
    // The toll the tile charges as it stands, before the multipliers of groups and events.
    std::int64_t BaseToll(int tile) const;
    // The highest base toll among the other players' tiles: what one unlucky landing costs.
    std::int64_t WorstToll() const;
    // Owning `tile` as well would give this player its whole colour group, or every resort.
    bool CompletesSet(int tile) const;
    // How many other tiles of the tile's set (its colour group, or the resorts) this player owns.
    int MineInSet(int tile) const;
    // Colour groups this player owns whole.
    int GroupsOwned() const;

private:
    const std::vector<int>& SetOf(int tile) const;

    std::string m_Id;
    const Board& m_Board;
    std::int64_t m_BuyIn;
    std::int64_t m_Cash;
    Velmor::CardCode m_Card = Velmor::CardCode::EMPTY;
    std::vector<std::string> m_Owner;   // by tile index; empty: the bank's
    std::vector<Levels> m_Standing;     // by tile index
};

}  // namespace VelmorServer
