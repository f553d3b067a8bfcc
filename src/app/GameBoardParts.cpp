#include "app/GameBoardParts.h"

#include <map>
#include <memory>
#include <utility>

#include "board/AnimatorEvent.h"
#include "board/Avatar.h"
#include "board/BoardLinks.h"
#include "board/Dice.h"
#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/IAvatar.h"
#include "game/IDice.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "ui/UIManager.h"
#include "ui/screens/common/BoardView.h"

namespace Velmor::App {

namespace {

// The board of the current game, on the game manager's object; null outside a game.
Ingame_Map* LoadedMap() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->gameObject()->GetComponent<Ingame_Map>() : nullptr;
}
TileInfo* LoadedTile(const std::string& tileId) {
    Ingame_Map* map = LoadedMap();
    return map != nullptr ? map->FindTile(tileId) : nullptr;
}

// One board tile as the game flow sees it.
class TileAdapter final : public ITileInfo {
public:
    explicit TileAdapter(TileInfo* tile) : m_Tile(tile) {}
    bool Alive() const { return static_cast<bool>(m_Tile); }

    const std::string& ObjectID() const override { return m_Tile->TileData.ObjectID; }
    TileType Type() const override { return m_Tile->TileData.eTileType; }
    const std::string& TileOwner() const override { return m_Tile->TileOwner(); }
    const std::vector<std::int32_t>& BuildList() const override { return m_Tile->BuildList(); }
    std::int64_t TakeOverPrice() const override { return m_Tile->TakeOverPrice(); }
    void Build(const std::string& owner, const std::optional<std::vector<std::int32_t>>& list, std::function<void()> onEnd,
               bool bankrupt) override {
        m_Tile->Build(owner, list ? &*list : nullptr, std::move(onEnd), bankrupt);
    }
    void AllDestroy(std::function<void()> onEnd) override { m_Tile->AllDestroy(std::move(onEnd)); }
    void Release() override { m_Tile->Release(); }
    void MonopolySet(bool on) override { m_Tile->MonopolySet(on); }
    void SetMulti(const std::string& text) override { m_Tile->SetMulti(text); }
    Engine::GameObject* OlympicEffect() const override { return m_Tile->OlympicEffect(); }
    void SetOlympicEffect(Engine::GameObject* effect) override { m_Tile->SetOlympicEffect(effect); }
    Engine::Transform* OlympicAnchor() const override { return m_Tile->OlympicAnchor(); }

private:
    Engine::Ref<TileInfo> m_Tile;
};

// The board: a component beside the board's own, which it removes when it goes.
class MapAdapter final : public Engine::Component, public IMap {
public:
    Engine::Component* Component() override { return this; }
    bool Create(const std::string& mapId) override { return Map() != nullptr && Map()->Create(mapId); }
    bool Load() override {
        m_Tiles.clear();
        return Map() != nullptr && Map()->Load();
    }
    void Clear() override {
        m_Tiles.clear();
        if (Ingame_Map* map = Map()) map->Clear();
    }
    ITileInfo* FindTile(const std::string& tileId) override {
        Ingame_Map* map = Map();
        TileInfo* tile = map != nullptr ? map->FindTile(tileId) : nullptr;
        if (tile == nullptr) return nullptr;
        auto& adapter = m_Tiles[tile];
        if (!adapter || !adapter->Alive()) adapter = std::make_unique<TileAdapter>(tile);
        return adapter.get();
    }
    std::size_t TileCount() const override {
        const Ingame_Map* map = Map();
        return map != nullptr ? map->Tiles().size() : 0;
    }
    void MonopolySet(const std::vector<Velmor::MonopolySet>& list) override {
        if (Ingame_Map* map = Map()) map->MonopolySet(list);
    }
    void WorldTourActive(bool on) override {
        if (Ingame_Map* map = Map()) map->WorldTourActive(on);
    }
    void OlympicActive(bool on) override {
        if (Ingame_Map* map = Map()) map->OlympicActive(on);
    }
    void AuctionSelectActive(bool on) override {
        if (Ingame_Map* map = Map()) map->AuctionSelectActive(on);
    }
    void AuctionActive(bool on, const std::string& tileId) override {
        if (Ingame_Map* map = Map()) map->AuctionActive(on, tileId);
    }
    void EnsureTileSelection() override {
        if (Ingame_Map* map = Map()) map->EnsureTileSelection();
    }

    Engine::Ref<Ingame_Map> m_Map;

protected:
    void OnDestroy() override {
        if (m_Map) Engine::Destroy(m_Map.Get());
    }

private:
    Ingame_Map* Map() const { return m_Map.Get(); }
    std::map<TileInfo*, std::unique_ptr<TileAdapter>> m_Tiles;
};

// The pieces.
class AvatarAdapter final : public Engine::Component, public IAvatar {
public:
    Engine::Component* Component() override { return this; }
    bool Create() override { return m_Avatar && m_Avatar->Create(); }
    void Clear() override {
        if (m_Avatar) m_Avatar->Clear();
    }
    void SetActiveAvatar(const std::string& uid, bool shown) override {
        if (m_Avatar) m_Avatar->SetActiveAvatar(uid, shown);
    }
    void SetAvatarToTile(const std::string& uid, const std::string& tileId) override {
        if (m_Avatar) m_Avatar->SetAvatarToTile(uid, tileId);
    }
    bool MoveAvatar(const std::string& uid, const boost::json::value& moveList, const boost::json::value* salary,
                    std::function<void()> onEnd) override {
        // False when no walk starts (then the pieces neither report nor run onEnd).
        return m_Avatar && m_Avatar->MoveAvatar(uid, &moveList, salary, std::move(onEnd));
    }
    void PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                       std::function<void()> callback) override {
        if (m_Avatar) {
            m_Avatar->PlayAnimation(uid, clip, delay, after, std::move(callback));
        } else if (callback) {
            callback();
        }
    }

    Engine::Ref<Avatar> m_Avatar;

protected:
    void OnDestroy() override {
        if (m_Avatar) Engine::Destroy(m_Avatar.Get());
    }
};

// The dice.
class DiceAdapter final : public Engine::Component, public IDice {
public:
    Engine::Component* Component() override { return this; }
    void CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, bool otherUser,
                       std::function<void()> onShown) override {
        if (m_Dice) {
            m_Dice->CreateDiceObj(values, parent, EAction::None, otherUser, std::move(onShown));
        } else if (onShown) {
            onShown();
        }
    }

    Engine::Ref<Dice> m_Dice;

protected:
    void OnDestroy() override {
        if (m_Dice) Engine::Destroy(m_Dice.Get());
    }
};

template <class Adapter, class Part>
Adapter* AddAdapter(Engine::GameObject& host) {
    auto* adapter = host.AddComponent<Adapter>();
    Part* part = host.AddComponent<Part>();
    if constexpr (std::is_same_v<Part, Ingame_Map>) adapter->m_Map = part;
    if constexpr (std::is_same_v<Part, Avatar>) adapter->m_Avatar = part;
    if constexpr (std::is_same_v<Part, Dice>) adapter->m_Dice = part;
    return adapter;
}

}  // namespace

void GameBoardParts::Install() {
    BoardParts parts;
    parts.addMap = [](Engine::GameObject& host) -> IMap* { return AddAdapter<MapAdapter, Ingame_Map>(host); };
    parts.addAvatar = [](Engine::GameObject& host) -> IAvatar* { return AddAdapter<AvatarAdapter, Avatar>(host); };
    parts.findOrAddDice = [](Engine::GameObject& host) -> IDice* {
        if (auto* found = host.GetComponent<DiceAdapter>(); found != nullptr && found->m_Dice) return found;
        return AddAdapter<DiceAdapter, Dice>(host);
    };
    parts.onAnimationEnd = [](Engine::GameObject& effect, std::function<void()> onEnd) {
        auto* relay = effect.GetComponentInChildren<AnimatorEvent>(true);
        if (relay == nullptr) return false;
        relay->SetCallback(std::move(onEnd));
        return true;
    };
    GameManager::SetBoardParts(std::move(parts));

    BoardLinks& links = BoardLinks::Get();
    links.cornerOf = [](const std::string& uid) {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return -1;
        auto it = game->UserObjectPosition.find(uid);
        return it == game->UserObjectPosition.end() ? -1 : it->second;
    };
    links.selectTile = [](TileInfo& tile) {
        GameManager* game = GameManager::Instance();
        IMap* map = game != nullptr ? game->Map() : nullptr;
        if (map != nullptr) game->SelectTile(map->FindTile(tile.TileData.ObjectID));
    };
    links.showSelectPanel = [](SelectPanel panel, bool show) {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) return;
        switch (panel) {
        case SelectPanel::WorldTour:
            if (show) ui->ShowUI_PanelWorldTourSelectLand(std::make_shared<UIData>());
            else ui->HideUI_PanelWorldTourSelectLand();
            break;
        case SelectPanel::Olympic:
            if (show) ui->ShowUI_PanelOlympicSelectLand(std::make_shared<UIOlympicsInfoData>());
            else ui->HideUI_PanelOlympicSelectLand();
            break;
        case SelectPanel::Auction:
            if (show) ui->ShowUI_PanelAuctionSelectLand(std::make_shared<UIData>());
            else ui->HideUI_PanelAuctionSelectLand();
            break;
        }
    };

    // The in-game panels' view of the board: a tile looked up by its identifier at each call.
    BoardView::Provider view;
    view.find = [](const std::string& tileId) -> std::optional<PanelTile> {
        const TileInfo* tile = LoadedTile(tileId);
        if (tile == nullptr) return std::nullopt;
        return PanelTile{tile->TileData, tile->m_MarkSpriteName, tile->BuildList()};
    };
    view.setTakeOverPrice = [](const std::string& tileId, std::int64_t price) {
        if (TileInfo* tile = LoadedTile(tileId)) tile->SetTakeOverPrice(price);
    };
    view.auctionActive = [](bool on, const std::string& tileId) {
        if (Ingame_Map* map = LoadedMap()) map->AuctionActive(on, tileId);
    };
    view.auctionWon = [](const std::string& tileId, const std::string& owner) {
        static const std::vector<std::int32_t> LAND{1, 0, 0, 0, 0, 0, 0};
        if (TileInfo* tile = LoadedTile(tileId)) tile->Build(owner, &LAND);
    };
    BoardView::Install(std::move(view));
}

}  // namespace Velmor::App
