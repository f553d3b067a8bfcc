/*
 * Builds the board from its prefab and keeps it in step with the game. Create makes the scene
 * objects and the four player corners, then Load indexes the tiles by id and writes their prices
 * and names; nearly everything else works through that index, so Load has to follow Create. Notes
 * from the bus update a player's card and money stack at the corner. The tile picks (auction,
 * world tour, olympic) share one pattern: turning on shows fog and panel and lifts the tiles on
 * offer, turning off returns every tile to its default place.
 */
#include "board/Ingame_Map.h"

#include "assets/ResManager.h"
#include "board/BoardLinks.h"
#include "board/TileInfo.h"
#include "board/cTileSelection.h"
#include "core/CardCode.h"
#include "data/TableManager.h"
#include "engine/render/TextMesh.h"
#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "rules/AuctionRules.h"
#include "rules/TollRules.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UINotiManager.h"
#include "ui/UIEvent/ChangeCard.h"
#include "ui/UIEvent/ReceivePlayerInfo.h"

namespace Velmor {

void Ingame_Map::Awake() {
    if (UINotiManager* bus = UINotiManager::Instance()) {
        m_Subscriptions += bus->Subscribe<UIEvent::ChangeCard>(this, &Ingame_Map::ChangeCard);
        m_Subscriptions += bus->Subscribe<UIEvent::ReceivePlayerInfo>(this, &Ingame_Map::ReceiveInfo);
    }
}

bool Ingame_Map::Create(const std::string& mapId) {
    // A standing board is never replaced: Clear must come first, or the call returns false and
    // changes nothing.
    if (m_MapObject) return false;
    auto prefab = ResManager::Instance().LoadObject(MAP_PATH + mapId);
    Engine::GameObject* board = prefab != nullptr ? prefab->Instantiate(nullptr) : nullptr;
    if (board == nullptr) return false;
    m_MapObject = board;
    cTileSelection* select = board->GetComponent<cTileSelection>();
    m_TileSelect = select != nullptr ? select : board->AddComponent<cTileSelection>();
    m_MapFog = board->Find("Fog");

    m_cardPos.clear();
    auto card = ResManager::Instance().LoadObject(CARD_OBJ);
    auto money = ResManager::Instance().LoadObject(MONEY_STACK);
    static const Engine::Vector3 ANGLES[4] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, -90, 0}};
    for (int k = 0; k < 4; ++k) {
        Engine::GameObject* corner = board->Find("CardPos/" + std::to_string(k));
        if (corner == nullptr) {
            Engine::Log::Error("Ingame_Map: no corner CardPos/" + std::to_string(k));
            // A missing corner is left out of m_cardPos, so Corner returns null for it and the
            // notes for that player are ignored; the other corners are still set up.
            continue;
        }
        m_cardPos[k] = corner;
        if (Engine::GameObject* c = card != nullptr ? card->Instantiate(corner->transform()) : nullptr) {
            // ChangeCard finds the card by this name, and ReceiveInfo finds the stack as
            // "MoneyObj". Changing a name here without changing the lookup stops the updates
            // without any error.
            c->SetName("CardObj");
            c->transform()->SetLocalPosition(Engine::Vector3::zero());
            c->transform()->SetLocalRotation(Engine::Quaternion::identity());
            // Hidden until a ChangeCard note reports a card.
            c->SetActive(false);
        }
        if (Engine::GameObject* m = money != nullptr ? money->Instantiate(corner->transform()) : nullptr) {
            m->SetName("MoneyObj");
            m->transform()->SetLocalPosition({-2.58f, -9.31f, -1.32f});
        }
        // Turns the corner together with the card and money placed in it, so one set of local
        // offsets serves all four sides.
        corner->transform()->SetLocalEulerAngles(ANGLES[k]);
        corner->SetActive(true);
    }
    return true;
}

// Gives an empty context when none is set, so callers need no null check.
const BoardContext& Ingame_Map::Context() const {
    static const BoardContext none;
    return m_Context ? *m_Context : none;
}

// Rebuilds the index from nothing, so it may be called again. It also returns true without a
// board, leaving the index empty.
bool Ingame_Map::Load() {
    mTileDic.clear();
    Engine::GameObject* board = m_MapObject.Get();
    if (board == nullptr) return true;
    for (TileInfo* tile : board->GetComponentsInChildren<TileInfo>(true)) {
        const std::string& id = tile->TileData.ObjectID;
        // The first tile with an id keeps it. A later one is logged and passed over: it gets no
        // context, no reference object and no place in the index, so picks and captions never
        // touch it.
        if (mTileDic.count(id) != 0) {
            Engine::Log::Error("Already have same ObjectID");
            continue;
        }
        tile->SetContext(m_Context);
        if (TileInfo* connected = ConnectTileReferObject(tile->transform(), tile)) mTileDic[id] = connected;
    }
    // Both go through Tiles(), which reads the index, so they can only run once it is filled.
    ShowPrices();
    ShowNames();
    return true;
}

void Ingame_Map::ShowPrices() {
    // The land price of each tile in the room's money, when the room is known.
    const std::int64_t buyIn = Context().BuyIn();
    if (buyIn <= 0) return;
    const bool korean = TableManager::Language() == "ko";
    for (TileInfo* tile : Tiles()) {
        const TileType type = tile->TileData.eTileType;
        if (type != TileType::TileType_Land && type != TileType::TileType_VacationSpot) continue;
        const std::int64_t price = Common::Utility::GetPrice(buyIn, tile->TileData, 0);
        if (price <= 0) continue;
        // Korean units for Korean players, thousands and millions for the others: one number and
        // one unit, which fits the tile.
        tile->SetPriceText(korean ? Common::Util::ConvertMoneyShortKorean(price) : Common::Util::ConvertMoneyShort(price));
    }
}

void Ingame_Map::ShowNames() {
    const TableManager& table = TableManager::Instance();
    for (TileInfo* tile : Tiles()) {
        const std::string& name = tile->TileData.Name;
        std::string shown = table.Localize(name);
        // A text that comes back equal to its key counts as having no translation, and the caption
        // on the model stays as it is.
        if (name.empty() || shown == name) continue;
        // Names of two words take two lines, as the board's own captions do.
        if (const auto space = shown.find(' '); space != std::string::npos) shown[space] = '\n';
        for (Engine::TextMesh* caption : tile->gameObject()->GetComponentsInChildren<Engine::TextMesh>(true))
            if (caption->gameObject()->name() == "TextMesh") caption->SetText(shown);
    }
}

// Besides destroying the board this empties the index and the corners, and resetting m_MapObject
// is what lets Create build again.
void Ingame_Map::Clear() {
    // The olympic pick's markers may stand outside the board: they go with it.
    RemoveOlympicMarkers();
    if (Engine::GameObject* board = m_MapObject.Get()) Engine::Destroy(board);
    m_MapObject = nullptr;
    mTileDic.clear();
    m_cardPos.clear();
}

// Null both for an unknown id and for a tile that has since been destroyed, so callers must check.
TileInfo* Ingame_Map::FindTile(const std::string& tileId) const {
    auto it = mTileDic.find(tileId);
    return it != mTileDic.end() ? it->second.Get() : nullptr;
}

std::vector<TileInfo*> Ingame_Map::Tiles() const {
    std::vector<TileInfo*> out;
    for (const auto& [id, ref] : mTileDic)
        if (TileInfo* t = ref.Get()) out.push_back(t);
    return out;
}

Engine::GameObject* Ingame_Map::Corner(int k) const {
    auto it = m_cardPos.find(k);
    return it != m_cardPos.end() ? it->second.Get() : nullptr;
}

TileInfo* Ingame_Map::ConnectTileReferObject(Engine::Transform* tileTransform, TileInfo* tile) {
    if (tileTransform == nullptr || tile == nullptr) return nullptr;
    tile->SetRefObject(tileTransform->gameObject());
    return tile;
}

// Only turns monopolies on: tiles not in the list keep their state, and ids not on the board are
// skipped. The monopoly mark is set even when the ratio gives no usable multiplier.
void Ingame_Map::MonopolySet(const std::vector<Velmor::MonopolySet>& list) {
    for (const auto& record : list) {
        TileInfo* tile = FindTile(record.landID);
        if (tile == nullptr) continue;
        tile->MonopolySet(true);
        // A ratio that is no whole number an int holds (NaN, infinite, huge) sets no multiplier.
        if (const auto multiplier = Common::TollRules::WholeMultiplier(record.ratio))
            tile->SetMulti(*multiplier);
        else
            Engine::Log::Warning("MonopolySet: unusable ratio for " + record.landID + "; no multiplier");
    }
}

// Null when the player has no seat or the corner is missing from the board; the note handlers then
// do nothing.
Engine::GameObject* Ingame_Map::CornerOfUser(const std::string& uid) const {
    const int k = BoardLinks::CornerOf(uid);
    return k < 0 ? nullptr : Corner(k);
}

void Ingame_Map::ChangeCard(const UIEvent::ChangeCard& note) {
    Engine::GameObject* corner = CornerOfUser(note.UserID);
    if (corner == nullptr) return;
    if (Engine::GameObject* card = corner->Find("CardObj")) card->SetActive(note.cardCode != CardCode::EMPTY);
}

// Scales cash so that one buy-in equals 25 pieces, cut to MONEY_PIECES at most. With a buy-in of
// 1,000,000, cash of 500,000 gives 12.5, so 12 before the cut; 10,000 gives 0.25, which rounds
// down to 0 but still shows one piece because there is some cash. Zero or negative cash shows
// none.
int Ingame_Map::calcMoneyIcon(std::int64_t marble) const {
    const std::int64_t buyIn = Context().BuyIn();
    // A room without a buy-in cannot scale the stack: any cash shows one piece.
    const double q = buyIn != 0 ? static_cast<double>(marble) / static_cast<double>(buyIn) * 25.0 : 0.0;
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined in C++.
    const int n = q >= 2147483647.0 ? 2147483647 : (q <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(q));
    if (n <= 0) return marble > 0 ? 1 : 0;
    return n > MONEY_PIECES ? MONEY_PIECES : n;
}

void Ingame_Map::ReceiveInfo(const UIEvent::ReceivePlayerInfo& note) {
    Engine::GameObject* corner = CornerOfUser(note.Info.id);
    if (corner == nullptr) return;
    Engine::GameObject* money = corner->Find("MoneyObj");
    if (money == nullptr) return;
    const int count = calcMoneyIcon(note.Info.marble);
    if (count == 0) {
        money->SetActive(false);
        return;
    }
    money->SetActive(true);
    // Every piece is set on each note, so the stack can shrink as well as grow: a count of 5 turns
    // on money_1 to money_5 and turns off the rest.
    for (int i = 1; i <= MONEY_PIECES; ++i) {
        Engine::GameObject* piece = money->Find("Money_Stack_Bundle/money_" + std::to_string(i));
        if (piece == nullptr) {
            Engine::Log::Error("moneyobj not found.");
            continue;
        }
        piece->SetActive(count >= i);
    }
}

// The group only matters for the default case: a plain tile of group "A" gives "Hex_BasicA".
std::string Ingame_Map::Temp_GetPrefabNameReferTileType(TileType type, const std::string& group) {
    switch (type) {
        case TileType::TileType_Start: return "Hex_Start";
        case TileType::TileType_VacationSpot: return "Hex_VacationTile";
        case TileType::TileType_CruiseTravel: return "Hex_Travel";
        case TileType::TileType_Jail: return "Hex_Snaptrap";
        case TileType::TileType_FortuneCard: return "Hex_Itemcard";
        case TileType::TileType_Event: return "Hex_Minigame";
        case TileType::TileType_Olympics: return "Hex_Olympic";
        default: return "Hex_Basic" + group;
    }
}

// Finds or adds the selection component again when the reference is empty; without a board it does
// nothing.
void Ingame_Map::EnsureTileSelection() {
    if (m_TileSelect) return;
    if (Engine::GameObject* board = m_MapObject.Get()) {
        cTileSelection* s = board->GetComponent<cTileSelection>();
        m_TileSelect = s != nullptr ? s : board->AddComponent<cTileSelection>();
    }
}

void Ingame_Map::PlaceFog(bool show, Engine::Vector3 pos) {
    if (Engine::GameObject* fog = m_MapFog.Get()) {
        fog->SetActive(show);
        fog->transform()->SetLocalPosition(pos);
    }
}

// Sets the stored default position instead of subtracting a lift, so it undoes any number of
// lifts. Buildings are only ever shown here; passing false leaves their visibility alone.
void Ingame_Map::PutTilesBack(bool showBuildings) {
    for (TileInfo* tile : Tiles()) {
        tile->transform()->SetLocalPosition(tile->defaultPos);
        if (showBuildings) tile->VisibleBuilding(true);
    }
}

namespace {
// Adds to where the tile stands now, so lifts pile up: turning a pick on twice without turning it
// off raises its tiles twice as far.
void Lift(TileInfo& tile, Engine::Vector3 by) {
    tile.transform()->SetLocalPosition(tile.transform()->localPosition() + by);
}
void Panel(SelectPanel panel, bool show) {
    if (auto& link = BoardLinks::Get().showSelectPanel) link(panel, show);
}
}  // namespace

void Ingame_Map::AuctionSelectActive(bool on) {
    if (on) {
        PlaceFog(true, ActiveFogPos);
        Panel(SelectPanel::Auction, true);
        for (TileInfo* tile : Tiles())
            if (Common::AuctionRules::CanAuction(tile->TileData.eTileType, tile->HaveOwner())) Lift(*tile, ActiveTilePos);
        return;
    }
    PlaceFog(false, ActiveFogPos);
    Panel(SelectPanel::Auction, false);
    PutTilesBack(true);
}

// Every tile is on offer except the start and the cruise travel tiles, whoever owns it.
void Ingame_Map::WorldTourActive(bool on) {
    if (on) {
        PlaceFog(true, ActiveFogPos);
        Panel(SelectPanel::WorldTour, true);
        for (TileInfo* tile : Tiles()) {
            const TileType type = tile->TileData.eTileType;
            if (type != TileType::TileType_Start && type != TileType::TileType_CruiseTravel) Lift(*tile, ActiveTilePos);
        }
        return;
    }
    PlaceFog(false, RestFogPos);
    Panel(SelectPanel::WorldTour, false);
    PutTilesBack(false);
}

void Ingame_Map::OlympicActive(bool on) {
    if (on) {
        m_HasFxList = true;
        PlaceFog(true, ActiveFogPos);
        Panel(SelectPanel::Olympic, true);
        const std::string me = Context().Me();
        for (TileInfo* tile : Tiles()) {
            // Only the player's own tiles are offered. Without the test for an empty id, a player
            // not yet known would match every tile whose owner is empty.
            if (me.empty() || tile->TileOwner() != me) continue;
            Lift(*tile, ActiveTilePos);
            // The entry may hold null when the effect cannot be made; RemoveOlympicMarkers skips
            // those.
            OlympicSelectFXList.emplace_back(OlympicFx(*tile));
        }
        return;
    }
    PlaceFog(false, RestFogPos);
    Panel(SelectPanel::Olympic, false);
    PutTilesBack(true);
    RemoveOlympicMarkers();
}

// The markers are made without a parent, so destroying the board would not take them along. The
// list is emptied too, so a second call finds nothing to destroy.
void Ingame_Map::RemoveOlympicMarkers() {
    for (auto& fx : OlympicSelectFXList)
        if (Engine::GameObject* o = fx.Get()) Engine::Destroy(o);
    OlympicSelectFXList.clear();
}

// Raises the one tile under auction, on top of any lift it already has. Turning off ignores the id
// and puts all tiles back; the fog is moved but neither shown nor hidden.
void Ingame_Map::AuctionActive(bool on, const std::string& tileId) {
    if (on) {
        if (TileInfo* tile = FindTile(tileId)) Lift(*tile, AuctionTilePos);
        return;
    }
    if (Engine::GameObject* fog = m_MapFog.Get()) fog->transform()->SetLocalPosition(ActiveFogPos);
    PutTilesBack(false);
}

Engine::GameObject* Ingame_Map::OlympicFx(TileInfo& tile) {
    // The effect is loaded on first use and kept for later markers; a failed load leaves the
    // member null and is tried again on the next call.
    if (OlympicSelectFXObj == nullptr) OlympicSelectFXObj = ResManager::Instance().LoadObject("Effect/Fx_Select");
    if (OlympicSelectFXObj == nullptr) return nullptr;
    Engine::GameObject* fx = OlympicSelectFXObj->Instantiate(nullptr);
    if (fx == nullptr) return nullptr;
    // A tile without an anchor still gets its marker, which then stays where the prefab puts it.
    if (Engine::Transform* anchor = tile.olympic.Get()) {
        fx->transform()->SetPosition(anchor->position());
        fx->transform()->SetRotation(anchor->rotation());
    }
    return fx;
}

}  // namespace Velmor
