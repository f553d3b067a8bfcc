// The world tour (a trip to any tile) and the olympics (a host tile's toll raised).
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include "core/PacketNames.h"

#include <algorithm>

namespace VelmorServer {

// --- world tour ---------------------------------------------------------------------------------

void RulesWorker::StartWorldTour(int p) {
    SendAction(p, Action::WorldTour, ActionTarget::Every, {});
    json::object body;
    body["cmd"] = Names::PacketNames::WorldTour;
    body["turn_owner"] = Id(p);
    Send(std::move(body));
    Ask(Decision::WorldTour, p);
}

bool RulesWorker::OnWorldTour(const PlayerRequest& request) {
    const int p = request.player;
    const auto tileId = ReadText(request.body, "landid");
    const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
    if (!tile || m_Board.At(*tile).eTileType == TileType::TileType_CruiseTravel) return Refused(request);
    ClearWait();
    DoNext({Step{StepKind::Travel, p, *tile, -1, 0, 0}, Step{StepKind::ResolveLanding, p}});
    return true;
}

// --- olympics -----------------------------------------------------------------------------------

void RulesWorker::StartOlympic(int p) {
    if (TopOwnTile(p, true) < 0) {
        SendPrint(PrintType::EMPTY_LAND_TO_OLYMPICS, p);
        return;
    }
    SendAction(p, Action::OLYMPIC, ActionTarget::Every, {});
    Ask(Decision::Olympic, p);
}

bool RulesWorker::OnOlympic(const PlayerRequest& request) {
    const int p = request.player;
    const auto tileId = ReadText(request.body, "landid");
    const auto action = ReadInt(request.body, "action");
    if (!action) return Refused(request);
    if (*action == Names::ToInt(UserAction::Cancel)) {
        ClearWait();
        return true;
    }
    const auto tile = tileId ? m_Board.Find(*tileId) : std::nullopt;
    if (*action != Names::ToInt(UserAction::OK) || !tile || Tile(*tile).owner != p) return Refused(request);
    HoldOlympic(p, *tile);
    return true;
}

// ×2 on a new host (the previous host back to ×1), again ×2 on the same host.
void RulesWorker::HoldOlympic(int p, int tile) {
    ClearWait();
    const int previous = m_State.olympicTile;
    if (previous == tile) {
        Tile(tile).olympicRatio = std::min(Tile(tile).olympicRatio * 2.0, MAX_RATIO);
    } else {
        Tile(tile).olympicRatio = 2.0;
        if (previous >= 0) Tile(previous).olympicRatio = 1.0;
    }
    m_State.olympicTile = tile;
    json::object body;
    body["cmd"] = Names::PacketNames::NotiOlympic;
    body["owner"] = Id(p);
    body["landid"] = TileId(tile);
    body["ratio"] = m_Rules.Ratio(m_State, tile);
    if (previous >= 0 && previous != tile)
        body["previous_olympic"] = json::object{{"landid", TileId(previous)}, {"ratio", m_Rules.Ratio(m_State, previous)}};
    Send(std::move(body));
    WaitCodes(EAction::OlympicEnd);
    SendTileInfo();
}

}  // namespace VelmorServer
