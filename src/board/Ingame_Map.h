#pragma once
// The board in the scene. It creates the board model from its map resource, indexes the tiles
// the model contains by their identifiers, equips the four player corners with a held-card marker
// and a money stack, answers every tile look-up, and runs the display modes in which the player
// picks a tile (the fog raised, the selectable tiles lifted). The shape of the board is authored
// in the map resource: nothing here computes a tile position. It is the game's IMap; what it reads
// of the game (the buy-in, the local player, the owners of its tiles) comes with the context the
// game manager hands it when it makes it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ListenerBus.h"
#include "core/TileType.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "board/TileInfo.h"
#include "game/BoardContext.h"
#include "game/IMap.h"
#include "net/MonopolySet.h"

namespace Engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace Engine

namespace Velmor {

class cTileSelection;
namespace UIEvent {
class ChangeCard;
class ReceivePlayerInfo;
}  // namespace UIEvent

class Ingame_Map : public Engine::Component, public IMap {
public:
    static constexpr const char* MAP_PATH = "Prefabs/Map/";
    static constexpr const char* CARD_OBJ = "Prefabs/Map/CardObj";
    static constexpr const char* MONEY_STACK = "Prefabs/Map/Money_Stack";
    static constexpr int MONEY_PIECES = 50;

    // What the board reads of the game (handed on to each tile as it is indexed).
    void SetContext(std::shared_ptr<const BoardContext> context) { m_Context = std::move(context); }
    const BoardContext& Context() const;

    Engine::Component* Component() override { return this; }
    bool Create(const std::string& mapId) override;
    bool Load() override;
    void Clear() override;
    TileInfo* FindTile(const std::string& tileId) const override;
    std::size_t TileCount() const override { return mTileDic.size(); }
    // Every tile, in the order of the tile map.
    std::vector<TileInfo*> Tiles() const;

    Engine::GameObject* MapObject() const { return m_MapObject.Get(); }
    cTileSelection* TileSelect() const { return m_TileSelect.Get(); }
    Engine::GameObject* MapFog() const { return m_MapFog.Get(); }
    Engine::GameObject* Corner(int k) const;

    void MonopolySet(const std::vector<Velmor::MonopolySet>& list) override;
    TileInfo* ConnectTileReferObject(Engine::Transform* tileTransform, TileInfo* tile);

    void ChangeCard(const UIEvent::ChangeCard& note);
    void ReceiveInfo(const UIEvent::ReceivePlayerInfo& note);
    // Money pieces for a cash amount: 25 at the room's buy-in, at most 50, at least one for any
    // positive cash.
    int calcMoneyIcon(std::int64_t marble) const;

    Engine::GameObject* OlympicFx(TileInfo& tile);
    void AuctionSelectActive(bool on) override;
    void WorldTourActive(bool on) override;
    void OlympicActive(bool on) override;
    void AuctionActive(bool on, const std::string& tileId = {}) override;
    // Adds the touch picker to the board when it has none.
    void EnsureTileSelection() override;

    static std::string Temp_GetPrefabNameReferTileType(TileType type, const std::string& group);

    const Engine::Vector3 ActiveFogPos{0.0f, 2.5f, 0.0f};
    const Engine::Vector3 ActiveTilePos{0.0f, 1.8f, 0.0f};
    const Engine::Vector3 AuctionTilePos{0.0f, 0.3f, 0.0f};
    const Engine::Vector3 RestFogPos{0.0f, 0.8f, 0.0f};
    std::vector<Engine::Ref<Engine::GameObject>> OlympicSelectFXList;
    bool HasOlympicSelectFXList() const { return m_HasFxList; }

protected:
    void Awake() override;

private:
    // Its listeners, unregistered when the board goes.
    Subscriptions m_Subscriptions;
    // The corner of a user, or null when the user has none.
    Engine::GameObject* CornerOfUser(const std::string& uid) const;
    void PlaceFog(bool show, Engine::Vector3 pos);
    void PutTilesBack(bool showBuildings);
    void RemoveOlympicMarkers();
    void ShowPrices();
    // Each tile's caption in the player's language (the board is authored with the English names).
    void ShowNames();

    std::map<int, Engine::Ref<Engine::GameObject>> m_cardPos;
    Engine::Ref<cTileSelection> m_TileSelect;
    std::map<std::string, Engine::Ref<TileInfo>> mTileDic;
    Engine::Ref<Engine::GameObject> m_MapObject;
    Engine::Ref<Engine::GameObject> m_MapFog;
    std::shared_ptr<const Engine::Prefab> OlympicSelectFXObj;
    bool m_HasFxList = false;
    std::shared_ptr<const BoardContext> m_Context;
};

}  // namespace Velmor
