// Records of the in-game messages.
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "engine/log/Log.h"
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
#include "net/records/BctOlympic.h"
#include "net/records/BctOrderList.h"
#include "net/records/BctTakeOver.h"
#include "net/records/BctTurn.h"
#include "net/records/BctTurnDice.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/BtcWorldTour.h"

using namespace Velmor;
using Dice = std::array<std::int32_t, 2>;

// Dice may come as numbers or as numeric text, so [3,"5"] reads as 3 and 5. A missing die, or a
// missing list, is filled with 0; the jail outcome below treats short lists differently.
TEST(OrderAndTurn, DiceWithMissingEntriesReadAsZero) {
    const auto order = Read<AckOrderDice>(R"({"dice":[3,"5"],"owner":"u1"})");
    EXPECT_EQ(order.Dice(), (Dice{3, 5}));
    EXPECT_EQ(order.Owner, "u1");
    EXPECT_EQ(Read<AckOrderDice>(R"({"dice":[4]})").Dice(), (Dice{4, 0}));
    EXPECT_EQ(Read<BctTurnDice>(R"({"dice":[6,6]})").Dice(), (Dice{6, 6}));
    EXPECT_EQ(Read<BctTurnDice>(R"({})").Dice(), (Dice{0, 0}));
}

// A place comes from the member's name, not from its position in the message: "1" is written first
// here, yet "u1" under "0" still lands in the first slot. The list keeps four slots however few
// are sent.
TEST(OrderAndTurn, OrderListHasFourPlacesAndEmptyOnesStayEmpty) {
    const auto list = Read<BctOrderList>(R"({"order_list":{"1":"u2","0":"u1"}})");
    ASSERT_TRUE(list.order[0].has_value());
    EXPECT_EQ(list.order[0]->pos, 0);
    EXPECT_EQ(list.order[0]->uid, "u1");
    ASSERT_TRUE(list.order[1].has_value());
    EXPECT_EQ(list.order[1]->pos, 1);
    EXPECT_EQ(list.order[1]->uid, "u2");
    EXPECT_FALSE(list.order[2].has_value());
    EXPECT_FALSE(list.order[3].has_value());

    // An empty identifier leaves its slot empty, and later places do not move up to fill the gap:
    // "u4" stays at place 3.
    const auto gap = Read<BctOrderList>(R"({"order_list":{"0":"u1","1":"","3":"u4"}})");
    EXPECT_TRUE(gap.order[0].has_value());
    EXPECT_FALSE(gap.order[1].has_value());
    EXPECT_FALSE(gap.order[2].has_value());
    ASSERT_TRUE(gap.order[3].has_value());
    EXPECT_EQ(gap.order[3]->pos, 3);

    // An array carries no place names, so nothing is filled in, even though it holds two
    // identifiers.
    for (const auto& place : Read<BctOrderList>(R"({"order_list":["u1","u2"]})").order) EXPECT_FALSE(place.has_value());
}

// The flag arrives as text here: "True" with a capital reads as true, while "false" and a missing
// member both read as false.
TEST(OrderAndTurn, TurnAndDoubleTurnFlag) {
    const auto turn = Read<BctTurn>(R"({"turn_owner":"u3","DoubleTurn":"True"})");
    EXPECT_EQ(turn.OwnerUID, "u3");
    EXPECT_TRUE(turn.IsDoubleTurn);
    EXPECT_FALSE(Read<BctTurn>(R"({"turn_owner":"u3","DoubleTurn":"false"})").IsDoubleTurn);
    EXPECT_FALSE(Read<BctTurn>(R"({"turn_owner":"u3"})").IsDoubleTurn);
}

// The action number may be text as well: "0" is Move, and target 2 is Every. The payload is handed
// on as JSON for the reader of that action to pick apart.
TEST(Action, FieldsAndPayload) {
    const auto a = Read<BctAction>(R"({"owner":"u1","action":"0","target":2,"arg":{"moveList":["Tile02"]}})");
    EXPECT_EQ(a.Owner(), "u1");
    EXPECT_EQ(a.ActType(), Action::Move);
    EXPECT_EQ(a.Target(), ActionTarget::Every);
    EXPECT_EQ(a.Data().at("moveList").at(0).as_string(), "Tile02");

    const auto bare = Read<BctAction>(R"({"owner":"u1","action":12})");
    EXPECT_EQ(bare.ActType(), Action::Print);
    // A message without "arg" gives a null payload, so code that reads members from it has to
    // allow for that.
    EXPECT_TRUE(bare.Data().is_null());
    // A record keeps its payload when copied away from the message it came from.
    const BctAction kept = [] { return Read<BctAction>(R"({"action":3,"arg":{"marble":"500"}})"); }();
    EXPECT_EQ(kept.Data().at("marble").as_string(), "500");

    // An action the message does not name usably is None, never Move.
    for (const char* text : {R"({"owner":"u1"})", R"({"owner":"u1","action":null})", R"({"owner":"u1","action":"move"})",
                             R"({"owner":"u1","action":""})", R"({"owner":"u1","action":{"a":0}})",
                             R"({"owner":"u1","action":1.5})", R"({"owner":"u1","action":31})",
                             R"({"owner":"u1","action":-7})", R"({"owner":"u1","action":"99999999999"})"}) {
        // Move is number 0, so a reader falling back to zero would turn each of these messages
        // into a walk. The texts cover a missing member, null, words, empty text, an object, a
        // fraction, numbers outside the range and one too large for 32 bits.
        EXPECT_EQ(Read<BctAction>(text).ActType(), Action::None) << text;
    }
}

// The offer's ways out sit inside "solution". The sum is read from text or number, and the card
// code 6 becomes Escape.
TEST(Jail, IslandChoiceAndItsCard) {
    const auto jail = Read<BctJail>(R"({"owner":"u1","solution":{"dice":"Roll a double","marble":"200000","card":6}})");
    EXPECT_EQ(jail.Turn_Owner(), "u1");
    EXPECT_EQ(jail.Dice(), "Roll a double");
    EXPECT_EQ(jail.EscapeMarble(), 200000);
    EXPECT_EQ(jail.Card(), CardCode::Escape);
    // A card left out, a card given as empty text and a missing solution all end as EMPTY, so
    // callers have one value to test for no card.
    EXPECT_EQ(Read<BctJail>(R"({"owner":"u1","solution":{"marble":1}})").Card(), CardCode::EMPTY);
    EXPECT_EQ(Read<BctJail>(R"({"owner":"u1","solution":{"card":""}})").Card(), CardCode::EMPTY);
    EXPECT_EQ(Read<BctJail>(R"({"owner":"u1"})").Card(), CardCode::EMPTY);
}

// The solution number decides which part is read: 1 the dice, 2 the two sums, 3 the cards. Parts
// not chosen keep their defaults, which are -1 for both dice, 0 for the sums and an empty card
// list.
TEST(Jail, OutcomeReadsOnlyThePartOfItsSolution) {
    struct Case {
        const char* json;
        JailSolution type;
        Dice dice;
        std::int64_t marble;
        std::int64_t userMarble;
        std::vector<CardCode> cards;
    };
    // Every case carries all three parts; only the chosen solution's part may be read.
    const Case cases[] = {
        {R"({"owner":"u","solution":1,"dice":[2,2],"marble":9,"asset":{"marble":9},"card":[6]})",
         JailSolution::DICE, {2, 2}, 0, 0, {}},
        {R"({"owner":"u","solution":"1","dice":[2,2,3],"marble":9,"card":[6]})", JailSolution::DICE, {-1, -1}, 0, 0, {}},
        {R"({"owner":"u","solution":1,"dice":[5]})", JailSolution::DICE, {-1, -1}, 0, 0, {}},
        {R"({"owner":"u","solution":2,"dice":[2,2],"marble":"300","asset":{"marble":"700"},"card":[6]})",
         JailSolution::USING_MARBLE, {-1, -1}, 300, 700, {}},
        {R"({"owner":"u","solution":3,"dice":[2,2],"marble":9,"card":[6,"16"]})",
         JailSolution::USING_ITEM, {-1, -1}, 0, 0, {CardCode::Escape, CardCode::__Reflect}},
        {R"({"owner":"u","dice":[2,2],"marble":9,"card":[6]})", JailSolution::EMPTY, {-1, -1}, 0, 0, {}},
    };
    // In the case with solution 2, "marble" gives 300 and "asset" gives 700, while the dice and
    // the card in the same message are ignored. Without a solution the type is EMPTY and no part
    // is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = Read<AckJail>(c.json);
        EXPECT_EQ(r.Owner(), "u");
        EXPECT_EQ(r.Type(), c.type);
        // Here the dice must be exactly two. Lists of one or three leave -1 and -1, which cannot
        // be mistaken for a roll, instead of being padded or cut.
        EXPECT_EQ(r.Dice(), c.dice);
        EXPECT_EQ(r.Marble(), c.marble);
        EXPECT_EQ(r.UserMarble(), c.userMarble);
        // Card codes may mix numbers and text: [6,"16"] gives two cards in the order sent.
        EXPECT_EQ(r.Card(), c.cards);
    }
}

// Covers the optional parts of a purchase: building levels, lands, vacation tiles and the monopoly
// list can each be absent, and the monopoly list depends on the "monopoly" member being there.
TEST(Property, PurchaseWithAndWithoutMonopoly) {
    const auto buy = Read<BtcBuyLand>(R"({"owner":"u1","landid":"Tile03","buildinglevel":[1,1,0,0,0,0,0],
        "assets":{"marble":"900","land":["Tile03","Tile04"]},"vaction_list":["Tile09"],"monopoly":"true",
        "monopoly_list":[{"landID":"Tile03","ratio":"2.5"},{"LANDID":"Tile04","Ratio":2},"junk"]})");
    EXPECT_EQ(buy.Owner(), "u1");
    EXPECT_EQ(buy.TileId(), "Tile03");
    ASSERT_TRUE(buy.BuildList().has_value());
    // Zero levels are kept, so the positions in the list stay as the message sent them.
    EXPECT_EQ(*buy.BuildList(), (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(buy.Marble(), 900);
    EXPECT_EQ(*buy.Lands(), (std::vector<std::string>{"Tile03", "Tile04"}));
    EXPECT_EQ(*buy.VacationList(), (std::vector<std::string>{"Tile09"}));
    EXPECT_TRUE(buy.Monopoly());
    ASSERT_TRUE(buy.monopolyList.has_value());
    // The junk entry still takes up a place, so the size is 3 and not 2. Its land identifier is
    // empty, which a reader of the list must expect.
    ASSERT_EQ(buy.monopolyList->size(), 3u);
    EXPECT_EQ((*buy.monopolyList)[0].landID, "Tile03");
    EXPECT_FLOAT_EQ((*buy.monopolyList)[0].ratio, 2.5f);
    EXPECT_EQ((*buy.monopolyList)[1].landID, "Tile04");   // read by name in any letter case
    EXPECT_FLOAT_EQ((*buy.monopolyList)[1].ratio, 2.0f);
    EXPECT_EQ((*buy.monopolyList)[2].landID, "");         // an entry that is not an object reads nothing

    const auto plain = Read<BtcBuyLand>(R"({"owner":"u1","landid":"Tile03","buildinglevel":[],
        "assets":{"marble":1,"land":[]},"monopoly_list":[{"landID":"Tile03","ratio":2}]})");
    // An empty array reads as absent, just like the missing vacation list, so callers need to
    // check for a value before using the list.
    EXPECT_FALSE(plain.BuildList().has_value());
    EXPECT_FALSE(plain.Lands().has_value());
    EXPECT_FALSE(plain.VacationList().has_value());
    EXPECT_FALSE(plain.Monopoly());
    // The message does carry a list, but without a "monopoly" member it is not read.
    EXPECT_FALSE(plain.monopolyList.has_value());

    // A monopoly member that is there but false still brings the list with it.
    const auto listed = Read<BtcBuyLand>(R"({"monopoly":false,"monopoly_list":[{"landID":"Tile03"}]})");
    EXPECT_FALSE(listed.Monopoly());
    ASSERT_TRUE(listed.monopolyList.has_value());
    EXPECT_EQ(listed.monopolyList->size(), 1u);
}

// The two sides are read separately from "to" and "from". Their sums and owners differ, so mixing
// up the sides would show.
TEST(Property, TakeoverBothSides) {
    const auto t = Read<BctTakeOver>(R"({"to":{"owner":"u1","landid":"Tile07","assets":{"marble":"100","land":["Tile07"]}},
        "from":{"owner":"u2","landid":"Tile07","assets":{"marble":900}}})");
    EXPECT_EQ(t.ToUID(), "u1");
    EXPECT_EQ(t.ToTileID(), "Tile07");
    EXPECT_EQ(t.ToMarble(), 100);
    // Lands are handed out as a pointer, which is null when a side names no land, as the "from"
    // side does below.
    ASSERT_NE(t.ToLands(), nullptr);
    EXPECT_EQ(t.ToLands()->size(), 1u);
    EXPECT_EQ(t.FromUID(), "u2");
    EXPECT_EQ(t.FromTileID(), "Tile07");
    EXPECT_EQ(t.FromMarble(), 900);
    EXPECT_EQ(t.FromLands(), nullptr);
}

// The current host and the previous one have their own tile and ratio. The second message gives
// them different values, 3.5 and 1.5, so a swap would be noticed.
TEST(Property, OlympicWithAndWithoutPreviousHost) {
    const auto first = Read<BctOlympic>(R"({"landid":"Tile05","ratio":"2"})");
    EXPECT_EQ(first.TileID(), "Tile05");
    EXPECT_FLOAT_EQ(first.ratio(), 2.0f);
    EXPECT_FALSE(first.Previous());
    EXPECT_EQ(first.PTileID(), "");
    // With no previous host its ratio is 1, not 0.
    EXPECT_FLOAT_EQ(first.Pratio(), 1.0f);

    const auto moved = Read<BctOlympic>(R"({"landid":"Tile05","ratio":3.5,"previous_olympic":{"landid":"Tile02","ratio":"1.5"}})");
    EXPECT_TRUE(moved.Previous());
    EXPECT_EQ(moved.PTileID(), "Tile02");
    EXPECT_FLOAT_EQ(moved.ratio(), 3.5f);
    EXPECT_FLOAT_EQ(moved.Pratio(), 1.5f);

    EXPECT_FALSE(Read<BctOlympic>(R"({"landid":"Tile05","previous_olympic":null})").Previous());
}

// Besides the fields, this checks which auction records write to the log when built: the closing
// record does, the clock does not.
TEST(Auction, RecordsAndTheirLogLines) {
    EXPECT_EQ(Read<BctAuctionBegin>(R"({"turn_owner":"u2"})").Owner, "u2");
    EXPECT_EQ(Read<BtcWorldTour>(R"({"turn_owner":"u4"})").Owner(), "u4");

    const auto bid = Read<AckAuction>(R"({"count":"3","owner":"u1","action":4})");
    EXPECT_EQ(bid.count, 3);
    EXPECT_EQ(bid.Owner, "u1");
    // Action numbers in a bid belong to UserAction, a different enum from the one in the action
    // record; 4 is UpPrice.
    EXPECT_EQ(bid.action, UserAction::UpPrice);
    EXPECT_EQ(Read<BctAcutionGiveup>(R"({"userid":"u3"})").userid, "u3");

    // The capture has to exist before the records below are read, since the checks concern what
    // building them logs.
    Engine::LogCapture log;
    const std::string_view clock = R"({"cmd":"bct_auction_time","time":"7"})";
    EXPECT_EQ(Read<BctAuctionTime>(clock).t, 7);
    // The clock's whole message is logged as it is received, not each time a record is built.
    EXPECT_FALSE(log.Has(clock));
    // The same text now goes through the message path. The check before this found no such line,
    // so the one found next comes from Parse.
    EventManager bus;
    bus.Parse(clock);
    EXPECT_TRUE(log.Has(clock));
    const auto end = Read<BctAcutionEnd>(R"({"cmd":"bct_auction_end","owner":"u1","landid":"Tile08","price":"4200000"})");
    EXPECT_EQ(end.Owner, "u1");
    EXPECT_EQ(end.LandID, "Tile08");
    EXPECT_EQ(end.Price, 4200000);
    // The log keeps the price in quotes as it was sent, while the record holds it as a number. No
    // event manager is involved, so the line comes from building the record.
    EXPECT_TRUE(log.Contains(R"("price":"4200000")"));
}

// A part read only when present counts as present whatever its kind; only missing or null is absent.
TEST(Property, PartsReadWhenPresentCountWhateverTheirKind) {
    const auto buy = Read<BtcBuyLand>(R"({"monopoly":{},"monopoly_list":[{"LANDID":"Tile03","Ratio":"2"}]})");
    // An empty object is no usable flag, so the purchase is not a monopoly, yet the member is
    // present and its list is read.
    EXPECT_FALSE(buy.Monopoly());
    ASSERT_TRUE(buy.monopolyList.has_value());
    ASSERT_EQ(buy.monopolyList->size(), 1u);
    EXPECT_EQ((*buy.monopolyList)[0].landID, "Tile03");
    EXPECT_FLOAT_EQ((*buy.monopolyList)[0].ratio, 2.0f);
    // Null counts as missing, so the list is dropped although it has an entry.
    EXPECT_FALSE(Read<BtcBuyLand>(R"({"monopoly":null,"monopoly_list":[{"landID":"Tile03"}]})").monopolyList.has_value());

    const auto olympic = Read<BctOlympic>(R"({"landid":"Tile05","previous_olympic":"Tile02"})");
    // A string stands where an object belongs. The previous host counts as present but yields no
    // fields: its tile is empty and its ratio 0, unlike the 1 given when there is no previous
    // host.
    EXPECT_TRUE(olympic.Previous());
    EXPECT_EQ(olympic.PTileID(), "");
    EXPECT_FLOAT_EQ(olympic.Pratio(), 0.0f);
    EXPECT_FLOAT_EQ(olympic.ratio(), 0.0f);   // a missing ratio reads as 0
    EXPECT_FALSE(Read<BctOlympic>(R"({"landid":"Tile05","previous_olympic":null})").Previous());
}

// Together with the check after the loop this pins the upper edge: 30 is still an action, 31 is
// None. Fractions are refused, not rounded, so 2.5 does not become action 2 or 3.
TEST(Action, AKindThatIsNoWholeNumberOrOutOfRangeIsNone) {
    for (const char* json : {R"({"action":"x"})", R"({"action":2.5})", R"({"action":31})", R"({"action":-2})", R"({})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Read<BctAction>(json).ActType(), Action::None);
    }
    EXPECT_EQ(Read<BctAction>(R"({"action":"30","target":"2","owner":7})").ActType(), Action::LoadingComplete);
    // An owner sent as a number is read as its text, so 7 becomes "7" and can be compared with
    // identifiers sent as strings.
    EXPECT_EQ(Read<BctAction>(R"({"action":"30","target":"2","owner":7})").Owner(), "7");
}
