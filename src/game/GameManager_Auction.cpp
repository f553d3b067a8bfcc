// The game manager's auction (the begin notice, the owner's pick, the panel for everybody) and the
// result of the game.
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/KeepFirst.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "net/Server.h"
#include "net/records/BctAuctionBegin.h"
#include "protocol/ActionPayloads.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}
}  // namespace

// ---- auction ----

void GameManager::BctAuctionBegin(const Velmor::BctAuctionBegin& e) {
    // Copied because the callback below uses the owner after this function has returned and the
    // event may be gone.
    const std::string owner = e.Owner;
    RaiseUI(UIEvent::TurnChangeRefresh(owner));
    // The question is opened before the notice is shown, so a game step that arrives while the
    // notice is up can already close it. The other players ask nothing and carry 0, which their
    // branch does not read.
    const std::uint64_t ticket = IsMe(owner) ? Ask(QuestionKind::AuctionPick, owner) : 0;
    ShowImageNotice(eImageNotice::StartPoint, [this, owner, ticket] {
        PlaySound("Start");
        if (IsMe(owner)) {
            // If the question was closed while the notice was showing, the pick is no longer
            // wanted; opening it now would leave the board waiting for a tap nobody expects.
            if (!m_Question.IsOpen(ticket)) return;
            ClearStatus(owner);
            HideAllInfo();   // nothing over the board while the land is picked
            // From here SelectTile sends taps to Auction_Select.
            mTileSelectType = TileSelectType::TileSelect_Auction;
            if (IMap* map = Map()) {
                map->EnsureTileSelection();
                map->AuctionSelectActive(true);
            }
        } else {
            StatusText(owner, "경매할 곳을 선택하고 있습니다");
            // The other players have nothing to decide, so they report at once. The picking player
            // answers through the tile request in Auction_Select instead.
            SendActionEnd(EAction::AskAuction);
        }
    });
}

// Sends the picked land and closes the pick. The start tile cannot be auctioned; tapping it leaves
// the mode and the marking on, so another tile can be chosen.
void GameManager::Auction_Select(ITileInfo* tile) {
    if (tile == nullptr || tile->Type() == TileType::TileType_Start) return;
    if (Server* server = Server::Instance()) server->SelectAuctionLand(tile->ObjectID());
    if (IMap* map = Map()) map->AuctionSelectActive(false);
    mTileSelectType = TileSelectType::TileSelect_None;
}

// Opens the auction for every client that gets the action; there is no IsMe test as in the pick.
// Missing prices do not stop the auction, they are logged and shown as 0, and the tile is marked
// on the map even when there is no UIManager.
void GameManager::StartAuction(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    const auto auction = Protocol::Read<Protocol::AuctionPayload>(data);
    const std::string& tileId = auction.landid;
    const auto& opening = auction.opening_price.value;
    const auto& call = auction.call_price.value;
    if (!opening || !call) Engine::Log::Warning("[StartAuction] unusable prices for " + tileId + "; shown as 0");
    Ask(QuestionKind::Auction, owner);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_PanelAuction(std::make_shared<UIAuctionPanelData>(tileId, opening.value_or(0), call.value_or(0)),
                                UILocation::Center);
    if (IMap* map = Map()) map->AuctionActive(true, tileId);
}

// ---- the result ----

void GameManager::GameResult(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    RaiseUI(UIEvent::TurnChangeRefresh(owner));
    auto result = Protocol::Read<Protocol::ResultPayload>(data);
    const std::string& winner = result.win;
    KeepFirst(result.Rank, MAX_PLAYERS, "[GameResult]");
    std::vector<Rank> ranks;
    for (std::optional<Protocol::RankRow>& row : result.Rank) {
        // Skipped rows leave a gap, since each remaining row keeps the rank it was sent with: rows
        // 1, unusable, 3 are shown as ranks 1 and 3.
        if (!row) {
            Engine::Log::Warning("[GameResult] a rank row that is not an object is skipped");
            continue;
        }
        ranks.push_back(Rank{row->rank, std::move(row->id), row->marble});
    }
    // Must stay ahead of the panel below, which moves ranks away; raised later, the event would
    // carry an emptied list.
    RaiseUI(UIEvent::GameResult(winner, ranks));
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    if (ui->ShowUI_GameResult(std::make_shared<UIGameResultData>(winner, std::move(ranks)), UILocation::Center) == nullptr) {
        // Without a result panel there is no OK to end the game with: it ends here.
        Engine::Log::Warning("[GameResult] no result panel; the game ends at once");
        GameEnd();
    }
}

}  // namespace Velmor
