#pragma once
// A client world with the board: the screens' world (real bundles, managers, fake transport),
// the board's components, a signed-in local player, the room's players in the game manager and
// the board "Dx_Board" created and loaded as the game manager's board (the parts the start-up
// installs), handed the game's context like every part the game manager makes.
#include <boost/json.hpp>

#include <string>
#include <vector>

#include "board/Avatar.h"
#include "board/BoardComponents.h"
#include "board/BoardLinks.h"
#include "board/Dice.h"
#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "engine/anim/Animation.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/BoardContext.h"
#include "game/GameManager.h"
#include "screens/ScreenTestWorld.h"
#include "ui/UIManager.h"

namespace VelmorTest {

class BoardTestWorld : public ScreenTestWorld {
public:
    static constexpr const char* ME = "01234567890";
    static constexpr std::int64_t BUY_IN = 1000000;

    BoardTestWorld() {
        Velmor::BoardComponents::Register();
        SignedIn(ME);
        gm = Velmor::GameManager::Instance();
        gm->BuyIn = BUY_IN;
    }

    // A player of the room: seat = colour, on `tile`, with `marble` cash.
    void AddPlayer(const std::string& id, int seat, const std::string& character = "Dodo001",
                   const std::string& tile = "Tile01", std::int64_t marble = BUY_IN) {
        boost::json::object p;
        p["Index"] = seat;
        p["id"] = id;
        p["nickname"] = "P" + std::to_string(seat);
        p["charInfo"] = boost::json::object{{"charid", character}, {"level", 1}};
        p["marble"] = marble;
        p["state"] = "set";
        p["currentPos"] = tile;
        gm->SetUserData(Velmor::PlayerData(boost::json::value(p), seat), id);
    }

    Velmor::Ingame_Map* MakeBoard() {
        map = dynamic_cast<Velmor::Ingame_Map*>(gm->AddBoard());
        return map != nullptr && map->MapObject() != nullptr ? map : nullptr;
    }
    // The game's context, for a part a test makes by itself.
    std::shared_ptr<const Velmor::BoardContext> Context() const { return gm->MakeBoardContext(); }

    // A game entered through the game manager (board, pieces, HUD) by the local player and "p2",
    // ordering begun and the menus gone, so that nothing covers the board: the game's board.
    Velmor::Ingame_Map* EnterGame() {
        AddPlayer(ME, 0);
        AddPlayer("p2", 1, "Tiki001");
        gm->UserObjectPosition[ME] = 0;
        gm->UserObjectPosition["p2"] = 1;
        Receive(R"({"cmd":"enter_game","result":"1"})");
        engine.Advance(2.5);
        Receive(R"({"cmd":"bct_ordering_start","result":"1"})");
        if (Velmor::UIManager* ui = Velmor::UIManager::Instance()) ui->HideUI_PanelMainUI(true);
        engine.Frame();
        return map = gm->gameObject()->GetComponent<Velmor::Ingame_Map>();
    }

    Velmor::TileInfo& Tile(const std::string& id) {
        Velmor::TileInfo* t = map != nullptr ? map->FindTile(id) : nullptr;
        if (t == nullptr) throw std::runtime_error("no tile " + id);
        return *t;
    }

    // Requests the client sent whose "cmd" is `cmd`.
    std::vector<boost::json::object> SentOf(const std::string& cmd) const {
        std::vector<boost::json::object> out;
        for (const std::string& text : transport.Sent()) {
            boost::system::error_code ec;
            auto v = boost::json::parse(text, ec);
            if (!ec && v.is_object() && v.as_object().contains("cmd") && v.as_object().at("cmd") == cmd.c_str())
                out.push_back(v.as_object());
        }
        return out;
    }

    // A 3D text's text, or a marker when there is none.
    static std::string Text(const Engine::TextMesh* t) { return t != nullptr ? t->text() : std::string("<no text>"); }

    Velmor::GameManager* gm = nullptr;
    Velmor::Ingame_Map* map = nullptr;
};

}  // namespace VelmorTest
