// The world tour (a trip to any tile) and the olympics (a host tile's toll raised).
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include <algorithm>

namespace VelmorServer {

// --- world tour ---------------------------------------------------------------------------------

void RulesWorker::StartWorldTour(int p) {
    Ask(Decision::WorldTour, p);
    PoseWorldTour();
}

void RulesWorker::PoseWorldTour() {
    const int p = m_State.wait.player;
    SendAction<Action::WorldTour>(p);
    Send(Protocol::WorldTourEvent{.turn_owner = Id(p)});
}

bool RulesWorker::OnWorldTour(const PlayerRequest& request) {
    const int p = request.player;
    const auto tileId = Protocol::Read<Protocol::WorldTourRequest>(request.body).landid;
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
    Ask(Decision::Olympic, p);
    PoseOlympic();
}

void RulesWorker::PoseOlympic() { SendAction<Action::OLYMPIC>(m_State.wait.player); }

bool RulesWorker::OnOlympic(const PlayerRequest& request) {
    const int p = request.player;
    const auto pick = Protocol::Read<Protocol::OlympicRequest>(request.body);
    if (!pick.action) return Refused(request);
    if (*pick.action == UserAction::Cancel) {
        ClearWait();
        return true;
    }
    const auto tile = pick.landid ? m_Board.Find(*pick.landid) : std::nullopt;
    if (*pick.action != UserAction::OK || !tile || Tile(*tile).owner != p) return Refused(request);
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
    // The clients clear the olympics from the tile that shows them: the previous host, also one
    // sold or given up since (whose own ratio went back to ×1 then).
    const int shown = previous >= 0 || m_Options.edition < 2 ? previous : m_State.olympicShown;
    m_State.olympicTile = tile;
    m_State.olympicShown = tile;
    Protocol::OlympicEvent held{.owner = Id(p), .landid = TileId(tile), .ratio = RatioOf(tile), .previous_olympic = std::nullopt};
    if (shown >= 0 && shown != tile) held.previous_olympic = Protocol::OlympicHost{.landid = TileId(shown), .ratio = RatioOf(shown)};
    Send(std::move(held));
    WaitCodes(EAction::OlympicEnd);
    SendTileInfo();
}

}  // namespace VelmorServer
