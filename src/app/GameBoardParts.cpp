/*
 * Hands over two sets of lambdas. One is moved into GameManager and makes or finds the board
 * components on a host object, returning them as interfaces; the other is written into the shared
 * BoardLinks for calls going upwards. The upward lambdas capture nothing and ask for their manager
 * at each call, so they can be installed before a manager exists and do nothing, or answer -1,
 * while there is none.
 */
#include "app/GameBoardParts.h"

#include <memory>
#include <utility>

#include "board/AnimatorEvent.h"
#include "board/Avatar.h"
#include "board/BoardLinks.h"
#include "board/Dice.h"
#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "engine/scene/GameObject.h"
#include "game/BoardContext.h"
#include "game/GameManager.h"
#include "ui/UIManager.h"

namespace Velmor::App {

void GameBoardParts::Install() {
    // The board's own components are the game's board, pieces and dice.
    BoardParts parts;
    parts.addMap = [](Engine::GameObject& host, std::shared_ptr<const BoardContext> context) -> IMap* {
        auto* map = host.AddComponent<Ingame_Map>();
        map->SetContext(std::move(context));
        return map;
    };
    parts.addAvatar = [](Engine::GameObject& host, std::shared_ptr<const BoardContext> context) -> IAvatar* {
        auto* avatar = host.AddComponent<Avatar>();
        avatar->SetContext(std::move(context));
        return avatar;
    };
    // A Dice already on the host is reused, so asking twice on one object gives the same component
    // rather than a second one.
    parts.findOrAddDice = [](Engine::GameObject& host) -> IDice* {
        if (auto* found = host.GetComponent<Dice>()) return found;
        return host.AddComponent<Dice>();
    };
    // The result tells whether onEnd was attached. On false the effect has no AnimatorEvent and
    // onEnd is dropped uncalled, so the caller has to deal with the end of the effect itself.
    parts.onAnimationEnd = [](Engine::GameObject& effect, std::function<void()> onEnd) {
        auto* relay = effect.GetComponentInChildren<AnimatorEvent>(true);
        if (relay == nullptr) return false;
        relay->SetCallback(std::move(onEnd));
        return true;
    };
    GameManager::SetBoardParts(std::move(parts));

    BoardLinks& links = BoardLinks::Get();
    // -1 means either no game manager or a uid without an entry; find is used because a lookup
    // with [] would insert one.
    links.cornerOf = [](const std::string& uid) {
        GameManager* game = GameManager::Instance();
        if (game == nullptr) return -1;
        auto it = game->UserObjectPosition.find(uid);
        return it == game->UserObjectPosition.end() ? -1 : it->second;
    };
    links.selectTile = [](TileInfo& tile) {
        if (GameManager* game = GameManager::Instance()) game->SelectTile(&tile);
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
}

}  // namespace Velmor::App
