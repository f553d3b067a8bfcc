// The game manager's action stream: the dispatch of "bct_action" over its kinds, print messages,
// taps on tiles, and the player- and tile-information updates of the mirror.
#include <algorithm>
#include <vector>

#include "core/EnumName.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "game/KeepFirst.h"
#include "game/IAvatar.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "model/Info/Player.h"
#include "model/Info/Tile.h"
#include "net/Server.h"
#include "net/records/BctAction.h"
#include "protocol/ActionPayloads.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
// Drops the notification when no UINotiManager exists, so handlers can raise events without
// checking for the UI. The unnamed namespace keeps this helper local to the source file, which
// lets the other manager files define the same function without a link clash.
void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}
}  // namespace

// Runs the steps common to the actions first, then hands the payload to one handler per kind.
// Action::None returns before anything is touched, so an open question, the dice and the panels
// stay as they are. An ignored kind still goes through the common steps, because the switch comes
// after them.
void GameManager::BctActionFunc(const BctAction& e) {
    if (e.ActType() == Action::None) return;
    // A step of the game for the player who was asked ends the question (the server decided).
    if (m_Question.OnAction(e.ActType(), e.Owner(), Map())) PickClosed();
    RaiseUI(UIEvent::ShowDice(false, false));
    Engine::Log::Info("ActType: " + EnumName(e.ActType()));
    // The game moves on: the information panels and a shortfall warning already answered close,
    // or they would stay over the board and take the taps of the next tile pick.
    HideAllInfo();

    // These are references into the event and are good only during this call. A handler that
    // carries on later has to copy what it needs, as BankruptProc does by taking owner and data by
    // value.
    const std::string& owner = e.Owner();
    const ActionTarget target = e.Target();
    const boost::json::value& data = e.Data();
    switch (e.ActType()) {
    case Action::Move: {
        // TileSelect_None makes SelectTile return at once, so taps are dead while the piece walks.
        // The callback given to MoveAvatar brings them back as TileSelect_TileInfo.
        mTileSelectType = TileSelectType::TileSelect_None;
        StatusText(owner, "캐릭터가 이동하고 있습니다");
        IAvatar* avatar = Avatar();
        const auto move = Protocol::Read<Protocol::MovePayload>(data);
        const boost::json::value salary = move.salary ? boost::json::value(*move.salary) : boost::json::value();
        // The order of the tests matters: the avatar pointer is checked before it is used, and an
        // unknown owner never reaches MoveAvatar. A false result from MoveAvatar itself counts as
        // no walk too. The salary goes in as a pointer so that a payload without one is passed as
        // nullptr, distinct from a salary of 0.
        const bool walking = avatar != nullptr && GetUserDataReferUID(owner) != nullptr &&
                             avatar->MoveAvatar(owner, move.moveList, move.salary ? &salary : nullptr,
                                                [this] { mTileSelectType = TileSelectType::TileSelect_TileInfo; });
        if (!walking) {
            // Nobody's piece walks; the move counts as played so that the turn goes on.
            Engine::Log::Warning("[Move] no walk for " + owner);
            SendActionEnd(EAction::MoveEnd);
            // The mode was set to TileSelect_None above and no walk will restore it, so it is
            // restored here; otherwise taps would stay ignored.
            mTileSelectType = TileSelectType::TileSelect_TileInfo;
        }
        break;
    }
    case Action::Buy:
    case Action::Upgrade:
        // Taps stay off during the offer and the building; PurchaseRoutine switches them back to
        // TileSelect_TileInfo when it finishes.
        mTileSelectType = TileSelectType::TileSelect_None;
        BuyBuilding(target, owner, data);
        break;
    case Action::Pay: Pay(data); break;
    case Action::LackOfMarble: LackOfMarble(target, owner, data); break;
    case Action::AskUsingItem: AskUsingItem(target, owner, data); break;
    case Action::Takeover: SelectTakeOver(target, owner, data); break;
    case Action::Jail: JailNoti(target, owner, Protocol::Read<Protocol::JailPayload>(data).tileID); break;
    case Action::WorldTour: WorldTour(target, owner); break;
    case Action::Card: SelectCard(target, owner, data); break;
    case Action::Print: {
        const auto print = Protocol::Read<Protocol::PrintPayload>(data);
        // The message decides which form the payload has: with msg filled it is a print type, with
        // msg empty it is a failure described by cmd and reason.
        if (!print.msg.Empty())
            Print(print.msg.Lenient(PrintType::Max));
        else
            PrintFailPacket(print);
        break;
    }
    case Action::COLLECT_ITEM: CardCollect(target, owner, data); break;
    case Action::OLYMPIC: Olympic(target, owner, data); break;
    case Action::Auction: StartAuction(target, owner, data); break;
    case Action::VactionBuy: BuyVacation(target, owner, data); break;
    case Action::LandEvent: LandEvent(target, owner, data); break;
    case Action::EnterJail: EnterJail(owner); break;
    case Action::EnterCruise: EnterCruise(owner); break;
    // BankruptProc suspends for two seconds, by which time the event may be gone. Its by-value
    // parameters hold their own copies of owner and data.
    case Action::Bankrupt: StartCoroutine(BankruptProc(target, owner, data)); break;
    case Action::Result: GameResult(target, owner, data); break;
    case Action::TileInfo: TileInfoUpdate(data); break;
    case Action::PlayerInfo: PlayerInfoUpdate(data); break;
    case Action::EnterStartCell: EnterStartCell(owner); break;
    case Action::Sell: SellLand(owner, data); break;
    default: break;  // UseItem, AuctionTime, Loan, LandSell and unknown kinds
    }
}

// Shows a timed message and then reports EAction::ERROR. FULL_BUILDING shows nothing and reports
// at once. Any other type reports after PRINT_SECONDS, even one that cannot be shown, so an
// unknown type from the server delays the reply but does not lose it.
void GameManager::Print(PrintType type) {
    if (type == PrintType::FULL_BUILDING) {
        SendActionEnd(EAction::ERROR);
        return;
    }
    // PrintType::Max is a defined enumerator but not a message, so it needs its own test besides
    // IsDefined.
    if (IsDefined(type) && type != PrintType::Max)
        RaiseUI(UIEvent::InGameUIPrint(type, PRINT_SECONDS));
    else
        Engine::Log::Warning("[Print] unknown print type " + std::to_string(static_cast<int>(type)) + " is not shown");
    DelayAction(PRINT_SECONDS, [] { SendActionEnd(EAction::ERROR); });
}

// Builds a string-table key from the failed command and its reason: cmd "Buy" with reason "Money"
// looks up "FailPacket_Buy__Money". A text that is empty or equals NOT_DEFINED is only logged, so
// the player does not see a blank or placeholder popup. Unlike Print, this sends no action end.
void GameManager::PrintFailPacket(const Protocol::PrintPayload& failure) {
    const std::string key = "FailPacket_" + failure.cmd + "__" + failure.reason.text;
    const std::string text = TableManager::Instance().GetString(key);
    Engine::Log::Info("PrintFailPacket");
    Engine::Log::Info("PrintFailPacket (" + text + ")");
    if (!text.empty() && text != TableManager::NOT_DEFINED) {
        if (UIManager* ui = UIManager::Instance()) ui->PopupError(text);
    }
}

// The meaning of a tap depends on mTileSelectType, which the action handlers set beforehand. The
// auction, olympic and cruise modes take one valid tile and then fall back to TileSelect_None, so
// a second tap cannot send a second request. The info mode stays on, so one tile after another can
// be opened.
void GameManager::SelectTile(ITileInfo* tile) {
    if (tile == nullptr || mTileSelectType == TileSelectType::TileSelect_None) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BtnClick();
    // Recorded before the mode is looked at, so mSelectTile also changes when the tap is refused
    // below.
    mSelectTile = tile->ObjectID();
    UIManager* ui = UIManager::Instance();
    switch (mTileSelectType) {
    case TileSelectType::TileSelect_Auction: Auction_Select(tile); break;
    case TileSelectType::TileSelect_Olympic:
        // A tile of another owner is refused without leaving the mode, so the player can simply
        // tap again.
        if (!IsMe(tile->TileOwner())) return;
        if (IMap* map = Map()) map->OlympicActive(false);
        if (Server* server = Server::Instance()) server->REQ_OLYMPIC_TILE(tile->ObjectID(), UserAction::OK);
        mTileSelectType = TileSelectType::TileSelect_None;
        break;
    case TileSelectType::TileSelect_CruiseTravel:
        // The cruise tile itself is no destination. The mode and the map marking stay on for
        // another tap.
        if (tile->Type() == TileType::TileType_CruiseTravel) return;
        if (Server* server = Server::Instance()) server->REQ_WORLDTOUR(tile->ObjectID());
        if (IMap* map = Map()) map->WorldTourActive(false);
        mTileSelectType = TileSelectType::TileSelect_None;
        break;
    case TileSelectType::TileSelect_TileInfo: {
        if (ui == nullptr) return;
        // The record types share the TileID field and the panel functions share one signature, so
        // this lambda fills and opens any of them. The show argument is a pointer to a UIManager
        // member, hence the call through ui, which was checked above.
        auto open = [&](auto record, auto show) {
            record->TileID = tile->ObjectID();
            (ui->*show)(record, UILocation::Center);
        };
        switch (tile->Type()) {
        case TileType::TileType_Land: open(std::make_shared<UILandInfoData>(), &UIManager::ShowUI_PanelLandInfo); break;
        case TileType::TileType_VacationSpot:
            open(std::make_shared<UIResortInfData>(), &UIManager::ShowUI_PanelResortInfo);
            break;
        case TileType::TileType_CruiseTravel:
            open(std::make_shared<UIWorldTourInfoData>(), &UIManager::ShowUI_PanelWorldTourInfo);
            break;
        case TileType::TileType_Jail:
            open(std::make_shared<UIDesertIslandInfoData>(), &UIManager::ShowUI_PanelDesertIslandInfo);
            break;
        case TileType::TileType_Olympics:
            open(std::make_shared<UIOlympicsInfoData>(), &UIManager::ShowUI_PanelOlympicsInfo);
            break;
        // Tile types without an information panel, such as the start tile, do nothing.
        default: break;
        }
        break;
    }
    default: break;
    }
}

// Works in two passes: first the amounts of the players named in the message are stored, then the
// whole table is ranked again. The ranking has to cover everybody, since one changed total can
// move players the message does not mention.
void GameManager::PlayerInfoUpdate(const boost::json::value& data) {
    auto update = Protocol::Read<Protocol::PlayerInfoPayload>(data);
    if (!update.info) {
        Engine::Log::Warning("[PlayerInfo] no info array");
        return;
    }
    KeepFirst(*update.info, MAX_PLAYERS, "[PlayerInfo]");
    for (Protocol::PlayerInfoEntry& entry : *update.info) {
        // Both amounts are taken out before the entry is moved into the record; afterwards the
        // entry may no longer hold them.
        const auto marble = entry.marble.value;
        const auto total = entry.Total.value;
        Info::Player record = Info::Player::From(std::move(entry));
        PlayerData* player = record.id.empty() ? nullptr : GetUserDataReferUID(record.id);
        // An entry is applied whole or not at all. If one amount is unusable, the player keeps the
        // former Marble and Total together rather than a mix of old and new.
        if (player == nullptr || !marble || !total) {
            Engine::Log::Warning("[PlayerInfo] entry skipped (unknown player or unusable amounts): " + record.id);
            continue;
        }
        player->Marble = *marble;
        player->Total = *total;
        // The move comes last because the lookup and the warning above still need record.id.
        RaiseUI(UIEvent::ReceivePlayerInfo(std::move(record)));
    }
    // Ranked by total assets, largest first; equal totals keep the table's order.
    std::vector<const std::pair<std::string, PlayerData>*> ranking;
    // The ranking holds pointers into m_UserDatas, so the table must not grow or shrink until the
    // last ReceivePriority has been raised.
    for (const auto& entry : m_UserDatas) ranking.push_back(&entry);
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto* a, const auto* b) { return a->second.Total > b->second.Total; });
    std::int32_t rank = 1;
    // Ranks are handed out by position, so equal totals still get different ranks. With A 500, B
    // 900 and C 500 in table order, B becomes 1, A 2 and C 3.
    for (const auto* entry : ranking) RaiseUI(UIEvent::ReceivePriority(rank++, entry->first));
}

// Applies the monopoly mark and the toll multiplier to each tile named in the message. A tile that
// is not found, or a ratio that gives no whole multiplier, skips that entry with both values
// unchanged.
void GameManager::TileInfoUpdate(const boost::json::value& data) {
    auto update = Protocol::Read<Protocol::TileInfoPayload>(data);
    if (!update.info) {
        Engine::Log::Warning("[TileInfo] no info array");
        return;
    }
    IMap* map = Map();
    // The board's tile count is the limit for the list; without a map there is nothing to update
    // and the limit is 0.
    KeepFirst(*update.info, map != nullptr ? map->TileCount() : 0, "[TileInfo]");
    for (Protocol::TileInfoEntry& entry : *update.info) {
        const Info::Tile record = Info::Tile::From(std::move(entry));
        const auto multiplier = WholeMultiplier(record.ratio);
        ITileInfo* tile = FindTile(record.landID, "[TileInfo]");
        if (tile == nullptr || !multiplier) {
            Engine::Log::Warning("[TileInfo] entry skipped: " + record.landID);
            continue;
        }
        tile->MonopolySet(record.IsMonopoly);
        tile->SetMulti(std::to_string(*multiplier));
    }
}

}  // namespace Velmor
