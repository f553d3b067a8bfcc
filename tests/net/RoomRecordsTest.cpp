// Records of the account, lobby and room messages.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "engine/log/Log.h"
#include "net/GameEvent.h"
#include "net/records/BctNotiReady.h"
#include "net/records/CreateRoom.h"
#include "net/records/DeleteRoom.h"
#include "net/records/EnterLobby.h"
#include "net/records/EnterRoom.h"
#include "net/records/JoinRoom.h"
#include "net/records/LeaveRoom.h"
#include "net/records/Login.h"
#include "net/records/MakeRoom.h"
#include "net/records/UpdateAccountInfo.h"

using namespace Velmor;

namespace {

// Whether some log line starts with the prefix.
bool Logged(const Engine::LogCapture& log, std::string_view prefix) {
    // The parse error lines carry details after the prefix, so only the start is compared. With
    // position 0 as its limit, rfind tries that one place and does not search the rest of the
    // line.
    for (const std::string& line : log.Lines())
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

// The number 1.0 is whole and counts as 1, while the text "1.0" does not, though " 1" with a
// leading blank does. The value true is not a number, and [1] is not an object that could hold a
// result, so both fail.
TEST(GameEventCodes, ResultIsSuccessOnlyForTheWholeNumberOne) {
    struct Case {
        const char* json;
        PacketResult result;
    };
    const Case cases[] = {
        {R"({"result":1})", PacketResult::SUCCESS},
        {R"({"result":"1"})", PacketResult::SUCCESS},
        {R"({"result":" 1"})", PacketResult::SUCCESS},
        {R"({"result":1.0})", PacketResult::SUCCESS},
        {R"({"result":0})", PacketResult::FAILED},
        {R"({"result":2})", PacketResult::FAILED},
        {R"({"result":-1})", PacketResult::FAILED},
        {R"({"result":"1.0"})", PacketResult::FAILED},
        {R"({"result":true})", PacketResult::FAILED},
        {R"({"result":"yes"})", PacketResult::FAILED},
        {R"({"result":null})", PacketResult::FAILED},
        {R"({})", PacketResult::FAILED},
        {R"([1])", PacketResult::FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Read<GameEvent>(c.json).GetResult(), c.result);
    }
}

TEST(GameEventCodes, ReasonIsReadAsItsNumberAndUnknownWhenMissing) {
    EXPECT_EQ(Read<GameEvent>(R"({"result":0,"reason":12})").GetReason(), PacketReason::DUPLICATE_LOGIN);
    EXPECT_EQ(Read<GameEvent>(R"({"result":0,"reason":"5"})").GetReason(), PacketReason::NOT_EXIST_ROOM);
    EXPECT_EQ(Read<GameEvent>(R"({"result":0})").GetReason(), PacketReason::Unknown);
    // A code this client does not know is kept as its number.
    EXPECT_EQ(ToInt(Read<GameEvent>(R"({"reason":77})").GetReason()), 77);
    // The raw packet keeps members that the event has no accessor for, such as extra.
    const GameEvent e = Read<GameEvent>(R"({"cmd":"error","result":0,"reason":1,"extra":[1]})");
    EXPECT_EQ(e.GetRawPacket().at("extra").at(0).as_int64(), 1);
}

TEST(PlayerData, ReadsEveryMemberOfAPlayerObject) {
    const auto entry = boost::json::parse(R"({"Index":"2","id":"u2","nickname":"Kim","charInfo":{"charid":"char001",
        "level":"3"},"marble":"1500000","state":"set","currentPos":"Tile05","items":[6,"4"]})");
    // The second argument is the entry's place in the list and becomes HudPos, while Position
    // comes from the Index in the message. They are set to 1 and 2 here so that a mix-up shows.
    const PlayerData p(entry, 1);
    EXPECT_EQ(p.Position, 2);
    // The message has no colour member: the value follows Position.
    EXPECT_EQ(p.iColor, 2);
    EXPECT_EQ(p.HudPos, 1);
    EXPECT_EQ(p.ID, "u2");
    EXPECT_EQ(p.Nickname, "Kim");
    EXPECT_EQ(p.CharID, "char001");
    EXPECT_EQ(p.CharLV, 3);
    EXPECT_EQ(p.Marble, 1500000);
    // No total is sent either, so it starts out equal to the marble that was read.
    EXPECT_EQ(p.Total, 1500000);
    EXPECT_EQ(p.ReadyState, GameReady::Set);
    EXPECT_EQ(p.CurrentPos, "Tile05");
    EXPECT_EQ(p.Items, (std::vector<std::int32_t>{6, 4}));
    EXPECT_FALSE(p.IsBankrup());
}

TEST(PlayerData, OnlyTheExactTextSetIsReady) {
    for (const char* state : {"SET", "Set", "set ", "ready", "1", "true"}) {
        // Only id and state are given, which shows that the other members may be missing without
        // hindering the read. "1" and "true" would count as true for the lenient bool reader, so
        // state must be compared as text.
        boost::json::object o{{"id", "u"}, {"state", state}};
        EXPECT_EQ(PlayerData(o, 0).ReadyState, GameReady::Init) << state;
    }
}

TEST(PlayerData, AnEntryThatIsNotAnObjectKeepsTheDefaultsAndIsLogged) {
    Engine::LogCapture log;
    // The constructor logs the failure and does not throw, so the caller gets an object with its
    // defaults. HudPos stays -1 although 3 was passed in: not even the index is taken over.
    const PlayerData p(boost::json::value(nullptr), 3);
    EXPECT_TRUE(Logged(log, "PlayerHudData Parsing Error : "));
    EXPECT_EQ(p.Position, -1);
    EXPECT_EQ(p.HudPos, -1);
    EXPECT_EQ(p.CharLV, 1);
    EXPECT_EQ(p.Marble, -1);
    EXPECT_TRUE(p.IsBankrup());   // money never read counts as none
}

// The message carries a complete room on purpose. With result 0 none of it may reach the record,
// and ResetsPlayerTable stays false, so a refused request does not ask for the player table to be
// reset.
TEST(MakeRoom, FailedAnswerReadsNothingButTheCodes) {
    const auto r = Read<MakeRoom>(R"({"cmd":"makeroom","result":0,"reason":5,"postion":2,
        "roominfo":{"owner":"me","id":"r1","buyin":"100","players":[{"id":"me"}]}})");
    EXPECT_EQ(r.GetReason(), PacketReason::NOT_EXIST_ROOM);
    EXPECT_EQ(r.Position, 0);
    EXPECT_EQ(r.Owner, "");
    EXPECT_EQ(r.RoomID, "");
    EXPECT_EQ(r.BuyIn, 0);
    EXPECT_FALSE(r.HudDatas().has_value());
    EXPECT_FALSE(r.ResetsPlayerTable());
}

// Four entries are sent and two are players: null and "junk" are both dropped without failing the
// parse. HudPos still counts them, so "other" gets 3 and not 1.
TEST(MakeRoom, SuccessReadsTheRoomAndSkipsNullPlayers) {
    const auto r = Read<MakeRoom>(R"({"cmd":"makeroom","result":"1","postion":"1","roominfo":{"owner":"me",
        "enterid":"e7","currentuser":2,"maximum":"4","map":"Basic","id":"r1","buyin":"3000000",
        "players":[null,{"Index":1,"id":"me"},"junk",{"Index":0,"id":"other"}]}})");
    EXPECT_EQ(r.Position, 1);
    EXPECT_EQ(r.Owner, "me");
    EXPECT_EQ(r.EnterID, "e7");
    EXPECT_EQ(r.CurrentUser, 2);
    EXPECT_EQ(r.Maximum, 4);
    EXPECT_EQ(r.Map, "Basic");
    EXPECT_EQ(r.RoomID, "r1");
    EXPECT_EQ(r.BuyIn, 3000000);
    EXPECT_TRUE(r.ResetsPlayerTable());
    ASSERT_TRUE(r.HudDatas().has_value());
    ASSERT_EQ(r.HudDatas()->size(), 2u);
    EXPECT_EQ((*r.HudDatas())[0].ID, "me");
    EXPECT_EQ((*r.HudDatas())[0].HudPos, 1);   // the array index, counting the skipped entry
    EXPECT_EQ((*r.HudDatas())[1].ID, "other");
    EXPECT_EQ((*r.HudDatas())[1].HudPos, 3);
}

// The buy-in is read strictly, after the owner and the room id but before the players. A bad value
// is caught and logged inside the record, which then keeps what was read so far. Changing the
// order of the reads changes what such a half-read record holds.
TEST(MakeRoom, NonNumericBuyInFailsTheParseBeforeThePlayers) {
    Engine::LogCapture log;
    const auto r = Read<MakeRoom>(R"({"result":1,"roominfo":{"owner":"me","id":"r1","buyin":"lots",
        "players":[{"id":"me"}]}})");
    EXPECT_TRUE(Logged(log, "MakeRoom Parsing Error : "));
    EXPECT_EQ(r.Owner, "me");     // read before the failure
    EXPECT_EQ(r.RoomID, "r1");
    EXPECT_FALSE(r.HudDatas().has_value());
    EXPECT_FALSE(r.ResetsPlayerTable());
}

// The current count decides whether the list is read at all: with 0 the entry in players is
// ignored and there is no list, rather than an empty one.
TEST(JoinRoom, PlayerListOnlyWhenSomeoneIsSeated) {
    const auto empty = Read<JoinRoom>(R"({"result":1,"roominfo":{"id":"r1","map":"Basic","owner":"o","buyin":"50",
        "maximum":4,"current":0,"players":[{"id":"o"}]}})");
    EXPECT_EQ(empty.RoomID, "r1");
    EXPECT_EQ(empty.BuyIn, 50);
    EXPECT_FALSE(empty.HudDatas().has_value());

    const auto seated = Read<JoinRoom>(R"({"result":1,"roominfo":{"id":"r1","buyin":50,"current":"2",
        "players":[{"id":"o"},null,{"id":"me"}]}})");
    ASSERT_TRUE(seated.HudDatas().has_value());
    ASSERT_EQ(seated.HudDatas()->size(), 2u);
    EXPECT_EQ((*seated.HudDatas())[1].ID, "me");
    // The null entry between the two players is skipped but counted, so the second player gets
    // index 2.
    EXPECT_EQ((*seated.HudDatas())[1].HudPos, 2);
}

// Unlike MakeRoom, this record tries to read the room even when the result is a failure. Without
// roominfo the strict buy-in is missing, so a parse error is logged for an ordinary refusal. The
// result and reason are unaffected, and callers can still rely on them.
TEST(JoinRoom, FailedAnswerWithoutRoomFailsOnItsStrictBuyIn) {
    Engine::LogCapture log;
    const auto r = Read<JoinRoom>(R"({"cmd":"joinroom","result":0,"reason":5})");
    EXPECT_TRUE(Logged(log, "JoinRoom Parsing Error : "));
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(r.GetReason(), PacketReason::NOT_EXIST_ROOM);
    EXPECT_FALSE(r.HudDatas().has_value());
}

// The result is 0 here, yet the room is read, the players are kept and ResetsPlayerTable is true.
// A caller that cares about success has to check the result itself.
TEST(EnterRoom, ReadsWhateverTheResultAndSkipsNullPlayerEntries) {
    Engine::LogCapture log;
    const auto r = Read<EnterRoom>(R"({"result":0,"roominfo":{"stage":"0","id":"r1","maximum":"3","current":2,
        "owner":"o","buyin":"70","level":2,"title":"T","players":[null,{"id":"o"},null]}})");
    EXPECT_EQ(r.STATE, "0");
    EXPECT_EQ(r.Maximum, 3);
    EXPECT_EQ(r.Current, 2);
    EXPECT_EQ(r.OwnerID, "o");
    EXPECT_EQ(r.Buyin, 70);
    EXPECT_EQ(r.Level, 2);
    EXPECT_EQ(r.Title, "T");
    EXPECT_TRUE(r.ResetsPlayerTable());
    ASSERT_TRUE(r.HudDatas().has_value());
    ASSERT_EQ(r.HudDatas()->size(), 1u);   // a null entry is no player
    EXPECT_EQ((*r.HudDatas())[0].ID, "o");
    EXPECT_EQ((*r.HudDatas())[0].HudPos, 1);  // the array index, nulls counted
    EXPECT_FALSE(Logged(log, "PlayerHudData Parsing Error : "));
    EXPECT_FALSE(Logged(log, "EnterRoom Parsing Error : "));
}

// The maximum is read after the room id and before the other numbers. Its absence stops the parse
// there, so Current stays 1 although 2 was sent, and Buyin stays -1 although "70" was sent.
TEST(EnterRoom, MissingMaximumFailsTheParseAndKeepsTheDefaults) {
    Engine::LogCapture log;
    const auto r = Read<EnterRoom>(R"({"result":1,"roominfo":{"stage":"0","id":"r1","current":2,"buyin":"70",
        "players":[{"id":"o"}]}})");
    EXPECT_TRUE(Logged(log, "EnterRoom Parsing Error : "));
    EXPECT_EQ(r.RoomID, "r1");
    EXPECT_EQ(r.Maximum, 4);
    EXPECT_EQ(r.Current, 1);
    EXPECT_EQ(r.Buyin, -1);
    EXPECT_EQ(r.Level, -1);
    EXPECT_FALSE(r.HudDatas().has_value());
    EXPECT_FALSE(r.ResetsPlayerTable());
}

TEST(RoomRecords, SmallerRoomMessages) {
    const auto deleted = Read<DeleteRoom>(R"({"result":1,"id":"r9"})");
    EXPECT_EQ(deleted.RoomId(), "r9");
    EXPECT_EQ(Read<DeleteRoom>(R"({"result":0,"id":"r9"})").RoomId(), "");   // read on success only

    const auto left = Read<LeaveRoom>(R"({"result":1,"userid":"u3","owner":"u1"})");
    EXPECT_EQ(left.UID(), "u3");
    EXPECT_EQ(left.Owner(), "u1");

    const auto ready = Read<BctNotiReady>(R"({"result":1,"id":"u2","state":"set"})");
    EXPECT_TRUE(ready.OnReady());
    EXPECT_EQ(ready.UID(), "u2");
    // As in PlayerData, only the exact lower-case text counts. The missing result plays no part in
    // either of these reads.
    EXPECT_FALSE(Read<BctNotiReady>(R"({"id":"u2","state":"SET"})").OnReady());
    EXPECT_FALSE(Read<BctNotiReady>(R"({"id":"u2","state":"init"})").OnReady());

    const auto lobby = Read<EnterLobby>(R"({"result":1,"rooms":[{"id":"a"},{"id":"b"}]})");
    // The list is a pointer that is null when the message has no rooms, so it must be checked
    // before its size is asked for.
    ASSERT_NE(lobby.GetRoomList(), nullptr);
    EXPECT_EQ(lobby.GetRoomList()->size(), 2u);
    EXPECT_EQ(Read<EnterLobby>(R"({"result":1})").GetRoomList(), nullptr);

    // The room is taken without any result in the message, and a roominfo that is not an object
    // gives null.
    const auto created = Read<CreateRoom>(R"({"roominfo":{"id":"r2","title":"t"}})");
    ASSERT_NE(created.GetRoom(), nullptr);
    EXPECT_EQ(created.GetRoom()->at("id").as_string(), "r2");
    EXPECT_EQ(Read<CreateRoom>(R"({"roominfo":"r2"})").GetRoom(), nullptr);
}

TEST(AccountRecords, UserTextIsKeptAsReceivedWhateverTheResult) {
    const auto login = Read<Login>(R"({"result":0,"user":"{\"id\":\"u1\",\"gem\":3}"})");
    // The user member is text that itself holds JSON. Parsing the message removes the outer
    // escapes, and the inner text is handed on unparsed, so reading it is left to the caller.
    EXPECT_EQ(login.UserData(), R"({"id":"u1","gem":3})");
    EXPECT_EQ(Read<Login>(R"({"result":1})").UserData(), "");
    EXPECT_EQ(Read<UpdateAccountInfo>(R"({"result":1,"user":"{}"})").UserData(), "{}");
}
