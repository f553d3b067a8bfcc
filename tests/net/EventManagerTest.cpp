// The command table and the server-event bus.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"
#include "net/EventFactory.h"
#include "net/EventManager.h"
#include "net/records/AckAuction.h"
#include "net/records/AckJail.h"
#include "net/records/AckOrderDice.h"
#include "net/records/BctAcutionEnd.h"
#include "net/records/BctAcutionGiveup.h"
#include "net/records/BctAction.h"
#include "net/records/BctAuctionBegin.h"
#include "net/records/BctAuctionTime.h"
#include "net/records/BctJail.h"
#include "net/records/BctNotiReady.h"
#include "net/records/BctOlympic.h"
#include "net/records/BctOrderList.h"
#include "net/records/BctOrderingStart.h"
#include "net/records/BctTakeOver.h"
#include "net/records/BctTurn.h"
#include "net/records/BctTurnDice.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/BtcWorldTour.h"
#include "net/records/Connected.h"
#include "net/records/CreateRoom.h"
#include "net/records/DeleteRoom.h"
#include "net/records/EnterGame.h"
#include "net/records/EnterLobby.h"
#include "net/records/EnterRoom.h"
#include "net/records/Error.h"
#include "net/records/ExitRoom.h"
#include "net/records/FacebookLogin.h"
#include "net/records/JoinRoom.h"
#include "net/records/LeaveLobby.h"
#include "net/records/LeaveRoom.h"
#include "net/records/Login.h"
#include "net/records/LoginBlocked.h"
#include "net/records/MakeRoom.h"
#include "net/records/ReadyAll.h"
#include "net/records/SignUp.h"
#include "net/records/UpdateAccountInfo.h"
#include "net/records/UpdateRoom.h"

using namespace Velmor;

// A text passes through two stages: EventFactory picks a record type by the "cmd" value, and
// EventManager::Parse logs the text, has the record made and calls the listeners registered for
// that type. The factory tests call the first stage directly; the bus tests go through Parse and
// judge the outcome by a journal, a call counter or the captured log. A listener is identified by
// its owner together with its member function, and its owner's lifetime can be watched. The scene
// tests repeat the lifetime checks with components, which need a running TestEngine.
TEST(EventFactory, EveryCommandMakesItsRecord) {
    struct Row {
        int caseNumber;
        const char* cmd;
        std::type_index type;   // typeid(void): recognised, no record
    };
    const Row rows[] = {
        {0, "connected", typeid(Connected)},          {1, "loginblocked", typeid(LoginBlocked)},
        {2, "signup", typeid(SignUp)},                {3, "login", typeid(Login)},
        {4, "facebook_login", typeid(FacebookLogin)}, {5, "enterlobby", typeid(EnterLobby)},
        {6, "leavelobby", typeid(LeaveLobby)},        {7, "getroomlist", typeid(void)},
        {8, "makeroom", typeid(MakeRoom)},            {9, "createroom", typeid(CreateRoom)},
        {10, "updateroom", typeid(UpdateRoom)},       {11, "enterroom", typeid(EnterRoom)},
        {12, "joinroom", typeid(JoinRoom)},           {13, "leaveroom", typeid(LeaveRoom)},
        {14, "exitroom", typeid(ExitRoom)},           {15, "deleteroom", typeid(DeleteRoom)},
        {16, "quickjoin", typeid(void)},              {17, "bct_noti_ready", typeid(BctNotiReady)},
        {18, "ready_all", typeid(ReadyAll)},          {19, "enter_game", typeid(EnterGame)},
        {20, "bct_ordering_start", typeid(BctOrderingStart)},
        {21, "ack_order_dice", typeid(AckOrderDice)}, {22, "bct_order_list", typeid(BctOrderList)},
        {23, "bct_turn", typeid(BctTurn)},            {24, "bct_turn_dice", typeid(BctTurnDice)},
        {25, "bct_action", typeid(BctAction)},        {26, "bct_jail", typeid(BctJail)},
        {27, "ack_jail", typeid(AckJail)},            {28, "bct_worldtour", typeid(BtcWorldTour)},
        {29, "bct_buy_land", typeid(BtcBuyLand)},     {30, "bct_takeover", typeid(BctTakeOver)},
        {31, "bct_olympic", typeid(BctOlympic)},      {32, "bct_auction_giveup", typeid(BctAcutionGiveup)},
        {33, "bct_auction_end", typeid(BctAcutionEnd)},
        {34, "bct_auction_time", typeid(BctAuctionTime)},
        {35, "ack_auction", typeid(AckAuction)},      {36, "bct_auction_begin", typeid(BctAuctionBegin)},
        {37, "update_account_info", typeid(UpdateAccountInfo)},
        {38, "error", typeid(Error)},
    };
    // A command added to the factory without a row here fails at this point, before the loop.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(EventFactory::COMMAND_COUNT));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cmd);
        EXPECT_EQ(EventFactory::CaseOf(row.cmd), row.caseNumber);
        // The message holds nothing but the command and a result, so each record must also cope
        // with its other fields being absent.
        const auto record = EventFactory::GetEvent(std::string(R"({"cmd":")") + row.cmd + R"(","result":1})");
        if (row.type == typeid(void)) {
            EXPECT_EQ(record, nullptr);
        } else {
            ASSERT_NE(record, nullptr);
            // The reference has the base type, and typeid looks through it to the dynamic type of
            // the record, which is what the row names.
            const GameEvent& made = *record;
            EXPECT_EQ(std::type_index(typeid(made)), row.type);
            EXPECT_TRUE(record->IsSuccess());
        }
    }
}

TEST(EventFactory, TextsWithoutAKnownCommandGiveNoRecord) {
    // The name must match in exact case and be a string at the top level of an object. Unknown
    // names, other value types, an array and bare values give null instead of an exception.
    for (const char* text : {R"({"cmd":"ack_world_tour"})", R"({"cmd":"req_turn_dice"})", R"({"cmd":"CONNECTED"})",
                             R"({"result":1})", R"({"cmd":""})", R"({"cmd":null})", R"({"cmd":5})",
                             R"({"cmd":{"x":1}})", R"(["connected"])", R"("connected")", "3"}) {
        EXPECT_EQ(EventFactory::GetEvent(text), nullptr) << text;
    }
    EXPECT_FALSE(EventFactory::CaseOf("ack_take_over").has_value());
    // Broken JSON is different from an unknown command: the factory throws, and it is Parse that
    // turns this into a log line.
    EXPECT_THROW(EventFactory::GetEvent("{\"cmd\":"), boost::system::system_error);
}

namespace {

// A listener owner that writes what it was called with into a shared journal.
struct Listener {
    // Not owned. Several listeners write to the same vector, so its order is the order of the
    // calls across owners.
    std::vector<std::string>* journal;
    std::string name;

    void OnConnected(const Connected&) { journal->push_back(name + ":connected"); }
    void OnConnectedAgain(const Connected&) { journal->push_back(name + ":connected-again"); }
    void OnCreateRoom(const CreateRoom&) { journal->push_back(name + ":createroom"); }
    void OnUpdateRoom(const UpdateRoom&) { journal->push_back(name + ":updateroom"); }
    // Adds the user text to the entry, so a test can see exactly what reached the listener.
    void OnLogin(const Login& e) { journal->push_back(name + ":login:" + e.UserData()); }
    void OnAnyEvent(const GameEvent&) { journal->push_back(name + ":any"); }
};

// An owner held by a shared pointer: the bus sees when it is gone.
struct SharedListener : std::enable_shared_from_this<SharedListener> {
    explicit SharedListener(int* calls) : m_Calls(calls) {}
    void OnConnected(const Connected&) { ++*m_Calls; }
    // The counter lives outside the object, so it can still be read after the owner has been
    // destroyed.
    int* m_Calls;
};

constexpr const char* CONNECTED = R"({"cmd":"connected"})";

class Bus : public ::testing::Test {
protected:
    EventManager bus;
    std::vector<std::string> journal;
    // Both are plain members without a shared pointer, so the bus has no lifetime to watch unless
    // a token is passed along with them.
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
};

}  // namespace

TEST_F(Bus, ListenersRunInRegistrationOrderAndAreRegisteredOnce) {
    bus.AddListener(&b, &Listener::OnConnected);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.AddListener(&b, &Listener::OnConnected);         // the same owner and operation again
    bus.AddListener(&b, &Listener::OnConnectedAgain);    // another operation of the same owner
    bus.Parse(CONNECTED);
    // The repeated registration neither adds a call nor moves b: it keeps first place, and its
    // other operation comes third as a listener of its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:connected", "a:connected", "b:connected-again"}));
}

TEST_F(Bus, RemovingWithAFreshHandleAndRemovingWhatWasNeverAdded) {
    bus.AddListener(&a, &Listener::OnConnected);
    bus.AddListener(&b, &Listener::OnConnected);
    bus.RemoveListener(&b, &Listener::OnConnectedAgain);   // never added: nothing changes
    bus.RemoveListener(&a, &Listener::OnCreateRoom);
    bus.Parse(CONNECTED);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected", "b:connected"}));

    journal.clear();
    // A member pointer kept in a variable compares equal to one written out at the call, so
    // callers can unregister without storing anything from AddListener.
    void (Listener::*handle)(const Connected&) = &Listener::OnConnected;
    bus.RemoveListener(&a, handle);
    bus.Parse(CONNECTED);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:connected"}));

    // Registered again after removal, it goes to the end of the chain.
    journal.clear();
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:connected", "a:connected"}));
}

TEST_F(Bus, DispatchIsByTheRecordsExactType) {
    bus.AddListener(&a, &Listener::OnCreateRoom);
    bus.AddListener(&a, &Listener::OnUpdateRoom);
    bus.AddListener(&a, &Listener::OnLogin);
    // Registered for GameEvent itself, which no text produces as an exact type, so it must stay
    // silent throughout.
    bus.AddListener(&a, &Listener::OnAnyEvent);
    bus.Parse(R"({"cmd":"updateroom","roominfo":{"id":"r"}})");
    bus.Parse(R"({"cmd":"createroom","roominfo":{"id":"r"}})");
    // OnLogin is registered, yet this message leaves no entry: the account update is a type of its
    // own.
    bus.Parse(R"({"cmd":"update_account_info","user":"u"})");
    bus.Parse(CONNECTED);
    // Neither the base of UpdateRoom nor GameEvent itself receives a derived record.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:updateroom", "a:createroom"}));
}

TEST_F(Bus, ListenersAddedDuringADispatchWaitForTheNextEvent) {
    struct Adder {
        EventManager* bus;
        Listener* late;
        std::vector<std::string>* journal;
        void OnConnected(const Connected&) {
            journal->push_back("adder");
            // Runs on each connected event. The second time both pairs are already registered and
            // are ignored, otherwise b would be called twice by a third event.
            bus->AddListener(late, &Listener::OnConnected);
            bus->AddListener(late, &Listener::OnCreateRoom);
        }
    } adder{&bus, &b, &journal};
    bus.AddListener(&adder, &Adder::OnConnected);
    bus.Parse(CONNECTED);
    // b was added to the very chain being walked, but that pass must not pick it up.
    EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
    bus.Parse(CONNECTED);
    bus.Parse(R"({"cmd":"createroom"})");
    // On the second event the adder runs first and b follows, because b was appended behind it.
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "adder", "b:connected", "b:createroom"}));
}

TEST_F(Bus, ListenersRemovedDuringADispatchAreNotCalledAnyMore) {
    struct Remover {
        EventManager* bus;
        Listener* victim;
        std::vector<std::string>* journal;
        void OnConnected(const Connected&) {
            journal->push_back("remover");
            // b stands behind the remover in the chain, so the bus has to check before each call
            // that the listener is still registered; walking a plain copy of the list would still
            // call b.
            bus->RemoveListener(victim, &Listener::OnConnected);   // a later listener of this event
            bus->RemoveListener(this, &Remover::OnConnected);      // and itself
        }
    } remover{&bus, &b, &journal};
    bus.AddListener(&a, &Listener::OnConnected);
    bus.AddListener(&remover, &Remover::OnConnected);
    bus.AddListener(&b, &Listener::OnConnected);
    bus.Parse(CONNECTED);
    // a ran before the removal and is unaffected. On the next event it is the only one left, which
    // adds a single entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected", "remover"}));
    bus.Parse(CONNECTED);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected", "remover", "a:connected"}));
}

TEST_F(Bus, ListenersMayFeedFurtherTextsThroughTheBus) {
    struct Feeder {
        EventManager* bus;
        // The inner Parse starts while the outer one is still walking its listeners, so
        // dispatching has to be reentrant.
        void OnConnected(const Connected&) { bus->Parse(R"({"cmd":"createroom"})"); }
    } feeder{&bus};
    bus.AddListener(&feeder, &Feeder::OnConnected);
    bus.AddListener(&a, &Listener::OnCreateRoom);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Parse(CONNECTED);
    // The inner event is completed before the outer goes on: a gets createroom first, although its
    // connected call was already due.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:createroom", "a:connected"}));
}

TEST_F(Bus, AListenerWhoseOwnerIsGoneIsSkipped) {
    int calls = 0;
    auto shared = std::make_shared<SharedListener>(&calls);
    // No token is given. The class derives from enable_shared_from_this, through which the bus can
    // hold a weak reference to the owner.
    bus.AddListener(shared.get(), &SharedListener::OnConnected);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 1);
    shared.reset();   // destroyed without unregistering
    // The registration still exists, but its owner does not. Calling it would use freed memory, so
    // the entry must be passed over while a is still served.
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected", "a:connected"}));

    // With an explicit liveness token.
    auto token = std::make_shared<int>(0);
    // b is not held by a shared pointer, so the token stands in for its lifetime.
    bus.AddListener(&b, &Listener::OnConnected, token);
    bus.Parse(CONNECTED);
    // b itself is still alive; losing the token alone ends the calls, so the count stays at the
    // one from before.
    token.reset();
    bus.Parse(CONNECTED);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:connected"), 1);

    // The same owner and operation, registered anew with a live token, counts again.
    auto again = std::make_shared<int>(0);
    // The dead entry for the same pair must not count as a duplicate, or this registration would
    // be lost. The next line does repeat a live one and is ignored, which makes the total 2 and
    // not 3.
    bus.AddListener(&b, &Listener::OnConnected, again);
    bus.AddListener(&b, &Listener::OnConnected, again);
    bus.Parse(CONNECTED);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:connected"), 2);

    // An already expired token registers nothing.
    std::weak_ptr<int> expired;
    { auto gone = std::make_shared<int>(0); expired = gone; }
    // An expired token is not the same as no token: without one, a would be registered and called.
    bus.AddListener(&a, &Listener::OnCreateRoom, expired);
    bus.Parse(R"({"cmd":"createroom"})");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:createroom"), 0);
}

TEST_F(Bus, AnOwnerDestroyedByAnEarlierListenerOfTheSameEventIsSkipped) {
    int calls = 0;
    auto victim = std::make_shared<SharedListener>(&calls);
    struct Killer {
        std::shared_ptr<SharedListener>* victim;
        void OnConnected(const Connected&) { victim->reset(); }
    } killer{&victim};
    // Must be registered before the victim, because the test depends on the owner disappearing
    // while its own call is still pending.
    bus.AddListener(&killer, &Killer::OnConnected);
    bus.AddListener(victim.get(), &SharedListener::OnConnected);
    bus.Parse(CONNECTED);
    // Checking lifetimes once at the start of the dispatch would not be enough, since the victim
    // was alive then. The check has to come right before each call.
    EXPECT_EQ(calls, 0);
}

TEST_F(Bus, UnknownCommandsAreLoggedAsNotDefined) {
    bus.AddListener(&a, &Listener::OnAnyEvent);
    // The first two are commands the factory recognises but makes no record for. The bus treats
    // them just like an unknown name or a missing one.
    for (const char* text : {R"({"cmd":"quickjoin"})", R"({"cmd":"getroomlist"})", R"({"cmd":"ack_olympic"})",
                             R"({"result":1})"}) {
        Engine::LogCapture log;
        bus.Parse(text);
        // Comparing the whole list also proves that nothing else is logged. The text appears
        // twice, once with the prefix and once alone.
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{std::string("Receive: ") + text, "not defined event Listener", text}));
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(Bus, InvalidJsonIsLoggedAndDropped) {
    bus.AddListener(&a, &Listener::OnConnected);
    // Covers empty input, cut-off objects, text after a complete value and a deeply nested array
    // that is never properly closed.
    for (const char* text : {"", "{", R"({"cmd":"connected")", "not json", R"({"cmd":"connected"} trailing)",
                             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]"}) {
        Engine::LogCapture log;
        EXPECT_NO_THROW(bus.Parse(text));
        ASSERT_EQ(log.Lines().size(), 2u) << text;
        EXPECT_EQ(log.Lines()[0], std::string("Receive: ") + text);
        // Searching backwards from position 0 is a test for a prefix; the rest of the line is left
        // open.
        EXPECT_EQ(log.Lines()[1].rfind("Received text is not valid JSON : ", 0), 0u);
    }
    EXPECT_TRUE(journal.empty());
    bus.Parse(CONNECTED);   // the next text goes through as usual
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected"}));
}

TEST_F(Bus, AFailingListenerIsLoggedAndDoesNotReachTheCaller) {
    struct Thrower {
        void OnConnected(const Connected&) { throw std::runtime_error("boom"); }
    } thrower;
    bus.AddListener(&thrower, &Thrower::OnConnected);
    Engine::LogCapture log;
    // The exception stops inside Parse, so whoever delivers the text need not guard against
    // failing listeners.
    EXPECT_NO_THROW(bus.Parse(CONNECTED));
    EXPECT_TRUE(log.Has("Event listener failed : boom"));
    // The bus is usable afterwards.
    bus.RemoveListener(&thrower, &Thrower::OnConnected);
    bus.AddListener(&a, &Listener::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:connected"}));
}

TEST_F(Bus, TheReceiveLineHidesThePlayersOwnIdentifier) {
    bus.AddListener(&a, &Listener::OnLogin);
    Engine::LogCapture log;
    bus.Parse(R"({"cmd":"login","result":1,"user":"{\"id\":\"48213390571\",\"gem\":5}"})");
    bus.Parse(R"({"cmd":"enterlobby","id":"48213390571","rooms":[]})");
    // The user field is not valid account JSON here, so the identifier cannot be found by parsing
    // it, and still it must not reach the log.
    bus.Parse(R"({"cmd":"update_account_info","result":1,"user":"not an account 48213390571"})");
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("48213390571"), std::string::npos) << line;
    EXPECT_TRUE(log.Has(R"(Receive: {"cmd":"enterlobby","id":"***","rooms":[]})"));
    // Only the identifier is masked. Other account fields stay readable, with the escaping they
    // had in the message.
    EXPECT_TRUE(log.Contains(R"(\"gem\":5)"));
    // Listeners still get the message as it came.
    EXPECT_EQ(journal, (std::vector<std::string>{R"(a:login:{"id":"48213390571","gem":5})"}));

    // Messages without the player's identifier are logged exactly as received.
    log.Clear();
    // The digits are the same as before, but as a turn owner they are left in place, so masking is
    // not a blanket search for the value. The space after the comma shows that the text is not
    // written out anew.
    const char* text = R"({"cmd":"bct_turn", "turn_owner":"48213390571"})";
    bus.Parse(text);
    EXPECT_TRUE(log.Has(std::string("Receive: ") + text));
}

namespace {

// A panel-like scene component that registers itself.
class PanelComponent : public Engine::Component {
public:
    explicit PanelComponent(int* calls) : m_Calls(calls) {}
    // Needs no shared pointer or token: the bus recognises a component and follows its life in the
    // scene.
    void OnConnected(const Connected&) { ++*m_Calls; }

private:
    int* m_Calls;
};

// A panel whose operation is declared in its base class.
class DerivedPanel : public PanelComponent {
public:
    using PanelComponent::PanelComponent;
};

}  // namespace

TEST(BusWithSceneObjects, AnOperationOfABaseClassIsOneListenerWhicheverPointerNamesTheOwner) {
    Engine::TestEngine engine;
    EventManager bus;
    int calls = 0;
    Engine::GameObject* object = Engine::GameObject::Create("Panel_Derived");
    DerivedPanel* panel = object->AddComponent<DerivedPanel>(&calls);
    // The operation is declared in the base, so the member pointer has the base's type while the
    // owner is given as the derived class. The bus must bring both to one identity.
    bus.AddListener(panel, &PanelComponent::OnConnected);
    bus.AddListener(static_cast<PanelComponent*>(panel), &PanelComponent::OnConnected);
    bus.Parse(CONNECTED);
    // Two calls to AddListener, one through each pointer type, still make one listener.
    EXPECT_EQ(calls, 1);
    // Removal mixes the forms the other way round, a base pointer with the operation named through
    // the derived class, and must hit the same entry.
    bus.RemoveListener(static_cast<PanelComponent*>(panel), &DerivedPanel::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 1);
    // Watched as the scene object it is.
    bus.AddListener(panel, &DerivedPanel::OnConnected);
    // Destroys the object at once, without waiting for a frame. The count stays at 1 although the
    // listener was never removed.
    Engine::DestroyImmediate(object);
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 1);
}

TEST(BusWithSceneObjects, ADestroyedComponentIsSkipped) {
    Engine::TestEngine engine;
    EventManager bus;
    int calls = 0;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel_Lobby");
    PanelComponent* component = panel->AddComponent<PanelComponent>(&calls);
    bus.AddListener(component, &PanelComponent::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 1);

    Engine::Destroy(panel);   // takes effect at the end of the frame
    bus.Parse(CONNECTED);
    // Until the frame ends the component still exists and still gets events, so the count rises
    // from 1 to 2. Only after Frame does it stop.
    EXPECT_EQ(calls, 2);
    engine.Frame();
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 2);
}

TEST(BusWithSceneObjects, AComponentDestroyedDuringTheDispatchIsSkipped) {
    Engine::TestEngine engine;
    EventManager bus;
    int calls = 0;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel_Ready");
    struct Closer {
        Engine::GameObject* panel;
        // DestroyImmediate is needed here: Destroy would keep the component alive until the end of
        // the frame, and it would still be called.
        void OnConnected(const Connected&) { Engine::DestroyImmediate(panel); }
    } closer{panel};
    bus.AddListener(&closer, &Closer::OnConnected);
    // Registered after the closer, so the component is already gone when its turn comes.
    bus.AddListener(panel->AddComponent<PanelComponent>(&calls), &PanelComponent::OnConnected);
    bus.Parse(CONNECTED);
    EXPECT_EQ(calls, 0);
}

TEST(EventManagerInstance, IsOneBusForTheWholeRun) {
    // Compares addresses, so both calls must return the same object. The tests above build buses
    // of their own and share no listeners with it.
    EXPECT_EQ(&EventManager::Instance(), &EventManager::Instance());
}
