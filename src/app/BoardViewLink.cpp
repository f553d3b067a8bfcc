/*
 * Hands the panels three functions that search the scene for the Ingame_Map at each call, so no
 * pointer to a board is kept across a scene change. With no map loaded, a read gives nullopt and a
 * change does nothing.
 */
#include "app/BoardViewLink.h"

#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "engine/scene/SceneManager.h"
#include "ui/screens/common/BoardView.h"

namespace Velmor::App {

namespace {
// Null when there is no map or no such tile. Use the pointer within the current call and do not
// store it.
TileInfo* Find(const std::string& tileId) {
    Ingame_Map* map = Engine::SceneManager::FindObjectOfType<Ingame_Map>();
    return map != nullptr ? map->FindTile(tileId) : nullptr;
}
}  // namespace

void BoardViewLink::Install() {
    BoardView::Provider provider;
    provider.find = [](const std::string& tileId) -> std::optional<PanelTile> {
        const TileInfo* tile = Find(tileId);
        if (tile == nullptr) return std::nullopt;
        return PanelTile{tile->TileData, tile->m_MarkSpriteName, tile->BuildList()};
    };
    provider.setTakeOverPrice = [](const std::string& tileId, std::int64_t price) {
        if (TileInfo* tile = Find(tileId)) tile->SetTakeOverPrice(price);
    };
    provider.auctionActive = [](bool on, const std::string& tileId) {
        if (Ingame_Map* map = Engine::SceneManager::FindObjectOfType<Ingame_Map>()) map->AuctionActive(on, tileId);
    };
    BoardView::Install(std::move(provider));
}

}  // namespace Velmor::App
