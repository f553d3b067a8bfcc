// The real client in a game against the scriptable TLS test server: the server plays one question
// of each kind and checks that the client answers it with the right request. An `--autoplay`
// client answers every question through the screens and the board's tile picker; a `--script`
// client taps a tile with `tap-tile` while the in-game HUD is up.
#include <boost/json/parse.hpp>

#include <initializer_list>

#include "ScriptedServerRun.h"

using namespace VelmorTest::E2e;
using VelmorTest::TestWebSocketServer;

namespace {

constexpr const char* OTHER = "p2";

std::string End(int code) { return R"({"cmd":"noti_action_end","EAction":")" + std::to_string(code) + R"("})"; }

std::string Act(const std::string& owner, int kind, const std::string& arg, int target = 0) {
    return R"({"cmd":"bct_action","result":"1","owner":")" + owner + R"(","action":)" + std::to_string(kind) +
           R"(,"target":)" + std::to_string(target) + R"(,"arg":)" + arg + "}";
}

// A request named `cmd` whose `member` (when given) is one of `values`; `accept` may look further.
TestWebSocketServer::Predicate Request(const std::string& cmd, const std::string& member = "",
                                       std::initializer_list<std::string> values = {},
                                       std::function<bool(const std::string&)> accept = {}) {
    std::vector<std::string> allowed(values);
    return [=](const std::string& text) {
        boost::json::error_code ec;
        const boost::json::value v = boost::json::parse(text, ec);
        if (ec || !v.is_object()) return false;
        const boost::json::object& o = v.as_object();
        const auto* name = o.if_contains("cmd");
        if (name == nullptr || !name->is_string() || name->as_string() != cmd) return false;
        if (member.empty()) return true;
        const auto* value = o.if_contains(member);
        if (value == nullptr || !value->is_string()) return false;
        const std::string got(value->as_string());
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), got) == allowed.end()) return false;
        return !accept || accept(got);
    };
}

// A request or an end code, either of which answers a question.
TestWebSocketServer::Predicate Either(TestWebSocketServer::Predicate a, TestWebSocketServer::Predicate b) {
    return [=](const std::string& text) { return a(text) || b(text); };
}

std::string Player(int index, const std::string& id, const std::string& nick, const std::string& character,
                   const std::string& state) {
    return R"({"Index":)" + std::to_string(index) + R"(,"id":")" + id + R"(","nickname":")" + nick +
           R"(","charInfo":{"charid":")" + character + R"(","level":1},"marble":5000000,"state":")" + state +
           R"(","currentPos":"Tile01"})";
}

std::string LoginAnswer(const std::string& me, const std::string& nick) {
    return R"({"cmd":"login","result":"1","user":"{\"id\":\")" + me + R"(\",\"nickname\":\")" + nick +
           R"(\",\"coin\":1500,\"gem\":3,\"marble\":1000,\"main_character\":\"c-1\",)"
           R"(\"inventory\":{\"item\":[],\"dice\":[],\"character\":[{\"uuid\":\"c-1\",\"category\":0,)"
           R"(\"id\":\"Tiki001\",\"count\":1,\"level\":3,\"exp\":0}]}}"})";
}

using ScriptedGame = ScriptedServerRun;

// The bot joins a room, readies and is then put one question of each kind: the ordering and the
// turn roll, a move, the build, landmark and resort offers, a takeover, the desert island, a
// shortfall, a card to keep and a card to use, the world-tour, olympic and auction tile picks and
// an auction. Each answer must be the request its question calls for; the picks must name a tile
// the pick accepts. Nothing else may be sent (the warning stays open after its answer and must not
// be answered twice).
TEST_F(ScriptedGame, AutoplayAnswersEveryQuestionWithItsRequest) {
    const std::string code = RandomGuestCode();
    const std::string me = "acc-" + code;
    const std::string players = "[" + Player(0, OTHER, "Nina", "Nina001", "set") + "," + Player(1, me, "Polite", "Tiki001", "init") + "]";
    const std::string fullList = "[1,1,1,1,0,0,0]";
    const auto notWorldTour = [](const std::string& tile) { return tile != "Tile25" && tile.rfind("Tile", 0) == 0; };
    server.ExpectText(R"({"cmd":"login","id":")" + code + R"("})", {LoginAnswer(me, "Polite")})
        .ExpectText(R"({"cmd":"enterlobby","id":")" + code + R"("})",
                    {R"({"cmd":"enterlobby","result":"1","rooms":[)"
                     R"({"roomState":"0","id":"r1","title":"Bots","buyin":"100000","maximum":2,"current":1}]})"})
        .ExpectText(R"({"cmd":"joinroom","id":"r1"})",
                    {R"({"cmd":"joinroom","result":"1","roominfo":{"id":"r1","map":"Basic","owner":")" + std::string(OTHER) +
                     R"(","buyin":"100000","maximum":2,"current":2,"players":)" + players + "}}"})
        .ExpectText(R"({"cmd":"ready_game","state":"set"})",
                    {R"({"cmd":"bct_noti_ready","result":"1","state":"set","id":")" + me + R"("})",
                     R"({"cmd":"ready_all","result":"1"})", R"({"cmd":"enter_game","result":"1"})"})
        .ExpectText(End(0), {R"({"cmd":"bct_ordering_start","result":"1"})"})
        .Expect("the ordering roll", Request("req_order_dice"),
                {R"({"cmd":"ack_order_dice","result":"1","owner":")" + me + R"(","dice":[3,4]})"})
        .ExpectText(End(605), {R"({"cmd":"bct_order_list","result":"1","order_list":{"0":")" + me + R"(","1":"p2"}})"})
        .ExpectText(End(606), {R"({"cmd":"bct_turn","result":"1","turn_owner":")" + me + R"("})"})
        .Expect("the turn roll", Request("req_turn_dice"), {R"({"cmd":"bct_turn_dice","result":"1","dice":[1,2]})"})
        .ExpectText(End(603), {Act(me, 0, R"({"moveList":["Tile02","Tile03","Tile04"],"salary":0})")})
        .ExpectText(End(608), {Act(me, 1, R"({"tileID":"Tile04","building_level":1,"buildinglist":[1,0,0,0,0,0,0]})")})
        .Expect("the build panel's answer", Either(Request("req_buy_land", "landid", {"Tile04"}), Request("noti_action_end", "EAction", {"305"})),
                {R"({"cmd":"bct_buy_land","result":"1","owner":")" + me + R"(","landid":"Tile04","buildinglevel":[0,1]})"})
        .Expect("a purchase's end", Request("noti_action_end", "EAction", {"609", "617"}))
        .Expect("a purchase's other end", Request("noti_action_end", "EAction", {"609", "617"}),
                {Act(me, 5, R"({"tileID":"Tile04","building_level":4,"buildinglist":)" + fullList + "}")})
        .Expect("the landmark panel's answer", Request("req_buy_land", "landid", {"Tile04"}),
                {Act(me, 17, R"({"tileID":"Tile06","buildinglist":[]})")})
        .Expect("the resort panel's answer", Request("req_buy_land", "landid", {"Tile06"}),
                {Act(me, 8, R"({"landid":"Tile10","price":500})")})
        .Expect("the takeover panel's answer", Request("req_takeover", "action", {"0", "1"}),
                {R"({"cmd":"bct_jail","result":"1","owner":")" + me + R"(","solution":{"dice":"x","marble":100,"card":6}})"})
        .Expect("the escape panel's answer", Request("req_jail", "choise", {"1", "2", "3"}),
                {Act(me, 4, R"({"solution":[true,true,true],"toll":50,"lackingMarble":20})")})
        .Expect("the warning's answer", Request("req_lackofmarble", "action", {"6", "7", "8"}), {Act(me, 11, R"({"card":4})")})
        .Expect("the card popup's keep or drop", Request("req_collect_card", "action", {"0", "1"}),
                {Act(me, 6, R"({"card":5,"toll":100,"useItemtoll":50})")})
        .Expect("the card popup's use or not", Request("req_using_card", "action", {"0", "1"}),
                {R"({"cmd":"bct_worldtour","result":"1","turn_owner":")" + me + R"("})"})
        .Expect("a world-tour destination", Request("req_world_tour", "landid", {}, notWorldTour), {Act(me, 14, "{}")})
        .Expect("an own tile for the olympics", Request("req_olympic", "landid", {"Tile04"}),
                {R"({"cmd":"bct_auction_begin","result":"1","turn_owner":")" + me + R"("})"})
        .Expect("an unowned tile to auction",
                Request("req_select_auction_land", "landid", {}, [](const std::string& t) { return t != "Tile04" && t != "Tile01"; }),
                {Act(me, 15, R"({"landid":"Tile02","opening_price":100,"call_price":10})")})
        .Expect("a bid or giving up", Request("req_auction", "action", {"3", "4"}),
                {R"({"cmd":"bct_auction_end","result":"1","owner":")" + me + R"(","landid":"Tile02","price":110})"})
        .ExpectText(End(615));
    Serve();

    Child bot(Client("bot", {"--autoplay", "--guest", code, "--nickname", "Polite", "--autoplay-seed", "7"}), work / "bot.txt");
    ASSERT_TRUE(bot.Started());
    const bool finished = server.WaitForScripts(1, std::chrono::seconds(240));
    // Whatever the bot would send after the last answer would be a request nobody asked for.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    const std::string log = ReadAll(work / "bot.log");
    EXPECT_TRUE(finished) << server.Report() << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    EXPECT_EQ(server.Received().size(), 26u) << "nothing but the answers\n" << server.Report();
    // The answers went through the screens: a press of a shown button per panel, taps on the board.
    for (const char* panel : {"Panel_Ingame_build", "Panel_Ingame_build_landmark", "Panel_Ingame_buy_resort",
                              "Panel_Ingame_Takeover", "Panel_Ingame_escape", "Panel_Ingame_warning",
                              "Panel_Card_Select", "Panel_Auction"})
        EXPECT_NE(log.find(std::string("Autoplay: answer ") + panel), std::string::npos) << panel;
    EXPECT_NE(log.find("Autoplay: tap "), std::string::npos);
    EXPECT_EQ(log.find("Hit ray : UI => return"), std::string::npos) << "a panel swallowed a tile tap";
    bot.Stop(std::chrono::seconds(10));
}

// `tap-tile` in a live game: once the game has begun (the loading panel taken down, the in-game
// HUD up), a tap on a tile reaches the board's picker, which sends the world-tour destination.
TEST_F(ScriptedGame, TapTileReachesTheTilePickerInALiveGame) {
    const std::string code = RandomGuestCode();
    const std::string me = "acc-" + code;
    server.ExpectText(R"({"cmd":"login","id":")" + code + R"("})", {LoginAnswer(me, "Mori")})
        .Pause(std::chrono::milliseconds(1500))
        .Send(R"({"cmd":"enter_game","result":"1"})")
        .ExpectText(End(0), {R"({"cmd":"bct_ordering_start","result":"1"})",
                             R"({"cmd":"bct_worldtour","result":"1","turn_owner":")" + me + R"("})"})
        .ExpectText(R"({"cmd":"req_world_tour","landid":"Tile10"})");
    Serve();

    const std::string script = "wait LoginBTN/Btn_Guest 20\n"
                               "click LoginBTN/Btn_Guest\n"
                               "wait LoginBTN/Input_Code/Contents/InputLabel\n"
                               "type LoginBTN/Input_Code/Contents/InputLabel " + code + "\n"
                               "click LoginBTN/Input_Code/Contents/Btn_OK\n"
                               "wait Panel_IngameUI 20\n"
                               "wait Panel_IngameUI/Panel_Ingame_world_tour 20\n"
                               "tap-tile Tile10\n"
                               "sleep 3\n"
                               "quit 0\n";
    const fs::path file = work / "tap.script";
    std::ofstream(file) << script;
    Child client(Client("tap", {"--script", file.string()}), work / "client.txt");
    ASSERT_TRUE(client.Started());
    const auto exit = client.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(exit) << "the client did not finish\n" << client.Output() << server.Report();
    EXPECT_EQ(*exit, 0) << client.Output() << server.Report();
    EXPECT_TRUE(server.WaitForScripts(1)) << server.Report();
    EXPECT_TRUE(server.Mismatches().empty()) << server.Report();
    const std::string log = ReadAll(work / "tap.log");
    EXPECT_EQ(log.find("Hit ray : UI => return"), std::string::npos) << "a panel swallowed the tap";
}

}  // namespace
