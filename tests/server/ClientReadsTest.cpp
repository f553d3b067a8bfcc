// The client's own records read what the server writes: sign-in, the lobby list, a room made,
// joined, entered, left and deleted, ready flags, the start, the store's answers. Every message
// goes through the client's event factory, and no record may log a parse failure.
#include "server/TestServer.h"

#include "account/Account.h"
#include "account/Room.h"
#include "engine/log/Log.h"
#include "net/EventFactory.h"
#include "net/records/BctNotiReady.h"
#include "net/records/Connected.h"
#include "net/records/CreateRoom.h"
#include "net/records/DeleteRoom.h"
#include "net/records/EnterGame.h"
#include "net/records/EnterLobby.h"
#include "net/records/EnterRoom.h"
#include "net/records/Error.h"
#include "net/records/ExitRoom.h"
#include "net/records/JoinRoom.h"
#include "net/records/LeaveRoom.h"
#include "net/records/Login.h"
#include "net/records/LoginBlocked.h"
#include "net/records/MakeRoom.h"
#include "net/records/ReadyAll.h"
#include "net/records/SignUp.h"
#include "net/records/UpdateAccountInfo.h"
#include "net/records/UpdateRoom.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace VelmorServerTest {
namespace {

using Velmor::GameReady;
using Velmor::PacketReason;

// The next message, which must carry `cmd`, as the client's record of type R.
template <class R>
std::unique_ptr<R> Read(WsTestClient& client, std::string_view cmd) {
    // Expect checks the command and the factory alone chooses the record class, so a wrong mapping
    // in the factory shows up here.
    auto event = Velmor::EventFactory::Build(boost::json::value(client.Expect(cmd)));
    // The cast also gives null when the factory made no record at all. The failure is noted and
    // null returned, so callers that go on to use the record assert it first.
    if (dynamic_cast<R*>(event.get()) == nullptr) {
        ADD_FAILURE() << "the client makes no such record of " << cmd;
        return nullptr;
    }
    // Ownership moves from the base pointer to one of the real type; the static cast is sound
    // because the dynamic cast above has already proved the type.
    return std::unique_ptr<R>(static_cast<R*>(event.release()));
}

// A record without a list gives an empty vector, the same as an empty list. Where that difference
// matters, the test looks at GetRoomList itself.
std::vector<Velmor::Room> Rooms(const Velmor::EnterLobby& lobby) {
    std::vector<Velmor::Room> rooms;
    if (const auto* list = lobby.GetRoomList())
        for (const auto& entry : *list) rooms.emplace_back(entry);
    return rooms;
}

// Takes the "updateroom" records too. A record without a room fails the test but still yields a
// default Room, so the remaining checks can run.
Velmor::Room RoomOf(const Velmor::CreateRoom& record) {
    const auto* room = record.GetRoom();
    EXPECT_NE(room, nullptr);
    return room != nullptr ? Velmor::Room(boost::json::value(*room)) : Velmor::Room();
}

TEST(ServerAsTheClientReadsIt, EveryAnswerFillsTheClientsRecords) {
    // Started before the server, so that the search at the end covers every record read in this
    // test.
    Engine::LogCapture log;
    TestServer server;
    server.Start();

    // Sign-up and sign-in of the first player, read as the client reads them.
    auto a = server.Connect();
    ASSERT_TRUE(Read<Velmor::Connected>(*a, "connected"));
    // No account exists for this id yet, so the first login must be refused with exactly that
    // reason; the same message succeeds after the sign-up.
    a->Send(Msg("login", {{"id", "61000000001"}}));
    const auto blocked = Read<Velmor::LoginBlocked>(*a, "loginblocked");
    ASSERT_TRUE(blocked);
    EXPECT_FALSE(blocked->IsSuccess());
    EXPECT_EQ(blocked->GetReason(), PacketReason::NOT_EXIST_ACCOUNT);
    a->Send(Msg("signup", {{"id", "61000000001"}, {"nickname", "Ash"}, {"charid", "Zevoze001"}}));
    EXPECT_TRUE(Read<Velmor::SignUp>(*a, "signup")->IsSuccess());
    a->Send(Msg("login", {{"id", "61000000001"}}));
    const auto login = Read<Velmor::Login>(*a, "login");
    ASSERT_TRUE(login);
    ASSERT_TRUE(login->IsSuccess());
    // The user data goes through the client's own account parser, so the values below are what the
    // game would show and not merely what the server sent.
    const auto account = Velmor::Account::Parse(login->UserData());
    EXPECT_EQ(account.nickname, "Ash");
    EXPECT_EQ(account.main_character, "Zevoze001");
    EXPECT_EQ(account.gem, 50);
    EXPECT_EQ(account.coin, 5000);
    EXPECT_EQ(account.marble, 10000000);
    EXPECT_FALSE(account.create.empty());
    EXPECT_FALSE(account.last.empty());
    ASSERT_TRUE(account.inventory);
    ASSERT_EQ(account.inventory->character.size(), 1u);
    const auto& owned = account.inventory->character[0];
    EXPECT_EQ(owned.id, "Zevoze001");
    EXPECT_EQ(owned.uuid, account.main_character) << "the character panel marks the main one by its uuid";
    EXPECT_EQ(owned.category, Velmor::ItemCategory::Character);
    EXPECT_EQ(owned.level, 1);
    EXPECT_EQ(owned.count, 1);
    // Later messages name the room's owner and whoever enters or leaves by this account id, so it
    // is read from the answer and not assumed to be the login id.
    const std::string aId = account.id;
    ASSERT_FALSE(aId.empty());

    // B takes another character than A, so that the seats can be told apart by character.
    auto [b, bUser] = SignIn(server, "61000000002", "Birch", "Tiki001");
    // C never joins a room. It stays in the lobby to the end and reads what the server tells
    // watchers: a room created, updated and deleted.
    auto [c, cUser] = SignIn(server, "61000000003", "Cedar");
    const std::string bId(bUser.at("id").as_string());

    // C enters before any room is made, which gives the empty list now and the notice of A's room
    // later.
    c->Send(Msg("enterlobby", {{"id", "61000000003"}}));
    const auto empty = Read<Velmor::EnterLobby>(*c, "enterlobby");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsSuccess());
    ASSERT_NE(empty->GetRoomList(), nullptr) << "an empty lobby still has its list";
    EXPECT_TRUE(empty->GetRoomList()->empty());

    // A makes a two-seat room and readies at once.
    a->Send(Msg("enterlobby", {{"id", "61000000001"}}));
    a->Expect("enterlobby");
    // The request carries its numbers as strings; the record must hold them as numbers, so
    // "100000" comes back as 100000 and "2" as 2.
    a->Send(Msg("makeroom", {{"id", "61000000001"}, {"title", "Evening"}, {"buyin", "100000"}, {"maximumUser", "2"},
                              {"map", "Basic"}}));
    const auto made = Read<Velmor::MakeRoom>(*a, "makeroom");
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->IsSuccess());
    EXPECT_EQ(made->Position, 0);
    EXPECT_EQ(made->Owner, aId);
    EXPECT_EQ(made->EnterID, aId);
    EXPECT_EQ(made->CurrentUser, 1);
    EXPECT_EQ(made->Maximum, 2);
    EXPECT_EQ(made->Map, "Basic");
    EXPECT_EQ(made->BuyIn, 100000);
    const std::string roomId = made->RoomID;
    ASSERT_FALSE(roomId.empty());
    ASSERT_TRUE(made->HudDatas());
    ASSERT_EQ(made->HudDatas()->size(), 1u);
    const auto& creator = made->HudDatas()->at(0);
    EXPECT_EQ(creator.Position, 0);
    EXPECT_EQ(creator.iColor, 0);
    EXPECT_EQ(creator.HudPos, 0);
    EXPECT_EQ(creator.ID, aId);
    EXPECT_EQ(creator.Nickname, "Ash");
    EXPECT_EQ(creator.CharID, "Zevoze001");
    EXPECT_EQ(creator.CharLV, 1);
    EXPECT_EQ(creator.Marble, 10000000);
    // Before any game the total equals the marbles in hand, 10,000,000 for a new account.
    EXPECT_EQ(creator.Total, 10000000);
    EXPECT_EQ(creator.ReadyState, GameReady::Init);
    EXPECT_EQ(creator.CurrentPos, "Tile01");

    const auto created = Read<Velmor::CreateRoom>(*c, "createroom");
    ASSERT_TRUE(created);
    const auto listed = RoomOf(*created);
    // The state is "0" while the room waits and turns to "1" once its game starts. The buy-in
    // stays a string in this record, unlike in the answer to the maker.
    EXPECT_EQ(listed.state, "0");
    EXPECT_EQ(listed.id, roomId);
    EXPECT_EQ(listed.title, "Evening");
    EXPECT_EQ(listed.owner, aId);
    EXPECT_EQ(listed.buyin, "100000");
    EXPECT_EQ(listed.maximumUser, 2);
    EXPECT_EQ(listed.currentUser, 1);
    EXPECT_EQ(listed.level, 1);

    a->Send(Msg("ready_game", {{"state", "set"}}));
    const auto readyA = Read<Velmor::BctNotiReady>(*a, "bct_noti_ready");
    ASSERT_TRUE(readyA);
    EXPECT_TRUE(readyA->OnReady());
    EXPECT_EQ(readyA->UID(), aId);

    // B joins: its answer shows A ready; A gets the fresh picture; the lobby the new count.
    b->Send(Msg("enterlobby", {{"id", "61000000002"}}));
    const auto withRoom = Read<Velmor::EnterLobby>(*b, "enterlobby");
    ASSERT_TRUE(withRoom);
    ASSERT_EQ(Rooms(*withRoom).size(), 1u);
    EXPECT_EQ(Rooms(*withRoom)[0].id, roomId);
    b->Send(Msg("joinroom", {{"id", roomId}}));
    const auto joined = Read<Velmor::JoinRoom>(*b, "joinroom");
    ASSERT_TRUE(joined);
    ASSERT_TRUE(joined->IsSuccess());
    EXPECT_EQ(joined->RoomID, roomId);
    EXPECT_EQ(joined->Map, "Basic");
    EXPECT_EQ(joined->OwnerID, aId);
    EXPECT_EQ(joined->BuyIn, 100000);
    EXPECT_EQ(joined->Maximum, 2);
    // The count already includes B: one seat was taken before the join, so the answer says 2.
    EXPECT_EQ(joined->Current, 2);
    ASSERT_TRUE(joined->HudDatas());
    ASSERT_EQ(joined->HudDatas()->size(), 2u);
    EXPECT_EQ(joined->HudDatas()->at(0).ID, aId);
    EXPECT_EQ(joined->HudDatas()->at(0).ReadyState, GameReady::Set);
    const auto& joiner = joined->HudDatas()->at(1);
    EXPECT_EQ(joiner.ID, bId);
    EXPECT_EQ(joiner.Position, 1);
    EXPECT_EQ(joiner.HudPos, 1);
    EXPECT_EQ(joiner.CharID, "Tiki001");
    EXPECT_EQ(joiner.ReadyState, GameReady::Init);
    EXPECT_EQ(joiner.CurrentPos, "Tile01");

    // The player already seated gets the whole room again with both seats, not just the newcomer.
    const auto entered = Read<Velmor::EnterRoom>(*a, "enterroom");
    ASSERT_TRUE(entered);
    EXPECT_TRUE(entered->IsSuccess());
    EXPECT_EQ(entered->STATE, "0");
    EXPECT_EQ(entered->RoomID, roomId);
    EXPECT_EQ(entered->Maximum, 2);
    EXPECT_EQ(entered->Current, 2);
    EXPECT_EQ(entered->OwnerID, aId);
    EXPECT_EQ(entered->Buyin, 100000);
    EXPECT_EQ(entered->Level, 1);
    EXPECT_EQ(entered->Title, "Evening");
    ASSERT_TRUE(entered->HudDatas());
    ASSERT_EQ(entered->HudDatas()->size(), 2u);
    EXPECT_EQ(entered->HudDatas()->at(1).ID, bId);

    const auto updated = Read<Velmor::UpdateRoom>(*c, "updateroom");
    ASSERT_TRUE(updated);
    EXPECT_EQ(RoomOf(*updated).currentUser, 2);

    // The owner leaves and comes back: B owns the room now.
    a->Send(Msg("exitroom"));
    EXPECT_TRUE(Read<Velmor::ExitRoom>(*a, "exitroom")->IsSuccess());
    // The notice names two players: the one who left and the one who owns the room from now on.
    // The lobby's update must agree on the new owner.
    const auto left = Read<Velmor::LeaveRoom>(*b, "leaveroom");
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->IsSuccess());
    EXPECT_EQ(left->UID(), aId);
    EXPECT_EQ(left->Owner(), bId);
    EXPECT_EQ(RoomOf(*Read<Velmor::UpdateRoom>(*c, "updateroom")).owner, bId);
    a->Send(Msg("enterlobby", {{"id", "61000000001"}}));
    a->Expect("enterlobby");
    a->Send(Msg("joinroom", {{"id", roomId}}));
    // Coming back does not return the room to A: both the answer to A and the notice to B still
    // name B.
    EXPECT_EQ(Read<Velmor::JoinRoom>(*a, "joinroom")->OwnerID, bId);
    EXPECT_EQ(Read<Velmor::EnterRoom>(*b, "enterroom")->OwnerID, bId);
    // A's return sends the lobby one more update. It is taken here because Read accepts only the
    // next message, and the check for state "1" below would otherwise get this older one.
    c->Expect("updateroom");

    // A has to ready again, since its earlier flag was set before it left the room.
    for (auto* p : {a.get(), b.get()}) p->Send(Msg("ready_game", {{"state", "set"}}));
    for (auto* p : {a.get(), b.get()}) {
        // Each player hears two notices, one for each player who readied, and only then
        // "ready_all". Whose notice comes first is not checked.
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(Read<Velmor::BctNotiReady>(*p, "bct_noti_ready")->OnReady());
        EXPECT_TRUE(Read<Velmor::ReadyAll>(*p, "ready_all")->IsSuccess());
    }
    // B sends the start because B is the owner now.
    b->Send(Msg("start_game"));
    for (auto* p : {a.get(), b.get()}) EXPECT_TRUE(Read<Velmor::EnterGame>(*p, "enter_game")->IsSuccess());
    EXPECT_EQ(RoomOf(*Read<Velmor::UpdateRoom>(*c, "updateroom")).state, "1") << "the lobby lists it no more";

    // Both leave: the watcher's list loses the room.
    a->Send(Msg("exitroom"));
    a->Expect("exitroom");
    b->Send(Msg("exitroom"));
    // B may still have game messages and the notice of A's leaving waiting, so these are skipped
    // and not expected in a fixed order.
    b->SkipTo("exitroom");
    // A's exit brings an update first; B's exit then empties the room, and the deletion must be
    // the very next message.
    c->SkipTo("updateroom");
    const auto deleted = Read<Velmor::DeleteRoom>(*c, "deleteroom");
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->IsSuccess());
    EXPECT_EQ(deleted->RoomId(), roomId);

    // The store's answers.
    a->Send(Msg("buy_coin", {{"product_id", "cs1"}}));
    const auto update = Read<Velmor::UpdateAccountInfo>(*a, "update_account_info");
    ASSERT_TRUE(update);
    const auto after = Velmor::Account::Parse(update->UserData());
    EXPECT_EQ(after.id, aId);
    // The purchase turns 10 gems into 1000 coins: 50 - 10 = 40 and 5000 + 1000 = 6000, counted
    // from the new account's balance checked above.
    EXPECT_EQ(after.gem, 40);
    EXPECT_EQ(after.coin, 6000);
    // A owns this character since the sign-up, so buying it again must be refused with the
    // matching reason.
    a->Send(Msg("buy_character", {{"product_id", "Zevoze001"}}));
    const auto refused = Read<Velmor::Error>(*a, "error");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->IsSuccess());
    EXPECT_EQ(refused->GetReason(), PacketReason::EXIST_CHARACTER);

    // A record that cannot read a field logs the problem, so the checks on single fields could
    // miss one they do not look at. This search covers those too.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("Parsing Error"), std::string::npos) << line;
}

}  // namespace
}  // namespace VelmorServerTest
