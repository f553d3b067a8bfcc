// The rules engine's shared messages: the envelope, the refusal, the player and tile lists, the
// notices of purchases and takeovers, filled into the protocol's structs. The requests are read
// by their handlers, each with its request's struct.
#include "server/game/RulesWorker.h"

namespace VelmorServer {

void RulesWorker::Send(GameEvent event, const std::string& to) {
    m_Out.push_back({to, std::move(event)});
}

// The one answer to a refused request: a print of the command and the reason, to the requester.
void RulesWorker::Refuse(const std::string& userId, std::string_view cmd, PacketReason reason) {
    m_Out.clear();
    Protocol::PrintPayload print;
    print.cmd = std::string(cmd);
    print.reason = Protocol::CodeText<PacketReason>::Of(reason);
    m_Refusal = GameMessage{userId, GameAction::Of<Action::Print>(userId, ActionTarget::Owner, std::move(print))};
}

void RulesWorker::SendPlayerInfo() {
    std::vector<Protocol::PlayerInfoEntry> info;
    info.reserve(m_State.players.size());
    for (int p = 0; p < PlayerCount(); ++p)
        info.push_back({.id = Id(p),
                        .marble = {m_State.players[static_cast<std::size_t>(p)].cash},
                        .LandList = Lands(p),
                        .Total = {m_Rules.TotalAssets(m_State, p)}});
    SendAction<Action::PlayerInfo>(m_State.current, {.info = std::move(info)});
}

void RulesWorker::SendTileInfo() {
    std::vector<Protocol::TileInfoEntry> info;
    info.reserve(static_cast<std::size_t>(m_Board.Size()));
    for (int t = 0; t < m_Board.Size(); ++t)
        if (m_Board.IsProperty(t)) info.push_back({.landID = TileId(t), .IsMonopoly = m_Rules.IsMonopoly(m_State, t), .ratio = RatioOf(t)});
    SendAction<Action::TileInfo>(m_State.current, {.info = std::move(info)});
}

void RulesWorker::SendPrint(PrintType type, int owner) {
    SendAction<Action::Print>(owner, {.msg = Protocol::CodeText<PrintType>::Of(type), .cmd = {}, .reason = {}});   // a message only
    WaitCodes(EAction::ERROR);
}

// A tile gone from `from` to `to` (a takeover, or one side of a swap), with both players' assets.
void RulesWorker::SendTakeOverNotice(int from, int to, int tile) {
    Send(Protocol::TakeoverEvent{.to = {.owner = Id(to), .landid = TileId(tile), .assets = Assets(to)},
                                 .from = {.owner = Id(from), .landid = TileId(tile), .assets = Assets(from)}});
}

// What stands on `tile` after a purchase or a build by `p`.
Protocol::BuyLandEvent RulesWorker::PurchaseNotice(int p, int tile) const {
    Protocol::BuyLandEvent notice;
    notice.owner = Id(p);
    notice.landid = TileId(tile);
    notice.buildinglevel = StandingLevels(tile);
    notice.assets = Assets(p);
    notice.vaction_list = Resorts(p);
    return notice;
}

Protocol::LandAssets RulesWorker::Assets(int p) const {
    return {.marble = m_State.players[static_cast<std::size_t>(p)].cash, .land = Lands(p)};
}

std::vector<std::string> RulesWorker::Lands(int p) const {
    std::vector<std::string> lands;
    for (int t = 0; t < m_Board.Size(); ++t)
        if (m_State.tiles[static_cast<std::size_t>(t)].owner == p) lands.push_back(TileId(t));
    return lands;
}

std::vector<std::string> RulesWorker::Resorts(int p) const {
    std::vector<std::string> list;
    for (int t : m_Board.Resorts())
        if (m_State.tiles[static_cast<std::size_t>(t)].owner == p) list.push_back(TileId(t));
    return list;
}

// By level from the land to the last landmark, 1 where that level stands.
std::vector<std::int32_t> RulesWorker::BuildingList(int t) const {
    std::vector<std::int32_t> list;
    for (auto b : m_State.tiles[static_cast<std::size_t>(t)].buildings) list.push_back(b >= 1 ? 1 : 0);
    return list;
}

// The levels standing on the tile.
std::vector<std::int32_t> RulesWorker::StandingLevels(int t) const {
    std::vector<std::int32_t> list;
    const auto& b = m_State.tiles[static_cast<std::size_t>(t)].buildings;
    for (int level = 0; level < 7; ++level)
        if (b[static_cast<std::size_t>(level)] >= 1) list.push_back(level);
    return list;
}

// The game as it stands, for a client that comes back to it: only messages a client reads as the
// game goes (a purchase notice per owned tile, the olympics, a one-tile move per piece in play, a
// bankruptcy without tiles for each player out but seated, the players' and tiles' lists), so
// nothing new is needed to rebuild the board from them.
void RulesWorker::SendSnapshot() {
    if (!m_State.order.empty()) Send(OrderListEvent());
    for (int t = 0; t < m_Board.Size(); ++t)
        if (Tile(t).owner >= 0) Send(PurchaseNotice(Tile(t).owner, t));
    if (m_State.olympicTile >= 0) {
        const int host = m_State.olympicTile;
        Send(Protocol::OlympicEvent{.owner = Tile(host).owner >= 0 ? Id(Tile(host).owner) : std::string(), .landid = TileId(host),
                                    .ratio = RatioOf(host), .previous_olympic = std::nullopt});
    }
    for (int p = 0; p < PlayerCount(); ++p) {
        if (Player(p).Active())
            SendAction<Action::Move>(p, {.moveList = boost::json::array{boost::json::value(TileId(Player(p).position))}, .salary = std::nullopt});
        else if (!Player(p).left)
            SendAction<Action::Bankrupt>(p);   // out, still seated: the piece goes, no tile changes
    }
    SendPlayerInfo();
    SendTileInfo();
    // Whose turn: unless the turn's dice are awaited, whose question ("bct_turn") says it.
    const bool turnDice = m_State.wait.kind == WaitKind::Decision && m_State.wait.decision == Decision::TurnDice;
    if (m_State.phase == Phase::Play && m_State.current >= 0 && !turnDice)
        Send(Protocol::TurnStart{.turn_owner = Id(m_State.current), .DoubleTurn = m_State.doubleTurn});
}

}  // namespace VelmorServer
