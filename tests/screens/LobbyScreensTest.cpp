// The lobby, its room entries, room creation and the ready room, through the fake transport.
#include <gtest/gtest.h>

#include "ScreenTestWorld.h"
#include "engine/ui/UIRoot.h"
#include "game/GameManager.h"
#include "ui/screens/lobby/CreateRoomUI.h"
#include "ui/screens/lobby/Panel_Ready.h"
#include "ui/screens/lobby/slot_Lobby.h"

using namespace VelmorTest;

namespace {

// The signed-in user's id. The server answers in these tests repeat it as room owner and as the
// player in seat 0, so the screens can tell our own seat from another player's.
constexpr const char* ME = "01234567890";

// The members are built top to bottom and destroyed in reverse, so the language scope opens before
// the world exists and closes after it is gone. Swapping the two would build the screens outside
// that scope.
class LobbyScreens : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests may take the loaded
    // bundles and the open main menu for granted.
    void SetUp() override {
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        world.SignedIn(ME);
        ASSERT_NE(world.Active("Panel_MainUI"), nullptr);
    }
    // Looked up afresh on every call, because the lobby opens and closes during a test. The result
    // is null while no active list is on screen.
    Engine::GameObject* Grid() { return world.Active("Panel_RoomLists/Contents/Scroll View/Grid"); }
    // Collects the live entries in grid order; with no grid the result is empty. An entry already
    // marked for destruction can still hang under the grid, and counting it would shift the
    // indexes the tests rely on. The pointers are borrowed and hold only until the list is rebuilt
    // or closed.
    std::vector<Engine::GameObject*> Entries() {
        std::vector<Engine::GameObject*> out;
        if (Engine::GameObject* g = Grid())
            for (const auto& c : g->childObjects())
                if (!c->IsBeingDestroyed()) out.push_back(c.get());
        return out;
    }
    static std::string Label(Engine::GameObject* entry, const char* path) {
        Engine::GameObject* o = entry->Find(path);
        auto* l = o != nullptr ? o->GetComponent<Engine::UILabel>() : nullptr;
        return l != nullptr ? l->text() : "<none>";
    }
    // Returns a reference, so there is no null to hand back; the exception ends the test with a
    // failure instead.
    static Engine::UIButton& Join(Engine::GameObject* entry) {
        Engine::GameObject* o = entry->Find("Btn_Join");
        auto* b = o != nullptr ? o->GetComponent<Engine::UIButton>() : nullptr;
        if (b == nullptr) throw std::runtime_error("an entry without a join button");
        return *b;
    }
    // Makes a two-seat room of our own and answers it.
    void OwnRoom() {
        // The answer alone opens the lobby, without pressing the menu's start button first. The
        // empty list is enough, since this helper goes straight to room creation.
        world.Receive(R"({"cmd":"enterlobby","result":"1","rooms":[]})");
        world.Click("Panel_RoomLists/Contents/Btn_CreateRoom");
        // Two seats are chosen to match the "maximum" of 2 in the answer below; the ready room
        // test depends on seats 3 and 4 being closed.
        world.Must<Engine::UIToggle>("Panel_CreateRoom/Contents/Player/2").Set(true);
        world.Click("Panel_CreateRoom/Contents/Btn_create");
        // The answer has us as owner and as the one player, in seat 0 with state "init", so seat 2
        // is open but empty. "maximum" comes as text here and as a number in the later enterroom
        // message, so both forms are exercised.
        world.Receive(std::string(R"({"cmd":"makeroom","result":"1","postion":"0","roominfo":{"owner":")") + ME +
                      R"(","currentuser":1,"maximum":"2","id":"r9","map":"Basic","buyin":"100000","players":[{"Index":0,"id":")" +
                      ME + R"(","nickname":"Mori","charInfo":{"charid":"Tiki001","level":1},"marble":1000,"state":"init"}]}})");
    }
    // The ready room's English captions are checked.
    LanguageScope language{"en"};
    ScreenTestWorld world;
};

}  // namespace

TEST_F(LobbyScreens, ListsWaitingRoomsOnly) {
    world.Click("Panel_MainUI/Contents/Bottom/Btn_Start");
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "enterlobby");
    // Four rooms, of which the two with roomState "0" are to be listed. State "1" and the unknown
    // state "x" must both be left out, so the filter accepts one value and does not merely reject
    // "1".
    world.Receive(R"({"cmd":"enterlobby","result":"1","rooms":[
        {"roomState":"0","id":"full","title":"Full house","buyin":"1000000","maximum":4,"current":4},
        {"roomState":"1","id":"playing","title":"In play","buyin":"5","maximum":4,"current":2},
        {"roomState":"x","id":"odd","title":"Odd","buyin":"5","maximum":4,"current":2},
        {"roomState":"0","id":"free","title":"Free stake","buyin":"0","maximum":2,"current":1}]})",
                  6);
    ASSERT_NE(Grid(), nullptr);
    const auto entries = Entries();
    // Fatal, because the lines below index entries 0 and 1. The order follows the message: "full"
    // first, then "free".
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Label(entries[0], "Title/Label_Title"), "Full house");
    EXPECT_EQ(Label(entries[0], "Label_buyin"), "$1,000,000");
    EXPECT_EQ(Label(entries[0], "Label_member"), "4/4");
    EXPECT_EQ(Label(entries[0], "Label_Num"), "") << "the room number is not shown";
    EXPECT_FALSE(Join(entries[0]).isEnabled()) << "a full room cannot be joined";
    // A stake of 0 leaves just the currency sign, the same result FormatBuyIn gives for "0" in the
    // next test.
    EXPECT_EQ(Label(entries[1], "Label_buyin"), "$");
    EXPECT_TRUE(Join(entries[1]).isEnabled());
    // A touch reaches the open room's join button: the list's view, which clips the entries, is
    // as big as its box.
    auto* root = world.root->GetComponent<Engine::UIRoot>();
    Engine::Vector2 centre;
    // The centre comes back through the second argument, and the call fails if the button has no
    // place on the screen; casting a ray from an unset point would prove nothing.
    ASSERT_TRUE(Engine::UIRoot::ScreenCenter(entries[1]->Find("Btn_Join"), centre));
    // Comparing the objects shows that the touch lands on this very button, not on something lying
    // over it.
    EXPECT_EQ(root->Raycast(centre), entries[1]->Find("Btn_Join"));

    Join(entries[1]).Click();
    const auto join = world.LastSent();
    EXPECT_EQ(join.at("cmd").as_string(), "joinroom");
    // The id of the second listed entry, although that room stood fourth in the message: the
    // button keeps its own room's id and does not depend on the position in the server's list.
    EXPECT_EQ(join.at("id").as_string(), "free");

    // Quick start sends nothing; back leaves the lobby once the server agrees.
    const std::size_t sent = world.SentCount();
    world.Click("Panel_RoomLists/Contents/Btn_QuickStart");
    EXPECT_EQ(world.SentCount(), sent);
    world.Click("Panel_RoomLists/Contents/Btn_Exit");
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "leavelobby");
    world.Receive(R"({"cmd":"leavelobby","result":"1"})");
    EXPECT_FALSE(world.Exists("Panel_RoomLists"));
}

TEST_F(LobbyScreens, StakeTextsAndSeatChoices) {
    // The sign and the commas are dropped, so "$1,000,000" becomes "1000000", the form the server
    // is sent. A text with neither of them passes unchanged.
    EXPECT_EQ(Velmor::CreateRoomUI::StakeText("$1,000,000"), "1000000");
    EXPECT_EQ(Velmor::CreateRoomUI::StakeText("free"), "free");
    EXPECT_EQ(Velmor::slot_Lobby::FormatBuyIn("1234"), "$1,234");
    EXPECT_EQ(Velmor::slot_Lobby::FormatBuyIn("0"), "$");
    // A text that is not a number is kept as it is behind the sign.
    EXPECT_EQ(Velmor::slot_Lobby::FormatBuyIn("lots"), "$lots");

    world.Receive(R"({"cmd":"enterlobby","result":"1","rooms":[]})");
    world.Click("Panel_RoomLists/Contents/Btn_CreateRoom");
    ASSERT_NE(world.Active("Panel_CreateRoom/Contents"), nullptr);
    EXPECT_EQ(world.Active("Panel_CreateRoom/Contents/Player/1"), nullptr) << "one seat is not offered";
    auto* panel = world.Get<Velmor::CreateRoomUI>("Panel_CreateRoom");
    ASSERT_NE(panel, nullptr);
    // Four seats are chosen when the panel opens, before any toggle is touched.
    EXPECT_EQ(panel->GetRoomMember(), 4);
    // A toggle group normally keeps one choice on. Each toggle is allowed to go off here, so that
    // the state with no choice, and the fallback for it, can be reached.
    for (int n = 2; n <= 4; ++n) world.Must<Engine::UIToggle>("Panel_CreateRoom/Contents/Player/" + std::to_string(n)).SetOptionCanBeNone(true);
    world.Must<Engine::UIToggle>("Panel_CreateRoom/Contents/Player/4").Set(false);
    EXPECT_EQ(panel->GetRoomMember(), 1) << "no toggle on means one seat";

    // Leaves the empty state again, so that the request below carries a real choice of three
    // seats.
    world.Must<Engine::UIToggle>("Panel_CreateRoom/Contents/Player/3").Set(true);
    world.Click("Panel_CreateRoom/Contents/dropdown_buyin");   // the next stake choice
    EXPECT_EQ(world.LabelText("Panel_CreateRoom/Contents/dropdown_buyin/Label"), "$500,000");
    world.Type("Panel_CreateRoom/Contents/RoomTitle/Field", "Friday");
    world.Click("Panel_CreateRoom/Contents/Btn_create");
    const auto make = world.LastSent();
    EXPECT_EQ(make.at("cmd").as_string(), "makeroom");
    EXPECT_EQ(make.at("id").as_string(), ME);
    EXPECT_EQ(make.at("title").as_string(), "Friday");
    // The caption "$500,000" goes out as "500000", as StakeText would write it. The seat count is
    // also sent as text.
    EXPECT_EQ(make.at("buyin").as_string(), "500000");
    EXPECT_EQ(make.at("maximumUser").as_string(), "3");
    EXPECT_EQ(make.at("map").as_string(), "Basic");
    // Both panels are gone right after the click, before any makeroom answer has arrived.
    EXPECT_FALSE(world.Exists("Panel_CreateRoom"));
    EXPECT_FALSE(world.Exists("Panel_RoomLists"));
}

TEST_F(LobbyScreens, ReadyRoomFollowsTheRoom) {
    OwnRoom();
    ASSERT_NE(world.Active("Panel_Ready"), nullptr);
    const std::string seats = "Panel_Ready/User_Info/Contents/Slots/";
    EXPECT_NE(world.Active(seats + "Slot1"), nullptr);
    EXPECT_NE(world.Active(seats + "Slot2"), nullptr);
    EXPECT_EQ(world.Active(seats + "Slot3"), nullptr) << "a two-seat room hides seats 3 and 4";
    EXPECT_EQ(world.Active(seats + "Slot4"), nullptr);
    EXPECT_EQ(world.LabelText(seats + "Slot1/Label_name"), "Mori");
    // Seat 2 belongs to the room but has no player yet, so it shows the waiting text; seats 3 and
    // 4 are hidden altogether.
    EXPECT_EQ(world.LabelText(seats + "Slot2/Label_name"), "Wait...");
    EXPECT_NE(world.Active(seats + "Slot1/owner"), nullptr);
    EXPECT_NE(world.Active(seats + "Slot1/Char"), nullptr);
    // The picture is chosen by the kind of character: "Tiki001" gives "char_tiki".
    EXPECT_EQ(world.Must<Engine::UISprite>(seats + "Slot1/Char").spriteName(), "char_tiki");

    // Another player comes in: a fresh picture of the room.
    world.Receive(std::string(R"({"cmd":"enterroom","result":"1","roominfo":{"stage":"0","id":"r9","maximum":2,"current":2,"owner":")") + ME +
                  R"(","buyin":"100000","players":[{"Index":0,"id":")" + ME +
                  R"(","nickname":"Mori","charInfo":{"charid":"Tiki001","level":1},"state":"init"},{"Index":1,"id":"98765432100","nickname":"Bot","charInfo":{"charid":"Nina001","level":1},"state":"set"}]}})");
    // Seat 2 is filled from the player with Index 1. Its state "set" shows the ready mark, while
    // our own state "init" keeps our ready button up.
    EXPECT_EQ(world.LabelText(seats + "Slot2/Label_name"), "Bot");
    EXPECT_NE(world.Active(seats + "Slot2/Ready"), nullptr);
    EXPECT_NE(world.Active("Panel_Ready/Btn_Ready"), nullptr) << "we are not ready yet";

    // Ready toggles the flag: "set", then "init".
    world.Click("Panel_Ready/Btn_Ready");
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "ready_game");
    EXPECT_EQ(world.LastSent().at("state").as_string(), "set");
    // After the click the flag has only been asked for. The caption changes to waiting for the
    // start when the server's notice with our id and "set" arrives below.
    EXPECT_EQ(world.LabelText("Panel_Ready/Waiting/Lable"), "Waiting for player...");
    world.Receive(std::string(R"({"cmd":"bct_noti_ready","result":"1","state":"set","id":")") + ME + "\"}");
    EXPECT_EQ(world.LabelText("Panel_Ready/Waiting/Lable"), "Waiting for the start...");
    // Pressed again once the flag is set, ready takes it back.
    world.Get<Velmor::Panel_Ready>("Panel_Ready")->OnClickReady();
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "ready_game");
    EXPECT_EQ(world.LastSent().at("state").as_string(), "init");
    // With everyone ready, the owner gets the start button in place of the waiting caption.
    world.Receive(R"({"cmd":"ready_all","result":"1"})");
    EXPECT_NE(world.Active("Panel_Ready/Btn_Start"), nullptr);
    EXPECT_EQ(world.Active("Panel_Ready/Waiting"), nullptr);
    world.Click("Panel_Ready/Btn_Start");
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "start_game");

    // A departure that names nobody opens no locked seat.
    world.Receive(std::string(R"({"cmd":"leaveroom","result":"1","owner":")") + ME + "\"}");
    // The message has no userid, so no seat may be cleared or reopened. An empty id must not be
    // matched against the empty or locked seats.
    EXPECT_EQ(world.Active(seats + "Slot3"), nullptr) << "seats 3 and 4 stay hidden";
    EXPECT_EQ(world.Active(seats + "Slot4"), nullptr);
    EXPECT_EQ(world.LabelText(seats + "Slot2/Label_name"), "Bot");
    EXPECT_EQ(world.Active(seats + "Slot2/owner"), nullptr);

    // The owner leaves: the mark moves to the one named.
    world.Receive(std::string(R"({"cmd":"leaveroom","result":"1","userid":")") + ME + R"(","owner":"98765432100"})");
    // The userid clears seat 1 and the owner field moves the mark to seat 2; the two are handled
    // independently of each other.
    EXPECT_EQ(world.LabelText(seats + "Slot1/Label_name"), "Wait...");
    EXPECT_NE(world.Active(seats + "Slot2/owner"), nullptr);
}

TEST_F(LobbyScreens, ExitLeavesTheReadyRoom) {
    OwnRoom();
    ASSERT_NE(world.Active("Panel_Ready"), nullptr);
    world.Click("Panel_Ready/Btn_Exit");
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "exitroom");
    // The ready room closes on the click itself; no answer to exitroom is fed in.
    EXPECT_FALSE(world.Exists("Panel_Ready"));
}
