// Taking a running game back: the server's offer opens the yes/no popup, whose yes asks for the
// seat back; and a client rebuilt from the game as it stands (the room, "enter_game", then the
// order list, one purchase notice per owned tile, a one-tile move per piece, the player and tile
// lists, whose turn, "rejoin_done") holds the same money, owners, buildings and pieces as a
// client that played the game through.
#include "GameFlowWorld.h"

#include "account/RejoinFlow.h"
#include "net/PlayerData.h"
#include "ui/UIData.h"
#include "ui/UIManager.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using VelmorTest::GameFlowWorld;
using VelmorTest::UITestWorld;

// What a client shows of a game: each player's money and piece, each tile's owner and buildings.
struct Mirror {
    // Keyed by player id. A player the game holds no data for gets no entry, so losing one makes
    // two mirrors differ instead of reading as zero.
    std::map<std::string, std::int64_t> money;
    // Player id to the tile its piece stands on; a piece that has not walked has no entry.
    std::map<std::string, std::string> pieces;
    std::map<std::string, std::string> owners;
    std::map<std::string, std::vector<std::int32_t>> buildings;

    // Copies everything out of the world, so a mirror can outlive the world it was taken from.
    // Money comes from the game's player data, pieces from the recorded avatar calls, owners and
    // buildings from the map's tiles.
    static Mirror Of(GameFlowWorld& w) {
        Mirror m;
        for (const char* id : {"me", "p2", "p3", "p4"})
            if (const auto* player = w.game->GetUserDataReferUID(id)) m.money[id] = player->Marble;
        // A piece stands where its last walk ended.
        for (const auto& call : w.avatar->calls) {
            // Recorded calls are plain text. The prefix is 11 characters long, so the player id
            // starts at index 11.
            if (call.rfind("MoveAvatar ", 0) != 0) continue;
            // For a call starting with MoveAvatar p3 ["Tile02","Tile05"], the space after the id
            // is at index 13, so the id is the two characters from 11.
            const auto space = call.find(' ', 11);
            // Cuts from the opening bracket up to and including the closing one, leaving out
            // whatever the call lists after the tiles.
            const auto list = boost::json::parse(call.substr(space + 1, call.find(']', space) - space)).as_array();
            // Calls are read in order, so a later walk replaces an earlier one. The last tile of
            // the list is where that walk ends; the list must not be empty.
            m.pieces[call.substr(11, space - 11)] = std::string(list.back().as_string());
        }
        // Tiles without buildings or purchases are recorded too, so a tile wrongly bought in one
        // client shows up as a difference.
        for (const auto& [id, tile] : w.map->tiles) {
            m.owners[id] = tile->TileOwner();
            m.buildings[id] = tile->BuildList();
        }
        return m;
    }
};

// The message lists all four players, but just the money of "me" and "p2" varies; the other two
// stay at 1000. Both clients receive it with the same figures after their purchases.
std::string PlayerInfo(std::int64_t me, std::int64_t p2) {
    return GameFlowWorld::Action("me", 26, R"({"info":[{"id":"me","marble":)" + std::to_string(me) +
                                               R"(,"LandList":["Tile02","Tile03"],"Total":1},{"id":"p2","marble":)" + std::to_string(p2) +
                                               R"(,"LandList":["Tile04"],"Total":1},{"id":"p3","marble":1000,"LandList":[],"Total":1000},)"
                                               R"({"id":"p4","marble":1000,"LandList":[],"Total":1000}]})");
}

// The levels are spliced in as raw JSON and must be array text such as [0,1]; owner and tile get
// their quotes here.
std::string Purchase(const std::string& owner, const std::string& tile, const std::string& levels) {
    return R"({"cmd":"bct_buy_land","result":"1","owner":")" + owner + R"(","landid":")" + tile + R"(","buildinglevel":)" + levels +
           R"(,"assets":{"marble":0,"land":[]},"vaction_list":[]})";
}

// Runs ten seconds of engine time in half-second steps and finishes pending work after each, so
// that what one step starts can complete before the next.
void Settle(GameFlowWorld& w) {
    for (int i = 0; i < 20; ++i) {
        w.world.engine.Advance(0.5);
        VelmorTest::Pending().Finish();
    }
}

// Both clients are fed this same order, so seating cannot cause a difference between them.
constexpr const char* ORDER = R"({"cmd":"bct_order_list","result":"1","order_list":{"first":"me","second":"p2","third":"p3","fourth":"p4"}})";

// The game as the client that played through saw it: ordering, then the local player walks to
// Tile02 and buys it with a villa, p2 walks to Tile04 (its own) and builds, p3 and p4 walk.
Mirror PlayedThrough() {
    // This world is gone when the function returns, before the rebuilt client's world is made.
    GameFlowWorld w;
    w.EnterGame();
    UITestWorld::Feed(R"({"cmd":"bct_ordering_start","result":"1"})");
    UITestWorld::Feed(ORDER);
    UITestWorld::Feed(R"({"cmd":"bct_turn","result":"1","turn_owner":"me"})");
    UITestWorld::Feed(GameFlowWorld::Action("me", 0, R"({"moveList":["Tile02"]})"));
    UITestWorld::Feed(Purchase("me", "Tile02", "[0,1]"));
    UITestWorld::Feed(Purchase("me", "Tile03", "[0]"));
    Settle(w);
    UITestWorld::Feed(R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})");
    // The walk names each tile on the way, while the rebuilt client gets Tile04 alone. Routes may
    // differ; the mirror compares where they end.
    UITestWorld::Feed(GameFlowWorld::Action("p2", 0, R"({"moveList":["Tile02","Tile03","Tile04"]})"));
    UITestWorld::Feed(Purchase("p2", "Tile04", "[0,2]"));
    Settle(w);
    UITestWorld::Feed(GameFlowWorld::Action("p3", 0, R"({"moveList":["Tile02","Tile03","Tile04","Tile05"]})"));
    UITestWorld::Feed(GameFlowWorld::Action("p4", 0, R"({"moveList":["Tile02"]})"));
    UITestWorld::Feed(PlayerInfo(700, 850));
    UITestWorld::Feed(R"({"cmd":"bct_turn","result":"1","turn_owner":"p3"})");
    Settle(w);
    return Mirror::Of(w);
}

TEST(Rejoin, TheOfferAsksInAPopupAndYesAsksForTheSeatBack) {
    GameFlowWorld w;
    Velmor::RejoinFlow::Instance().Init();
    UITestWorld::Feed(R"({"cmd":"rejoin_offer","result":1,"room":"7","title":"Fun","seconds":280})");
    // A short step of engine time before the popup is looked for.
    w.world.engine.Advance(0.1);
    Velmor::UIManager* ui = w.world.ui;
    ASSERT_TRUE(ui->mCommonPopup);
    const auto popup = UITestWorld::RecordOf<Velmor::UICommonPopupData>(ui->mCommonPopup.Get());
    EXPECT_TRUE(popup->SelectPopup);
    EXPECT_EQ(popup->Desc, Velmor::RejoinFlow::QUESTION);
    w.MarkSent();
    popup->Yes();
    const auto sent = w.world.SentRequests();
    // Stops here if nothing was sent, since back() on an empty list is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().at("cmd").as_string(), "rejoin");
    EXPECT_EQ(sent.back().at("accept").as_string(), "1");
    // Both answers go out through the same request; its "accept" value tells yes ("1") from no
    // ("0").
    popup->No();
    EXPECT_EQ(w.world.SentRequests().back().at("accept").as_string(), "0");
}

TEST(Rejoin, ThePopupSpeaksBothLanguages) {
    // The question's text doubles as its table key, so strings.json must map it to itself and
    // strings_en.json to the English sentence.
    for (const auto& [file, question] : {std::pair{"strings.json", Velmor::RejoinFlow::QUESTION}, std::pair{"strings_en.json", "Return to your game?"}}) {
        // Without the environment variable the tables are looked for below the current directory.
        const char* root = std::getenv("VELMOR_SOURCE_DIR");
        std::ifstream in(std::string(root != nullptr ? root : ".") + "/content/resources/Table/" + file);
        ASSERT_TRUE(in.good()) << file;
        std::stringstream text;
        text << in.rdbuf();
        const boost::json::value rows = boost::json::parse(text.str());
        std::map<std::string, std::string> table;
        for (const auto& row : rows.as_array())
            table[std::string(row.at("ID").as_string())] = std::string(row.at("text").as_string());
        // A missing row reads as an empty string through operator[], so it fails this comparison.
        EXPECT_EQ(table[Velmor::RejoinFlow::QUESTION], question) << file;
        EXPECT_FALSE(table[Velmor::RejoinFlow::TITLE].empty()) << file;
    }
}

TEST(Rejoin, AClientRebuiltFromTheGameAsItStandsShowsWhatOnePlayedThroughShows) {
    const Mirror played = PlayedThrough();

    GameFlowWorld w;
    Velmor::RejoinFlow::Instance().Init();
    UITestWorld::Feed(R"({"cmd":"rejoin","result":1,"accept":1,"room":"7"})");
    w.EnterGame();
    UITestWorld::Feed(ORDER);
    UITestWorld::Feed(Purchase("me", "Tile02", "[0,1]"));
    UITestWorld::Feed(Purchase("me", "Tile03", "[0]"));
    UITestWorld::Feed(Purchase("p2", "Tile04", "[0,2]"));
    // Each piece is placed by a one-tile move to the spot where its full walk ended in the other
    // client.
    for (const auto& [id, tile] : {std::pair{"me", "Tile02"}, std::pair{"p2", "Tile04"}, std::pair{"p3", "Tile05"}, std::pair{"p4", "Tile02"}})
        UITestWorld::Feed(GameFlowWorld::Action(id, 0, std::string(R"({"moveList":[")") + tile + R"("]})"));
    UITestWorld::Feed(PlayerInfo(700, 850));
    UITestWorld::Feed(R"({"cmd":"bct_turn","result":"1","turn_owner":"p3"})");
    // Fed after the whole state; the phase check at the end expects play to be on from here.
    UITestWorld::Feed(R"({"cmd":"rejoin_done","result":1})");
    Settle(w);
    const Mirror rebuilt = Mirror::Of(w);

    // Whole maps are compared, so an extra or missing player or tile fails as well as a wrong
    // value.
    EXPECT_EQ(rebuilt.money, played.money);
    EXPECT_EQ(rebuilt.pieces, played.pieces);
    EXPECT_EQ(rebuilt.owners, played.owners);
    EXPECT_EQ(rebuilt.buildings, played.buildings);
    // Fixed values are checked too, because two equally empty mirrors would pass the comparisons
    // above.
    EXPECT_EQ(played.pieces.size(), 4u);
    EXPECT_EQ(played.pieces.at("p3"), "Tile05");
    EXPECT_EQ(rebuilt.money.at("me"), 700);
    EXPECT_EQ(rebuilt.owners.at("Tile02"), "me");
    EXPECT_FALSE(rebuilt.buildings.at("Tile02").empty());
    EXPECT_EQ(rebuilt.owners.at("Tile04"), "p2");
    EXPECT_EQ(w.game->Phase(), Velmor::GamePhase::Play) << "play resumes once the game as it stands is in";
}

}  // namespace
