// Requests out of place or malformed, as a table: each is answered with its reason or dropped,
// the database is exactly as before, and the connection goes on working.
#include "server/TestServer.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace VelmorServerTest {
namespace {

// How far Reach takes a client before the row's request is sent. GuestInRoom sits in another
// player's room; OwnerAlone owns a two-seat room with the other seat empty.
enum class Where { Anonymous, SignedIn, InLobby, GuestInRoom, OwnerAlone };

struct BadRequest {
    const char* name;
    Where where;
    std::string text;          // sent as one text frame (binary when `binary`)
    const char* answer;        // expected command, or nullptr when it must be dropped
    // Compared only when an answer is expected; rows that must be dropped carry 0 as a filler.
    std::int64_t reason;
    // The default lets every text row leave this out.
    bool binary = false;
};

// Every value becomes a JSON text, even a number such as a stake. Rows that need a bare number, a
// flag or a nested object write their JSON by hand.
std::string Json(std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    boost::json::object o;
    for (const auto& [k, v] : members) o[k] = v;
    return boost::json::serialize(o);
}

// The defaults are acceptable, so a row can spoil a single argument and leave the rest in order.
std::string MakeRoomText(const char* buyin, const char* seats, const char* map = "Basic", std::string title = "t") {
    return Json({{"cmd", "makeroom"}, {"title", title}, {"buyin", buyin}, {"maximumUser", seats}, {"map", map}});
}

class ServerRefusals : public ::testing::Test {
protected:
    static constexpr const char* CODE = "30000000001";

    // Sets up what the rows run into: one room with a free seat, one with both seats taken, and an
    // account for the client under test. The three other players stay connected throughout.
    void SetUp() override {
        server.Start();
        auto [o, ou] = SignIn(server, "30000000002", "Owner");
        // Moved into the fixture because a local client would disconnect when SetUp returns, while
        // the guest rows still need this player's room.
        owner = std::move(o);
        owner->Send(Msg("enterlobby"));
        owner->Expect("enterlobby");
        owner->Send(Msg("makeroom", {{"title", "open"}, {"buyin", "1000"}, {"maximumUser", "2"}, {"map", "Basic"}}));
        // A refused makeroom has no roominfo, so at() throws and the setup fails here instead of
        // in some later row.
        openRoom = std::string(owner->Expect("makeroom").at("roominfo").at("id").as_string());
        auto [f, fu] = SignIn(server, "30000000003", "Solo");
        full = std::move(f);
        full->Send(Msg("enterlobby"));
        full->Expect("enterlobby");
        full->Send(Msg("makeroom", {{"title", "full"}, {"buyin", "1000"}, {"maximumUser", "2"}, {"map", "Basic"}}));
        fullRoom = std::string(full->Expect("makeroom").at("roominfo").at("id").as_string());
        auto [g, gu] = SignIn(server, "30000000004", "Guest");
        fullGuest = std::move(g);
        fullGuest->Send(Msg("enterlobby"));
        fullGuest->Expect("enterlobby");
        fullGuest->Send(Msg("joinroom", {{"id", fullRoom}}));
        // SkipTo reads past other messages until the named one, whereas Expect requires it to be
        // the next.
        fullGuest->SkipTo("joinroom");
        // The returned client is dropped at once; what stays is the account, which Reach signs in
        // to again for each row.
        SignIn(server, CODE, "Tester");
    }

    // Walks a new connection through sign-in, lobby and room in the order the server demands,
    // stopping at the state asked for. Each step waits for its answer, so the state is reached
    // before the caller sends anything.
    std::unique_ptr<WsTestClient> Reach(Where where) {
        if (where == Where::Anonymous) {
            auto client = server.Connect();
            // The greeting has to be read here, or the caller's first Expect would get it in place
            // of the answer.
            client->Expect("connected");
            return client;
        }
        auto client = SignIn(server, CODE, "Tester", "Dodo001", false).first;
        if (where == Where::SignedIn) return client;
        client->Send(Msg("enterlobby"));
        client->SkipTo("enterlobby");
        if (where == Where::GuestInRoom) {
            // The open room has one seat to spare, so each guest row depends on the previous row's
            // client having given it up.
            client->Send(Msg("joinroom", {{"id", openRoom}}));
            client->SkipTo("joinroom");
        } else if (where == Where::OwnerAlone) {
            client->Send(Msg("makeroom", {{"title", "mine"}, {"buyin", "1000"}, {"maximumUser", "2"}, {"map", "Basic"}}));
            client->SkipTo("makeroom");
        }
        return client;
    }

    // Every row signs in again; the address allowance must not be what the table measures.
    TestServer server{[](VelmorServer::ServerConfig& config) { config.signInPerAddressBurst = 1000; }};
    // Declared after the server and so destroyed before it: the clients disconnect while it still
    // exists.
    std::unique_ptr<WsTestClient> owner, full, fullGuest;
    std::string openRoom, fullRoom;
};

TEST_F(ServerRefusals, BadRequestsAreAnsweredOrDroppedAndChangeNothing) {
    const std::string longId(200, '7');
    // The brackets balance, so this is well-formed JSON a hundred levels deep, not a cut-off text.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // An ordinary purchase wrapped around 71680 bytes of padding. Were it carried out, the
    // comparison of database dumps could show it.
    const std::string oversized = Json({{"cmd", "buy_gem"}, {"product_id", "j1.m"}, {"pad", std::string(70 * 1024, 'x')}});
    // Stakes show how reasons are told apart: "abc", "0" and "-5" are bad requests with reason 0,
    // while 99999999999 is a proper number beyond the player's marble and gets reason 7,
    // LackOfMarble.
    const std::vector<BadRequest> table = {
        {"lobby before sign-in", Where::Anonymous, Json({{"cmd", "enterlobby"}}), "error", 1},
        {"room before sign-in", Where::Anonymous, MakeRoomText("1000", "2"), "error", 1},
        {"gems before sign-in", Where::Anonymous, Json({{"cmd", "buy_gem"}, {"product_id", "j1.m"}}), "error", 1},
        {"game before sign-in", Where::Anonymous, Json({{"cmd", "req_turn_dice"}}), "error", 1},
        {"overlong identifier", Where::Anonymous, Json({{"cmd", "login"}, {"id", longId}}), "login", 0},
        {"identifier with a space", Where::Anonymous, Json({{"cmd", "login"}, {"id", "123 456"}}), "login", 0},
        {"identifier not a text", Where::Anonymous, R"({"cmd":"login","id":{"a":1}})", "login", 0},
        {"login without identifier", Where::Anonymous, Json({{"cmd", "login"}}), "login", 0},
        {"signup without identifier", Where::Anonymous, Json({{"cmd", "signup"}, {"nickname", "Zed"}, {"charid", "Dodo001"}}), "signup", 0},
        {"make room outside the lobby", Where::SignedIn, MakeRoomText("1000", "2"), "makeroom", 4},
        {"join outside the lobby", Where::SignedIn, "", "joinroom", 4},   // filled in below
        {"leave a lobby not entered", Where::SignedIn, Json({{"cmd", "leavelobby"}}), "leavelobby", 4},
        {"ready outside a room", Where::SignedIn, Json({{"cmd", "ready_game"}, {"state", "set"}}), "error", 5},
        {"start outside a room", Where::SignedIn, Json({{"cmd", "start_game"}}), "error", 5},
        {"exit outside a room", Where::SignedIn, Json({{"cmd", "exitroom"}}), "exitroom", 5},
        {"second login", Where::SignedIn, Json({{"cmd", "login"}, {"id", CODE}}), nullptr, 0},
        {"signup while signed in", Where::SignedIn, Json({{"cmd", "signup"}, {"id", "39999999999"}, {"nickname", "New"}, {"charid", "Dodo001"}}), nullptr, 0},
        {"join a missing room", Where::InLobby, Json({{"cmd", "joinroom"}, {"id", "999"}}), "joinroom", 5},
        {"join a room named by text", Where::InLobby, Json({{"cmd", "joinroom"}, {"id", "abc"}}), "joinroom", 5},
        {"join a full room", Where::InLobby, "", "joinroom", 0},   // filled in below
        {"buy-in not a number", Where::InLobby, MakeRoomText("abc", "2"), "makeroom", 0},
        {"buy-in zero", Where::InLobby, MakeRoomText("0", "2"), "makeroom", 0},
        {"buy-in negative", Where::InLobby, MakeRoomText("-5", "2"), "makeroom", 0},
        {"buy-in above the marble", Where::InLobby, MakeRoomText("99999999999", "2"), "makeroom", 7},
        {"five seats", Where::InLobby, MakeRoomText("1000", "5"), "makeroom", 0},
        {"no seats", Where::InLobby, MakeRoomText("1000", "0"), "makeroom", 0},
        {"unknown map", Where::InLobby, MakeRoomText("1000", "2", "Moon"), "makeroom", 0},
        {"overlong title", Where::InLobby, MakeRoomText("1000", "2", "Basic", std::string(100, 'T')), "makeroom", 0},
        {"title with a control byte", Where::InLobby, MakeRoomText("1000", "2", "Basic", "a\nb"), "makeroom", 0},
        {"title a number", Where::InLobby, R"({"cmd":"makeroom","title":12,"buyin":"1000","maximumUser":"2","map":"Basic"})", "makeroom", 0},
        {"title a flag", Where::InLobby, R"({"cmd":"makeroom","title":true,"buyin":"1000","maximumUser":"2","map":"Basic"})", "makeroom", 0},
        {"start as a guest", Where::GuestInRoom, Json({{"cmd", "start_game"}}), nullptr, 0},
        {"ready state unknown", Where::GuestInRoom, Json({{"cmd", "ready_game"}, {"state", "maybe"}}), nullptr, 0},
        {"make a room while seated", Where::GuestInRoom, MakeRoomText("1000", "2"), "makeroom", 4},
        {"lobby while seated", Where::GuestInRoom, Json({{"cmd", "enterlobby"}}), "enterlobby", 3},
        {"start before all are ready", Where::OwnerAlone, Json({{"cmd", "start_game"}}), nullptr, 0},
        {"game request before the game", Where::OwnerAlone, Json({{"cmd", "req_turn_dice"}}), nullptr, 0},
        {"malformed JSON", Where::SignedIn, "{not json", nullptr, 0},
        {"not an object", Where::SignedIn, "[1,2,3]", nullptr, 0},
        {"cmd not a text", Where::SignedIn, R"({"cmd":5})", nullptr, 0},
        {"unknown command", Where::SignedIn, Json({{"cmd", "fly"}}), nullptr, 0},
        {"room list request", Where::SignedIn, Json({{"cmd", "getroomlist"}}), nullptr, 0},
        {"nesting too deep", Where::SignedIn, deep, nullptr, 0},
        {"oversized message", Where::SignedIn, oversized, nullptr, 0},
        {"binary message", Where::SignedIn, Json({{"cmd", "buy_gem"}, {"product_id", "j1.m"}}), nullptr, 0, true},
    };
    // Rows are copied because the table is const and two of them get their text only here.
    for (BadRequest row : table) {
        SCOPED_TRACE(row.name);
        // The match is by name: renaming either row in the table without changing it here would
        // send an empty text.
        if (std::string(row.name) == "join outside the lobby") row.text = Json({{"cmd", "joinroom"}, {"id", openRoom}});
        if (std::string(row.name) == "join a full room") row.text = Json({{"cmd", "joinroom"}, {"id", fullRoom}});
        auto client = Reach(row.where);
        // Taken after Reach, so that anything signing in or making a room writes is not blamed on
        // the row's request.
        const std::string before = server.DumpDatabase();
        // The binary row carries a well-formed purchase, so the kind of frame is the only thing
        // wrong with it.
        if (row.binary)
            client->SendBinary(row.text);
        else
            client->SendText(row.text);
        // For a dropped request nothing is read here. A reply sent by mistake would be next in
        // line and make the probe's Expect fail, so no waiting for silence is needed.
        if (row.answer != nullptr) {
            const auto answer = client->Expect(row.answer);
            EXPECT_EQ(answer.at("result").as_int64(), -1);
            EXPECT_EQ(answer.at("reason").as_int64(), row.reason);
        }
        // The next answer is the probe's: nothing else was sent, and the connection still works.
        client->Send(Msg("buy_coin", {{"product_id", "none"}}));
        const auto probe = client->Expect("error");
        // The probe names a product that does not exist. It is refused with reason 1 before
        // sign-in and 0 after, so it also shows that the row did not change whether the client is
        // signed in.
        EXPECT_EQ(probe.at("reason").as_int64(), row.where == Where::Anonymous ? 1 : 0);
        // The probe's answer has arrived by now, so the server has dealt with the row's request
        // first and a late write cannot slip past the comparison.
        EXPECT_EQ(server.DumpDatabase(), before);
    }
}

// A room seats two to four: every other size, however it is written, is refused as a bad room
// request and makes no room; the sizes in range are taken in the strict forms the server reads.
TEST_F(ServerRefusals, RoomSizesOutsideTwoToFourAreRefused) {
    struct Size {
        const char* seats;   // the member's JSON text
        int made;            // the room's size, 0 when refused
    };
    // Quoted and bare integers are both read, with an optional plus sign. Refused are 2.0 and "2
    // ", though both look like two, and values beyond 64 bits: 18446744073709551615 would turn
    // into -1 if forced into a signed number.
    const Size table[] = {
        {R"("1")", 0}, {R"("+1")", 0}, {"1", 0}, {R"("0")", 0}, {R"("-0")", 0}, {R"("5")", 0}, {"5", 0},
        {R"("-2")", 0}, {"-3", 0}, {R"("9223372036854775807")", 0}, {R"("99999999999999999999")", 0},
        {"18446744073709551615", 0}, {R"("-9223372036854775808")", 0}, {"2.0", 0}, {R"("2 ")", 0}, {"true", 0},
        {R"("2")", 2}, {R"("+3")", 3}, {"3", 3}, {R"("4")", 4},
    };
    for (const Size& row : table) {
        SCOPED_TRACE(row.seats);
        // A new connection for every row, because a player who was given a room in the row before
        // could not enter the lobby from it.
        auto client = Reach(Where::InLobby);
        // Joined by hand because Json would put quotes around every value, and the rows differ in
        // whether the size is quoted.
        client->SendText(std::string(R"({"cmd":"makeroom","title":"t","buyin":"1000","map":"Basic","maximumUser":)") +
                         row.seats + "}");
        const auto answer = client->Expect("makeroom");
        if (row.made == 0) {
            EXPECT_EQ(answer.at("result").as_int64(), -1);
            EXPECT_EQ(answer.at("reason").as_int64(), 0);
            // The refusal must not carry a room, which a client could otherwise take for one it
            // had entered.
            EXPECT_FALSE(answer.contains("roominfo"));
        } else {
            EXPECT_EQ(answer.at("result").as_int64(), 1);
            // The size comes back as a number even when it was sent as a text: "+3" is answered
            // with 3.
            EXPECT_EQ(answer.at("roominfo").at("maximum").as_int64(), row.made);
        }
        // Nothing else was sent, and the connection still works.
        client->Send(Msg("buy_coin", {{"product_id", "none"}}));
        // This holds for accepted sizes too: the maker gets the makeroom answer and no further
        // notice about its own room.
        EXPECT_EQ(client->Expect("error").at("reason").as_int64(), 0);
    }
}

}  // namespace
}  // namespace VelmorServerTest
