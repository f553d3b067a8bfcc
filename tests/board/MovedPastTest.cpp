// Questions the server has moved past, on the real board: for each kind of question put to the
// local player, the server goes on without the answer (a new turn, its own outcome, the next
// action for that player); the question's panel, or its pick mode with the fog and banner, is
// gone, and the next offer opens a fresh panel showing its own tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestWorld.h"
#include "engine/ui/UILabel.h"
#include "ui/UIManager.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

const std::string ME = BoardTestWorld::ME;
const std::string HUD = "Panel_IngameUI/";

std::string Act(const std::string& owner, int kind, const std::string& arg) {
    return R"({"cmd":"bct_action","result":"1","owner":")" + owner + R"(","action":)" + std::to_string(kind) +
           R"(,"target":0,"arg":)" + arg + "}";
}
std::string Offer(const std::string& tile, const std::string& list, int kind = 1) {
    return Act(ME, kind, R"({"tileID":")" + tile + R"(","building_level":1,"buildinglist":)" + list + "}");
}
const std::string TURN_OF_OTHER = R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})";
const std::string MY_WALK = Act(ME, 0, R"({"moveList":["Tile02","Tile03"]})");

class MovedPast : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        board = w.EnterGame();
    }
    bool FogUp() const { return board != nullptr && board->MapFog() != nullptr && board->MapFog()->activeSelf(); }

    VelmorTest::LanguageScope language{"en"};
    BoardTestWorld w;
    Ingame_Map* board = nullptr;
};

TEST_F(MovedPast, EveryQuestionClosesWhenTheServerGoesOnWithoutTheAnswer) {
    ASSERT_NE(board, nullptr);
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    w.Tile("Tile04").Build("p2", &flag);   // the takeover's tile
    w.Tile("Tile07").Build(ME, &flag);     // an olympic host
    w.engine.Advance(2.0);

    struct Case {
        const char* name;
        std::string question;
        std::string panel;       // the question's panel or banner, under the HUD
        bool pick;               // a tile pick: the fog is up while it is open
        std::string movesOn;     // what the server sends instead of waiting
    };
    const std::vector<Case> cases = {
        {"build offer, next turn", Offer("Tile02", "[1,0,0,0,0,0,0]"), "Panel_Ingame_build", false, TURN_OF_OTHER},
        {"build offer, my next action", Offer("Tile02", "[1,0,0,0,0,0,0]"), "Panel_Ingame_build", false, MY_WALK},
        {"landmark offer", Offer("Tile02", "[1,1,1,1,0,0,0]", 5), "Panel_Ingame_build_landmark", false, TURN_OF_OTHER},
        {"resort offer", Act(ME, 17, R"({"tileID":"Tile06","buildinglist":[]})"), "Panel_Ingame_buy_resort", false,
         R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile14","buildinglevel":[0]})"},
        {"takeover offer", Act(ME, 8, R"({"landid":"Tile04","price":500})"), "Panel_Ingame_Takeover", false, MY_WALK},
        {"escape", R"({"cmd":"bct_jail","result":"1","owner":")" + ME + R"(","solution":{"dice":"x","marble":100,"card":6}})",
         "Panel_Ingame_escape", false, R"({"cmd":"ack_jail","result":"1","owner":")" + ME + R"(","solution":1,"dice":[2,2]})"},
        {"card", Act(ME, 11, R"({"card":4})"), "Panel_Card_Select", false, TURN_OF_OTHER},
        {"world-tour pick", R"({"cmd":"bct_worldtour","result":"1","turn_owner":")" + ME + R"("})", "Panel_Ingame_world_tour",
         true, Act(ME, 0, R"({"moveList":["Tile26","Tile27"]})")},
        {"olympic pick", Act(ME, 14, "{}"), "Panel_Ingame_olympic", true,
         R"({"cmd":"bct_olympic","result":"1","landid":"Tile07","ratio":2})"},
        {"auction pick", R"({"cmd":"bct_auction_begin","result":"1","turn_owner":")" + ME + R"("})",
         "Panel_Ingame_auction_selectland", true, TURN_OF_OTHER},
    };
    // The next question after each: an offer on its own tile.
    const std::vector<std::string> nextTiles = {"Tile05", "Tile08"};
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Receive(c.question);
        w.engine.Advance(4.0);   // any notice before a pick has played
        ASSERT_NE(w.Active(HUD + c.panel), nullptr) << "the question is open";
        EXPECT_EQ(FogUp(), c.pick);

        w.Receive(c.movesOn);
        w.engine.Frame();
        EXPECT_EQ(w.Active(HUD + c.panel), nullptr) << "the panel or banner is gone";
        EXPECT_FALSE(FogUp());
        const TileSelectType mode = w.gm->SelectType();
        EXPECT_NE(mode, TileSelectType::TileSelect_CruiseTravel);
        EXPECT_NE(mode, TileSelectType::TileSelect_Olympic);
        EXPECT_NE(mode, TileSelectType::TileSelect_Auction);
        w.engine.Advance(3.0);   // the walk, the purchase or the olympic plays out

        const std::string& next = nextTiles[n++ % nextTiles.size()];
        w.Receive(Offer(next, "[0,0,0,0,0,0,0]"));
        w.engine.Frame();
        ASSERT_NE(w.Active(HUD + "Panel_Ingame_build"), nullptr);
        EXPECT_EQ(w.LabelText(HUD + "Panel_Ingame_build/Contents/landname/Label"), w.Tile(next).TileData.Name);
        w.Receive(TURN_OF_OTHER);
        w.engine.Frame();
        ASSERT_EQ(w.Active(HUD + "Panel_Ingame_build"), nullptr);
    }
}

// The server decides while the notice before a pick still plays: the pick never opens.
TEST_F(MovedPast, APickTheServerDecidedDuringItsNoticeNeverOpens) {
    ASSERT_NE(board, nullptr);
    w.Receive(R"({"cmd":"bct_worldtour","result":"1","turn_owner":")" + ME + R"("})");
    w.Receive(Act(ME, 0, R"({"moveList":["Tile26"]})"));
    w.engine.Advance(4.0);
    EXPECT_FALSE(FogUp());
    EXPECT_EQ(w.Active(HUD + "Panel_Ingame_world_tour"), nullptr);
    EXPECT_NE(w.gm->SelectType(), TileSelectType::TileSelect_CruiseTravel);
}

}  // namespace

namespace {

// A second offer straight after an unanswered one opens its own panel: it shows the new tile and
// its Yes buys the new tile, not the first.
TEST_F(MovedPast, AnOfferAfterAnUnansweredOneOpensItsOwnPanel) {
    ASSERT_NE(board, nullptr);
    const std::string build = HUD + "Panel_Ingame_build";
    w.Receive(Offer("Tile02", "[0,0,0,0,0,0,0]"));
    ASSERT_NE(w.Active(build), nullptr);
    w.Receive(Offer("Tile05", "[0,0,0,0,0,0,0]"));
    ASSERT_NE(w.Active(build), nullptr);
    EXPECT_EQ(w.LabelText(build + "/Contents/landname/Label"), w.Tile("Tile05").TileData.Name);
    w.Click(build + "/Contents/Btns/Btn_yes");
    const auto bought = w.SentOf("req_buy_land");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].at("landid"), "Tile05");
}

}  // namespace
