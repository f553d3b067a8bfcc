// The game manager driven by in-game messages through the fake transport: for each message, for
// the local player and for another one, the requests and action-end codes it sends and when (at
// once, after the animation or notice has played, after a number of seconds of the fixed-step
// engine), the status lines it raises and the panel it opens.
#include <gtest/gtest.h>

#include <set>

#include "GameFlowWorld.h"
#include "core/Action.h"
#include "core/EAction.h"

using namespace Velmor;
using VelmorTest::GameFlowWorld;
using VelmorTest::NoticePlayer;
using VelmorTest::Pending;
using VelmorTest::StatusLines;
using VelmorTest::UITestWorld;
using Slot = Engine::Ref<UIBase> UIManager::*;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* ME = GameFlowWorld::ME;
constexpr const char* OTHER = GameFlowWorld::OTHER;

// arg is JSON text for the action's payload. target stays 0 unless a row passes it; the two island
// notices below differ in nothing else, and the one with target 2 is the one that gets an end
// code.
std::string Act(const std::string& owner, int kind, const std::string& arg, int target = 0) {
    return GameFlowWorld::Action(owner, kind, arg, target);
}

// The rows use designated initializers, which C++ accepts only in declaration order, so moving a
// field here means reordering the rows that set it. A field left at its default is not always
// unchecked: empty atOnce, afterWait, afterPlay and notices demand that nothing was sent or shown,
// while status, panel, mapCall, setup and check are skipped when unset.
struct Row {
    std::string name{};
    std::string message{};
    Strings atOnce{};            // sent while the message is handled
    // At 0.0 the clock is not advanced for the row. Since the sent list has just been taken for
    // atOnce, afterWait must then stay empty.
    double wait = 0.0;          // then this many seconds pass (nothing is sent just before)
    Strings afterWait{};         // sent when they have passed
    Strings afterPlay{};         // sent once every animation and notice has played
    // An unset optional means the lines are not compared, whereas Strings{} demands that no status
    // line was raised at all.
    std::optional<Strings> status{}; // the status lines raised ("owner|text"), when checked
    // A pointer to a UIManager member, so a row can name a panel before any UIManager exists. Null
    // skips the check and does not claim that no panel opened.
    Slot panel = nullptr;       // the panel that must be open afterwards
    std::vector<eImageNotice> notices{};
    std::string mapCall{};       // a call the board must have had
    // True demands that the last ShowDice event switched the button off. False demands that no
    // such event came, but just for bct_action messages; for other broadcasts it checks nothing.
    bool hidesDice = true;
    std::function<void(GameFlowWorld&)> setup{};
    std::function<void(GameFlowWorld&)> check{};   // what the board must show afterwards
};

// Seven entries of 0 or 1. The offer rows turn on the first five: the first four must be set for
// the list to count as full, and the fifth then tells whether the landmark stands too.
const std::string LIST_BARE = "[1,0,0,0,0,0,0]";
const std::string LIST_FULL = "[1,1,1,1,0,0,0]";
const std::string LIST_LANDMARK = "[1,1,1,1,1,0,0]";

// list is pasted without quotes so that it parses as a JSON array. The kind defaults to 1, and the
// upgrade rows pass 5 with the same payload.
std::string Buy(const std::string& owner, const std::string& tile, const std::string& list, int kind = 1) {
    return Act(owner, kind, R"({"tileID":")" + tile + R"(","building_level":1,"buildinglist":)" + list + "}");
}
// Just the card differs between the toll rows: -1 shows no notice, 4 shows the exemption and 5 the
// half toll.
std::string PayArg(int card) {
    return R"({"from":"p2","from_marble":900,"to":"me","marble":100,"to_marble":1100,"card":)" + std::to_string(card) + "}";
}
const std::string BUILDING = "건물을 건축중입니다";
const std::string LANDMARK = "랜드마크를 건설중입니다";

// Both tests call this, so the coverage test at the end counts exactly the rows that the first
// test plays.
std::vector<Row> Rows() {
    std::vector<Row> rows;
    auto add = [&](Row r) { rows.push_back(std::move(r)); };

    // Turns and dice.
    add({.name = "turn of the local player", .message = R"({"cmd":"bct_turn","result":"1","turn_owner":"me","DoubleTurn":true})",
         .status = Strings{"me|"}, .hidesDice = false});
    add({.name = "turn of another player", .message = R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})",
         .status = Strings{"p2|주사위를 굴리는 중입니다"}, .hidesDice = false});
    // Not an action, yet hidesDice keeps its default of true: the throw itself must switch the
    // dice button off. The code waits for the dice animation to end.
    add({.name = "turn dice", .message = R"({"cmd":"bct_turn_dice","result":"1","dice":[3,4]})", .afterPlay = {"end:603"}});
    add({.name = "own ordering roll", .message = R"({"cmd":"ack_order_dice","result":"1","owner":"me","dice":[6,1]})",
         .afterPlay = {"end:605"}, .hidesDice = false});
    // Same message as the row above but for the owner: a client reports the end of its own
    // ordering roll and stays silent about the rolls of others.
    add({.name = "another's ordering roll", .message = R"({"cmd":"ack_order_dice","result":"1","owner":"p2","dice":[6,1]})",
         .hidesDice = false});
    add({.name = "order list", .message = R"({"cmd":"bct_order_list","result":"1","order_list":{"0":"p2","1":"me"}})",
         .hidesDice = false});

    // Moves.
    for (const char* who : {ME, OTHER})
        add({.name = std::string("move of ") + who,
             .message = Act(who, 0, R"({"moveList":["Tile02","Tile03"],"salary":0})"), .afterPlay = {"end:608"},
             .status = Strings{std::string(who) + "|캐릭터가 이동하고 있습니다"}});

    // Offers to build (Buy and Upgrade alike).
    add({.name = "own offer, not full", .message = Buy(ME, "Tile03", LIST_BARE), .status = Strings{"me|"},
         .panel = &UIManager::mBuyBuildPanel});
    // The fifth entry is set but the second is 0, so the list is not full and the building panel
    // opens. A check of the fifth entry alone would wrongly treat this tile as finished.
    add({.name = "own offer, landmark entry without the buildings", .message = Buy(ME, "Tile03", "[1,0,1,1,1,0,0]"),
         .panel = &UIManager::mBuyBuildPanel});
    add({.name = "own upgrade, full", .message = Buy(ME, "Tile03", LIST_FULL, 5), .panel = &UIManager::mBuyLandmarkPanel});
    // Nothing is left to build, so there is no question to put to the player: the manager answers
    // at once with an empty level list.
    add({.name = "own offer, full with landmark", .message = Buy(ME, "Tile03", LIST_LANDMARK),
         .atOnce = {R"(req_buy_land landid="Tile03" buildinglevel="[]")"}});
    // Another player's offer raises two lines in this order, first an empty one and then the text.
    // The local client has nothing to decide, so 305 goes out without waiting.
    add({.name = "another's offer, not full", .message = Buy(OTHER, "Tile04", LIST_BARE), .atOnce = {"end:305"},
         .status = Strings{"p2|", "p2|" + BUILDING}});
    add({.name = "another's upgrade, full", .message = Buy(OTHER, "Tile04", LIST_FULL, 5), .atOnce = {"end:305"},
         .status = Strings{"p2|", "p2|" + LANDMARK}});
    // With nothing left to build the second status line is dropped, but 305 is still owed.
    add({.name = "another's offer, full with landmark", .message = Buy(OTHER, "Tile04", LIST_LANDMARK),
         .atOnce = {"end:305"}, .status = Strings{"p2|"}});
    // Unlike the row above, no 305 is expected at any stage; handling ends after the empty status
    // line.
    add({.name = "offer with an empty list stops", .message = Buy(OTHER, "Tile04", "[]"), .status = Strings{"p2|"}});
    add({.name = "own resort offer", .message = Act(ME, 17, R"({"tileID":"Tile05","buildinglist":[]})"),
         .status = Strings{"me|"}, .panel = &UIManager::mBuyResortkPanel});
    // Unlike the offers of kinds 1 and 5, a resort offer to another player sends no end code.
    add({.name = "another's resort offer", .message = Act(OTHER, 17, R"({"tileID":"Tile05","buildinglist":[]})"),
         .status = Strings{"p2|휴양지 매입을 선택중입니다"}});

    // Purchases.
    add({.name = "purchase", .message = R"({"cmd":"bct_buy_land","result":"1","owner":"me","landid":"Tile02","buildinglevel":[0],"assets":{"marble":10}})",
         .wait = 0.3, .afterPlay = {"end:609", "end:617"}, .hidesDice = false});
    // Result "0" skips the payment, so 609 is absent and 617 goes out at once instead of after the
    // animation.
    add({.name = "failed purchase", .message = R"({"cmd":"bct_buy_land","result":"0","owner":"me","landid":"Tile02"})",
         .atOnce = {"end:617"}, .hidesDice = false});

    // Tolls.
    add({.name = "toll", .message = Act(OTHER, 3, PayArg(-1)), .afterPlay = {"end:609"}});
    // The exemption changes the notice, not the protocol: 609 is still sent once, after everything
    // has played.
    add({.name = "toll with exemption", .message = Act(OTHER, 3, PayArg(4)), .afterPlay = {"end:609"},
         .notices = {eImageNotice::PayTollexemption}});
    add({.name = "toll at half", .message = Act(OTHER, 3, PayArg(5)), .afterPlay = {"end:609"},
         .notices = {eImageNotice::PayTollhalf}});

    // Takeovers.
    add({.name = "own takeover offer", .message = Act(ME, 8, R"({"landid":"Tile04","price":500})"), .status = Strings{"me|"},
         .panel = &UIManager::mTakeoverPanel});
    add({.name = "another's takeover offer", .message = Act(OTHER, 8, R"({"landid":"Tile03","price":500})"),
         .atOnce = {"end:302"}, .status = Strings{"p2|인수여부를 결정하고 있습니다"}});
    // The next two rows feed this same message. What differs is the list their setup puts on
    // Tile04, so the board and not the broadcast decides whether 601 follows.
    const std::string takeover =
        R"({"cmd":"bct_takeover","result":"1","to":{"owner":"me","landid":"Tile04"},"from":{"owner":"p2","landid":"Tile04"}})";
    // The fifth entry is 1, so 601 must follow 609. The lists are compared in order, and sending
    // them the other way round fails the row.
    add({.name = "takeover of a landmark tile", .message = takeover, .afterPlay = {"end:609", "end:601"}, .hidesDice = false,
         .setup = [](GameFlowWorld& w) { w.map->Tile("Tile04").SetList({1, 1, 1, 1, 1, 0, 0}); }});
    add({.name = "takeover without a landmark", .message = takeover, .afterPlay = {"end:609"}, .hidesDice = false,
         .setup = [](GameFlowWorld& w) { w.map->Tile("Tile04").SetList({1, 1, 0, 0, 0, 0, 0}); }});
    // The tile lookup fails before any payment starts, so not even 609 is expected.
    add({.name = "takeover of a tile the board lacks",
         .message = R"({"cmd":"bct_takeover","result":"1","to":{"owner":"me"},"from":{"owner":"p2","landid":"Nowhere"}})",
         .hidesDice = false});

    // Land events, shortfalls, bankruptcy.
    add({.name = "land event", .message = Act(OTHER, 18, R"({"landid":"Tile02","ratio":1.5})"), .atOnce = {"end:602"}});
    // No 602 here: the code is sent when the event has been applied to a tile, and this one does
    // not exist.
    add({.name = "land event on a missing tile", .message = Act(OTHER, 18, R"({"landid":"Nowhere","ratio":2})")});
    add({.name = "own shortfall", .message = Act(ME, 4, R"({"solution":[true,true,true],"toll":50,"lackingMarble":20})"),
         .panel = &UIManager::mLackPopup});
    add({.name = "another's shortfall", .message = Act(OTHER, 4, R"({"solution":[true,true,true],"toll":50,"lackingMarble":20})"),
         .atOnce = {"end:604"}});
    // Two separate waits. 619 belongs to the print and follows the clock: nothing at 2.98 s, sent
    // by 3.02 s. 618 belongs to the one listed tile and follows the animations, so it is still
    // unsent when the three seconds are over.
    add({.name = "bankruptcy", .message = Act(OTHER, 23, R"({"landinfo":[{"id":"Tile04","buildinglist":[1,0,0,0,0,0,0]}]})"),
         .wait = 3.0, .afterWait = {"end:619"}, .afterPlay = {"end:618"}});

    // Desert island.
    add({.name = "island notice for everybody", .message = Act(OTHER, 9, R"({"tileID":"Tile09"})", 2), .atOnce = {"end:102"}});
    // With target 0 the same payload must send nothing, so a handler that ignored the target would
    // fail here.
    add({.name = "island notice for the owner", .message = Act(OTHER, 9, R"({"tileID":"Tile09"})", 0)});
    // The same code 102 as the island notice, but here it has to wait until the trap notice has
    // played.
    add({.name = "entering the island", .message = Act(OTHER, 19, "{}"), .afterPlay = {"end:102"},
         .notices = {eImageNotice::Trap}});
    add({.name = "own escape question", .message = R"({"cmd":"bct_jail","result":"1","owner":"me","solution":{"dice":"x","marble":100,"card":6}})",
         .status = Strings{"me|"}, .panel = &UIManager::mEscapePanel, .hidesDice = false});
    add({.name = "another's escape question", .message = R"({"cmd":"bct_jail","result":"1","owner":"p2","solution":{"marble":100}})",
         .status = Strings{"p2|감옥 탈출을 시도하고 있습니다"}, .hidesDice = false});
    // Solutions 1, 2 and 3 end with 610, 613 and 611. Just the dice have something to play, so 610
    // waits while the other two are sent at once.
    add({.name = "escape by dice", .message = R"({"cmd":"ack_jail","result":"1","owner":"me","solution":1,"dice":[2,2]})",
         .afterPlay = {"end:610"}, .hidesDice = false});
    add({.name = "escape by payment", .message = R"({"cmd":"ack_jail","result":"1","owner":"me","solution":2,"marble":100})",
         .atOnce = {"end:613"}, .hidesDice = false});
    add({.name = "escape by card", .message = R"({"cmd":"ack_jail","result":"1","owner":"me","solution":3,"card":[6]})",
         .atOnce = {"end:611"}, .hidesDice = false});

    // World tour, start tile.
    add({.name = "world-tour notice", .message = Act(OTHER, 10, "{}", 2)});
    add({.name = "entering world tour", .message = Act(OTHER, 20, "{}"), .afterPlay = {"end:101"}});
    add({.name = "entering the start tile", .message = Act(OTHER, 27, "{}"), .afterPlay = {"end:104"}});
    add({.name = "own world tour", .message = R"({"cmd":"bct_worldtour","result":"1","turn_owner":"me"})",
         .status = Strings{"me|"}, .notices = {eImageNotice::GogoRun}, .mapCall = "WorldTourActive 1", .hidesDice = false});
    // The other player's client makes the choice, so this one raises the waiting text and sends
    // nothing, even after the notice.
    add({.name = "another's world tour", .message = R"({"cmd":"bct_worldtour","result":"1","turn_owner":"p2"})",
         .status = Strings{"p2|", "p2|여행할 곳을 선택하고 있습니다"}, .notices = {eImageNotice::GogoRun}, .hidesDice = false});

    // Olympics.
    add({.name = "own olympics", .message = Act(ME, 14, "{}"), .status = Strings{"me|"}, .notices = {eImageNotice::Olympic},
         .mapCall = "OlympicActive 1"});
    add({.name = "another's olympics", .message = Act(OTHER, 14, "{}"),
         .status = Strings{"p2|", "p2|올림픽 개최할 곳을 선택하고 있습니다"}, .notices = {eImageNotice::Olympic}});
    add({.name = "olympic placed", .message = R"({"cmd":"bct_olympic","result":"1","landid":"Tile03","ratio":2})",
         .atOnce = {"end:612"}, .hidesDice = false});

    // Cards.
    add({.name = "own card draw", .message = Act(ME, 11, R"({"card":4})"), .status = Strings{"me|"},
         .panel = &UIManager::mCardSelectPanel});
    // Both players see the same panel. No code is sent for the draw; 614 comes with the later
    // message of kind 13.
    add({.name = "another's card draw", .message = Act(OTHER, 11, R"({"card":4})"),
         .status = Strings{"p2|아이템을 보관여부를 선택중입니다"}, .panel = &UIManager::mCardSelectPanel});
    add({.name = "own card use question", .message = Act(ME, 6, R"({"card":5,"toll":100,"useItemtoll":50})"),
         .status = Strings{"me|"}, .panel = &UIManager::mCardSelectPanel});
    add({.name = "another's card use question", .message = Act(OTHER, 6, R"({"card":5})"), .atOnce = {"end:303"},
         .status = Strings{"p2|아이템 사용여부를 선택중입니다"}});
    add({.name = "card collected", .message = Act(OTHER, 13, R"({"card":[4]})"), .atOnce = {"end:614"}});

    // Auction.
    add({.name = "own auction pick", .message = R"({"cmd":"bct_auction_begin","result":"1","turn_owner":"me"})",
         .status = Strings{"me|"}, .notices = {eImageNotice::StartPoint}, .mapCall = "AuctionSelectActive 1", .hidesDice = false});
    // 306 must wait for the notice. The owner's row above expects no code, because the owner's
    // answer is the request sent by tapping a tile.
    add({.name = "another's auction pick", .message = R"({"cmd":"bct_auction_begin","result":"1","turn_owner":"p2"})",
         .afterPlay = {"end:306"}, .status = Strings{"p2|경매할 곳을 선택하고 있습니다"}, .notices = {eImageNotice::StartPoint},
         .hidesDice = false});
    for (const char* who : {ME, OTHER})
        add({.name = std::string("auction opens for ") + who,
             .message = Act(who, 15, R"({"landid":"Tile02","opening_price":100,"call_price":10})"),
             .panel = &UIManager::mAuctionPanel, .mapCall = "AuctionActive 1 Tile02"});

    // Prints.
    add({.name = "print of a full building", .message = Act(OTHER, 12, R"({"msg":17})"), .atOnce = {"end:619"}});
    // The print type decides the timing: 17 above ends at once, while 6 holds its code back for
    // three seconds.
    add({.name = "print of my turn", .message = Act(OTHER, 12, R"({"msg":6})"), .wait = 3.0, .afterWait = {"end:619"}});
    // The wait is there to prove a silence: afterWait is empty, so a 619 sent on the usual
    // three-second delay would fail the row.
    add({.name = "print of a failed request", .message = Act(OTHER, 12, R"({"msg":"","cmd":"req_jail","reason":6})"),
         .wait = 3.0});

    // The result and the information updates.
    add({.name = "result", .message = Act(OTHER, 24, R"({"win":"me","Rank":[{"id":"me","marble":5,"rank":0}]})"),
         .panel = &UIManager::mGameResult});
    add({.name = "tile information", .message = Act(OTHER, 25, R"({"info":[{"landID":"Tile02","IsMonopoly":true,"ratio":2.9}]})")});
    add({.name = "player information", .message = Act(OTHER, 26, R"({"info":[{"id":"me","marble":5,"Total":9}]})")});

    // A sale gives the tile back to the bank on the board and is not waited for.
    add({.name = "sale", .message = Act(OTHER, 2, R"({"landid":"Tile04","price":300})", 2), .wait = 5.0,
         .setup = [](GameFlowWorld& w) { w.map->Tile("Tile04").Build(OTHER, std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}, {}, false); },
         .check = [](GameFlowWorld& w) {
             // The setup built the tile for p2, so one release and a cleared owner can only come
             // from the sale.
             EXPECT_EQ(w.map->Tile("Tile04").releases, 1);
             EXPECT_EQ(w.map->Tile("Tile04").TileOwner(), "");
         }});
    // The check looks at Tile04 to make sure that a failed lookup does not release some other
    // tile.
    add({.name = "sale of a tile the board lacks", .message = Act(OTHER, 2, R"({"landid":"Nowhere","price":300})", 2), .wait = 5.0,
         .check = [](GameFlowWorld& w) { EXPECT_EQ(w.map->Tile("Tile04").releases, 0); }});

    // Kinds the client does not act upon, and the record that failed to read.
    for (int kind : {7, 16, 21, 22, 28, 29, 30})
        add({.name = "ignored kind " + std::to_string(kind), .message = Act(OTHER, kind, "{}"), .wait = 5.0});
    // A kind the vocabulary does not know reads as None in the record: ignored like -1.
    for (int kind : {31, 99})
        add({.name = "unknown kind " + std::to_string(kind), .message = Act(OTHER, kind, "{}"), .wait = 5.0,
             .status = Strings{}, .hidesDice = false});
    // Stricter than the ignored kinds above, which still hide the dice button: here neither a
    // status line nor a ShowDice event may appear.
    add({.name = "kind -1", .message = Act(OTHER, -1, "{}"), .wait = 5.0, .status = Strings{}, .hidesDice = false});
    return rows;
}

class ActionEndTable : public ::testing::Test {};

TEST_F(ActionEndTable, EveryMessageSendsItsEndCodesWhenItsRowSays) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // A new world for each row, so that panels, tile lists and codes still to be sent cannot
        // carry over into the next one.
        GameFlowWorld w;
        w.EnterGame();
        if (row.setup) row.setup(w);
        // The recorders start after EnterGame and the row's setup, so events raised by those are
        // not counted against the message.
        NoticePlayer notices;
        StatusLines status;
        VelmorTest::NotiCounter<UIEvent::ShowDice> dice;

        UITestWorld::Feed(row.message);
        // TakeSent also empties the record, so each later comparison sees just what was sent since
        // the one before.
        EXPECT_EQ(w.TakeSent(), row.atOnce);
        if (row.wait > 0.0) {
            // The clock stops 0.02 s short of the wait and then goes 0.02 s past it. For the
            // purchase that is 0.28 s and 0.32 s, which leaves room for the fixed step on both
            // sides.
            w.world.engine.Advance(row.wait - 0.02);
            EXPECT_EQ(w.TakeSent(), Strings{}) << "nothing is sent before the wait is over";
            w.world.engine.Advance(0.04);
        }
        EXPECT_EQ(w.TakeSent(), row.afterWait);
        // Animations and notices are finished by hand, not by the clock. Doing so before the
        // afterWait check would mix the two kinds of code and hide one that was sent too early.
        Pending().Finish();
        w.world.engine.Frame();
        EXPECT_EQ(w.TakeSent(), row.afterPlay);

        if (row.status) {
            EXPECT_EQ(status.lines, *row.status);
        }
        if (row.panel) {
            EXPECT_TRUE((w.world.ui->*row.panel)) << "the panel was not opened";
        }
        EXPECT_EQ(notices.shown, row.notices);
        if (!row.mapCall.empty()) {
            EXPECT_TRUE(w.map->Called(row.mapCall)) << row.mapCall;
        }
        // The last event decides, so a button hidden and then shown again counts as visible, and
        // no event at all does not count as hidden.
        const bool hidden = dice.count > 0 && dice.last && !dice.last->Active;
        if (row.hidesDice) {
            EXPECT_TRUE(hidden) << "the dice button was not hidden";
        }
        if (!row.hidesDice && row.message.find("bct_action") != std::string::npos) {
            EXPECT_EQ(dice.count, 0);
        }
        if (row.check) row.check(w);
    }
}

// The table itself covers every action kind and every end code the client may send, and no row
// sends a code the client must never send.
TEST_F(ActionEndTable, TheTableCoversEveryKindAndEveryEndCode) {
    std::set<int> kinds;
    std::set<std::string> codes;
    for (const Row& row : Rows()) {
        const auto message = boost::json::parse(row.message).as_object();
        if (message.at("cmd").as_string() == "bct_action") kinds.insert(static_cast<int>(message.at("action").as_int64()));
        // "end:608" is stored as "608"; requests such as req_buy_land do not have the prefix and
        // are left out.
        for (const Strings* list : {&row.atOnce, &row.afterWait, &row.afterPlay})
            for (const std::string& sent : *list)
                if (sent.rfind("end:", 0) == 0) codes.insert(sent.substr(4));
    }
    // Both ends are included, so -1 and MAX itself need a row, and a kind added below MAX fails
    // here until it gets one.
    for (int kind = -1; kind <= static_cast<int>(Action::MAX); ++kind) EXPECT_TRUE(kinds.count(kind)) << "kind " << kind;
    // Sent by the HUD (OrderComplete) and the auction panel (AuctionEnd), not by the game manager;
    // LoadingComplete is covered by the entering tests.
    const std::set<std::string> elsewhere = {"0", "606", "615"};
    // This list is kept by hand: a code added to EAction is not checked until it is entered here
    // or in the list below.
    for (EAction code : {EAction::EnterCruise, EAction::EnterJail, EAction::EnterStart, EAction::AskTakeOver,
                         EAction::AskUsingItem, EAction::AskBuyBuilding, EAction::AskAuction, EAction::TakeOverEnd,
                         EAction::LandEventEnd, EAction::TurnDiceEnd, EAction::LackOfMarbleEnd, EAction::OrderDiceEnd,
                         EAction::MoveEnd, EAction::PaymentEnd, EAction::JailDiceEnd, EAction::JailCardEnd,
                         EAction::OlympicEnd, EAction::JailMarbleEnd, EAction::CollectCardEnd, EAction::BuyLandEnd,
                         EAction::BankruptEnd, EAction::ERROR}) {
        const std::string text = std::to_string(static_cast<int>(code));
        EXPECT_TRUE(codes.count(text) || elsewhere.count(text)) << "code " << text;
    }
    // This looks at what the rows expect. Since the first test compares the sent lists exactly, it
    // also proves that none of these codes is sent in any of the played cases.
    for (EAction never : {EAction::EnterType, EAction::EnterCard, EAction::AskType, EAction::AskOrder, EAction::AskLandUpgrade,
                          EAction::EndType, EAction::BuyEnd, EAction::ResultEnd, EAction::Print, EAction::Max})
        EXPECT_FALSE(codes.count(std::to_string(static_cast<int>(never)))) << "never sent: " << static_cast<int>(never);
}

}  // namespace
