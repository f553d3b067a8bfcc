// The game flow on the real board: the game manager builds the board, pieces and dice through the
// start-up's board parts, and the board's own animations pace the end codes it sends.
#include <gtest/gtest.h>

#include "BoardTestWorld.h"
#include "app/Autoplay.h"
#include "board/DiceUI.h"
#include "engine/scene/SceneManager.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "ui/UIManager.h"
#include "ui/screens/hud/Panel_IngameUI.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

class GameOnBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.ready);
        w.AddPlayer(BoardTestWorld::ME, 0);
        w.AddPlayer("p2", 1, "Dodo001", "Tile01");
        w.gm->UserObjectPosition[BoardTestWorld::ME] = 0;
        w.gm->UserObjectPosition["p2"] = 1;
    }
    // The action-end codes sent so far, in order.
    std::vector<std::string> Ends() const {
        std::vector<std::string> codes;
        for (const auto& o : w.SentOf("noti_action_end")) codes.emplace_back(o.at("EAction").as_string());
        return codes;
    }
    bool RunUntilEnds(std::size_t n) {
        return w.RunUntil([&] { return Ends().size() >= n; }, 3000);
    }
    static std::string Act(const std::string& owner, int kind, const std::string& arg) {
        return R"({"cmd":"bct_action","result":"1","owner":")" + owner + R"(","action":)" + std::to_string(kind) +
               R"(,"target":0,"arg":)" + arg + "}";
    }
    BoardTestWorld w;
};

TEST_F(GameOnBoardTest, AGameIsPlayedOnTheRealBoardAndItsAnimationsPaceTheEndCodes) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    IMap* map = w.gm->Map();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(w.gm->Avatar(), nullptr);
    ITileInfo* start = map->FindTile("Tile01");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Type(), TileType::TileType_Start);
    EXPECT_EQ(map->FindTile("Nowhere"), nullptr);
    ASSERT_TRUE(RunUntilEnds(1));
    EXPECT_EQ(Ends(), std::vector<std::string>{"0"});

    // The turn's dice are thrown by the board's dice and reported when their total has shown.
    w.Receive(R"({"cmd":"bct_turn_dice","result":"1","dice":[1,1]})");
    EXPECT_EQ(Ends().size(), 1u) << "the throw takes its time";
    ASSERT_TRUE(RunUntilEnds(2));
    EXPECT_EQ(Ends().back(), "603");

    // A walk of two tiles ends with one MoveEnd and the touch mode back on tile information.
    w.Receive(Act("p2", 0, R"({"moveList":["Tile02","Tile03"]})"));
    EXPECT_EQ(w.gm->SelectType(), TileSelectType::TileSelect_None);
    ASSERT_TRUE(RunUntilEnds(3));
    EXPECT_EQ(Ends().back(), "608");
    EXPECT_EQ(w.gm->SelectType(), TileSelectType::TileSelect_TileInfo);
    EXPECT_EQ(w.gm->GetUserDataReferUID("p2")->CurrentPos, "Tile03");

    // A purchase: the money effect between the corners, then the flag rises on the tile.
    w.Receive(R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile03","buildinglevel":[0]})");
    ASSERT_TRUE(RunUntilEnds(5));
    const std::vector<std::string> ends = Ends();
    std::vector<std::string> purchase(ends.end() - 2, ends.end());
    std::sort(purchase.begin(), purchase.end());
    EXPECT_EQ(purchase, (std::vector<std::string>{"609", "617"}));
    EXPECT_EQ(map->FindTile("Tile03")->TileOwner(), "p2");
    EXPECT_EQ(map->FindTile("Tile03")->BuildList(), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}));   // the flag

    // A walk that cannot happen still ends, once.
    w.Receive(Act("p2", 0, R"({"moveList":[]})"));
    ASSERT_TRUE(RunUntilEnds(6));
    EXPECT_EQ(Ends().back(), "608");
    w.engine.Advance(1.0);
    EXPECT_EQ(Ends().size(), 6u);

    // An olympic on the bought tile: the effect stands under its anchor, the end goes at once.
    w.Receive(R"({"cmd":"bct_olympic","result":"1","landid":"Tile03","ratio":2})");
    EXPECT_EQ(Ends().back(), "612");
    TileInfo* host = w.gm->gameObject()->GetComponent<Ingame_Map>()->FindTile("Tile03");
    ASSERT_NE(host, nullptr);
    Engine::GameObject* olympics = host->OlympicEffect();
    ASSERT_NE(olympics, nullptr);
    EXPECT_EQ(olympics->transform()->parent(), host->OlympicAnchor());

    // A takeover: demolished, paid between the corners, rebuilt for the new owner; no landmark,
    // so no TakeOverEnd.
    const std::size_t before = Ends().size();
    w.Receive(R"({"cmd":"bct_takeover","result":"1","to":{"owner":")" + std::string(BoardTestWorld::ME) +
              R"("},"from":{"owner":"p2","landid":"Tile03"}})");
    ASSERT_TRUE(w.RunUntil([&] { return map->FindTile("Tile03")->TileOwner() == BoardTestWorld::ME; }, 3000));
    ASSERT_TRUE(RunUntilEnds(before + 1));
    w.engine.Advance(3.0);
    const std::vector<std::string> after = Ends();
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before), after.end()),
              std::vector<std::string>{"609"});

    // The end of the game takes the board down.
    w.gm->GameEnd();
    EXPECT_EQ(w.gm->Map(), nullptr);
    w.engine.Frame();
    EXPECT_EQ(w.gm->gameObject()->GetComponent<Ingame_Map>(), nullptr);
    EXPECT_EQ(w.gm->gameObject()->GetComponent<Avatar>(), nullptr);
}

// A bankruptcy gives the player's tiles back to the bank: no owner and no buildings, so the land
// panel shows no toll or takeover price and the auction pick offers them; a tile whose entry lists
// buildings has them raised again.
TEST_F(GameOnBoardTest, ABankruptPlayersTilesAreFreeForTheLandPanelAndTheAuctionPick) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    ASSERT_TRUE(RunUntilEnds(1));
    Ingame_Map* board = w.gm->gameObject()->GetComponent<Ingame_Map>();
    ASSERT_NE(board, nullptr);
    TileInfo* freed = board->FindTile("Tile02");
    TileInfo* kept = board->FindTile("Tile04");
    ASSERT_NE(freed, nullptr);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(freed->TileData.eTileType, TileType::TileType_Land);
    ASSERT_EQ(kept->TileData.eTileType, TileType::TileType_Land);
    const std::vector<std::int32_t> two{1, 1, 0, 0, 0, 0, 0};
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    freed->Build("p2", &two);
    kept->Build("p2", &flag);
    w.engine.Advance(2.0);
    ASSERT_TRUE(freed->HaveOwner());

    w.Receive(Act("p2", 23, R"({"landinfo":[{"id":"Tile02","buildinglist":[]},{"id":"Tile04","buildinglist":[1,0,0,0,0,0,0]}]})"));
    ASSERT_TRUE(RunUntilEnds(4));   // the notice's end and one BankruptEnd a tile
    std::vector<std::string> ends = Ends();
    std::sort(ends.begin() + 1, ends.end());
    EXPECT_EQ(std::vector<std::string>(ends.begin() + 1, ends.end()), (std::vector<std::string>{"618", "618", "619"}));
    w.engine.Advance(1.0);
    EXPECT_FALSE(freed->HaveOwner());
    EXPECT_TRUE(freed->BuildList().empty());
    for (const auto& slot : freed->BuildedObjects()) EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(kept->TileOwner(), "p2");
    EXPECT_EQ(kept->BuildList(), flag);
    EXPECT_NE(kept->BuildedObjects()[0].Get(), nullptr);

    const std::string panel = "Panel_IngameUI/Panel_Ingame_LandInfo";
    const std::string land = panel + "/Contents/PriceBox/";
    auto record = std::make_shared<UILandInfoData>();
    record->TileID = freed->TileData.ObjectID;
    UIManager::Instance()->ShowUI_PanelLandInfo(record);
    w.engine.Frame();
    ASSERT_NE(w.Active(panel), nullptr);
    EXPECT_EQ(w.LabelText(land + "Label_price_tolls"), "0");
    EXPECT_EQ(w.LabelText(land + "Label_price_take"), "0");
    UIManager::Instance()->HideUI_AllInfo();
    w.engine.Frame();

    board->AuctionSelectActive(true);
    auto lift = [](TileInfo* t) { return t->transform()->localPosition().y - t->defaultPos.y; };
    EXPECT_FLOAT_EQ(lift(freed), 1.8f) << "the freed tile is offered";
    EXPECT_EQ(lift(kept), 0.0f) << "a tile standing again is owned";
    board->AuctionSelectActive(false);
}

// The bot answers each tile pick by tapping, through the board's picker, a tile the pick accepts;
// the seed of --autoplay-seed drives the choice.
TEST_F(GameOnBoardTest, AutoplayAnswersTilePicksThroughTheBoardsPicker) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    ASSERT_TRUE(RunUntilEnds(1));
    Ingame_Map* board = w.gm->gameObject()->GetComponent<Ingame_Map>();
    ASSERT_NE(board, nullptr);
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    board->FindTile("Tile07")->Build(BoardTestWorld::ME, &flag);
    // In a game the menus and the loading panel are gone: nothing covers the board.
    w.Receive(R"({"cmd":"bct_ordering_start","result":"1"})");
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelMainUI(true);
    w.engine.Frame();
    App::Autoplay::Create("90000000001", "Bot", 7);

    struct Case {
        std::string broadcast;
        std::string request;
        std::function<bool(const std::string& tile)> accepted;
    };
    const std::vector<Case> cases = {
        {R"({"cmd":"bct_worldtour","result":"1","turn_owner":")" + std::string(BoardTestWorld::ME) + R"("})", "req_world_tour",
         [&](const std::string& id) { return board->FindTile(id)->TileData.eTileType != TileType::TileType_CruiseTravel; }},
        {Act(BoardTestWorld::ME, 14, "{}"), "req_olympic", [](const std::string& id) { return id == "Tile07"; }},
        {R"({"cmd":"bct_auction_begin","result":"1","turn_owner":")" + std::string(BoardTestWorld::ME) + R"("})",
         "req_select_auction_land", [&](const std::string& id) {
             TileInfo* t = board->FindTile(id);
             return t->TileOwner().empty() && t->TileData.eTileType != TileType::TileType_Start;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        w.Receive(c.broadcast);
        ASSERT_TRUE(w.RunUntil([&] { return !w.SentOf(c.request).empty(); }, 3000));
        const auto sent = w.SentOf(c.request);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(c.accepted(std::string(sent[0].at("landid").as_string()))) << sent[0].at("landid");
        EXPECT_EQ(w.gm->SelectType(), TileSelectType::TileSelect_None);
    }
}

// The bot presses and releases the HUD's roll button when the HUD shows it: the ordering roll
// while ordering, the turn roll on its turn; the button hides itself on release.
TEST_F(GameOnBoardTest, AutoplayRollsTheDiceWithTheHudsRollButton) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    App::Autoplay::Create("90000000001", "Bot", 1);
    w.Receive(R"({"cmd":"bct_ordering_start","result":"1"})");
    auto* button = Engine::SceneManager::FindObjectOfType<DiceUI>(true);
    ASSERT_NE(button, nullptr) << "the in-game HUD carries the roll button";
    ASSERT_TRUE(w.RunUntil([&] { return !w.SentOf("req_order_dice").empty(); }, 3000));
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
    EXPECT_TRUE(w.SentOf("req_turn_dice").empty());

    // Another player's turn shows no button: nothing is rolled.
    w.Receive(R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})");
    w.engine.Advance(2.0);
    EXPECT_TRUE(w.SentOf("req_turn_dice").empty());

    w.Receive(R"({"cmd":"bct_turn","result":"1","turn_owner":")" + std::string(BoardTestWorld::ME) + R"("})");
    ASSERT_TRUE(w.RunUntil([&] { return !w.SentOf("req_turn_dice").empty(); }, 3000));
    EXPECT_EQ(w.SentOf("req_order_dice").size(), 1u);
    EXPECT_EQ(w.SentOf("req_turn_dice").size(), 1u);
    EXPECT_FALSE(button->gameObject()->activeInHierarchy());
}

// The server rolls for a player who does not press in time: its outcome closes the roll button
// (and while ordering the ordering popup), whether the button was up, still to come after the turn
// picture, or held down; pressing and releasing it afterwards asks for nothing.
TEST_F(GameOnBoardTest, TheServersOwnRollClosesTheRollButtonAndTheOrderingPopup) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    auto* button = Engine::SceneManager::FindObjectOfType<DiceUI>(true);
    auto* hud = Engine::SceneManager::FindObjectOfType<Panel_IngameUI>(true);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->PlayOrderPopup, nullptr);
    const std::string me = BoardTestWorld::ME;
    const std::string ordering = R"({"cmd":"bct_ordering_start","result":"1"})";
    const std::string myTurn = R"({"cmd":"bct_turn","result":"1","turn_owner":")" + me + R"("})";
    const auto shown = [&] { return button->gameObject()->activeInHierarchy(); };
    enum class Hand { Off, Held };
    struct Case {
        const char* name;
        std::string start;
        bool waitForButton;  // the outcome comes once the button is up, or before it shows
        Hand hand;
        std::string outcome;
    };
    const std::vector<Case> cases = {
        {"the turn roll", myTurn, true, Hand::Off, R"({"cmd":"bct_turn_dice","result":"1","dice":[2,3]})"},
        {"the turn roll while held", myTurn, true, Hand::Held, R"({"cmd":"bct_turn_dice","result":"1","dice":[2,3]})"},
        {"the turn roll before the button", myTurn, false, Hand::Off, R"({"cmd":"bct_turn_dice","result":"1","dice":[2,3]})"},
        {"another player's turn", myTurn, true, Hand::Off, R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})"},
        {"the ordering roll", ordering, true, Hand::Off,
         R"({"cmd":"ack_order_dice","result":"1","owner":")" + me + R"(","dice":[3,4]})"},
        {"the ordering roll while held", ordering, true, Hand::Held,
         R"({"cmd":"ack_order_dice","result":"1","owner":")" + me + R"(","dice":[3,4]})"},
        {"the ordering roll before the seats", ordering, false, Hand::Off,
         R"({"cmd":"ack_order_dice","result":"1","owner":")" + me + R"(","dice":[3,4]})"},
        {"the order list", ordering, true, Hand::Off,
         R"({"cmd":"bct_order_list","result":"1","order_list":{"0":"p2","1":")" + me + R"("}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rolls = w.SentOf("req_turn_dice").size() + w.SentOf("req_order_dice").size();
        w.Receive(c.start);
        if (c.waitForButton) {
            ASSERT_TRUE(w.RunUntil(shown, 3000));
        }
        if (c.hand == Hand::Held) button->OnPress();
        w.Receive(c.outcome);
        w.engine.Advance(4.0);
        EXPECT_FALSE(shown()) << "the roll button stayed up";
        EXPECT_FALSE(hud->PlayOrderPopup->activeInHierarchy()) << "the ordering popup stayed up";
        if (c.hand == Hand::Held) button->OnRelease();
        button->OnPress();
        button->OnRelease();
        EXPECT_EQ(w.SentOf("req_turn_dice").size() + w.SentOf("req_order_dice").size(), rolls);
    }
    // Another player's ordering roll leaves the local player's button and popup up.
    w.Receive(ordering);
    ASSERT_TRUE(w.RunUntil(shown, 3000));
    w.Receive(R"({"cmd":"ack_order_dice","result":"1","owner":"p2","dice":[3,4]})");
    w.engine.Advance(1.0);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(hud->PlayOrderPopup->activeInHierarchy());
}

// The bot answers each decision panel the game manager opens for it with one of the panel's
// buttons, which sends that decision's request.
TEST_F(GameOnBoardTest, AutoplayAnswersTheDecisionPanels) {
    w.Receive(R"({"cmd":"enter_game","result":"1"})");
    w.Receive(R"({"cmd":"bct_ordering_start","result":"1"})");
    ASSERT_TRUE(RunUntilEnds(1));
    const std::string me = BoardTestWorld::ME;
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    w.gm->gameObject()->GetComponent<Ingame_Map>()->FindTile("Tile04")->Build("p2", &flag);
    App::Autoplay::Create("90000000001", "Bot", 3);
    struct Case {
        std::string message;
        std::vector<std::string> answers;  // any of these requests answers it
    };
    const std::vector<Case> cases = {
        {Act(me, 1, R"({"tileID":"Tile02","building_level":1,"buildinglist":[0,0,0,0,0,0,0]})"),
         {"req_buy_land", "noti_action_end"}},
        {Act(me, 8, R"({"landid":"Tile04","price":100})"), {"req_takeover"}},
        {R"({"cmd":"bct_jail","result":"1","owner":")" + me + R"(","solution":{"dice":"x","marble":10,"card":6}})", {"req_jail"}},
        {Act(me, 4, R"({"solution":[true,true,true],"toll":50,"lackingMarble":20})"), {"req_lackofmarble"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::size_t before = w.SentCount();
        w.Receive(c.message);
        const bool answered = w.RunUntil(
            [&] {
                const auto sent = w.transport.Sent();
                for (std::size_t i = before; i < sent.size(); ++i)
                    for (const std::string& cmd : c.answers)
                        if (sent[i].find("\"cmd\":\"" + cmd + "\"") != std::string::npos) return true;
                return false;
            },
            3000);
        EXPECT_TRUE(answered);
    }
}

}  // namespace
