// A member kept as it was sent: each reader's reading of the same value, and its wire form.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <optional>
#include <string>

#include "protocol/AccountData.h"
#include "protocol/AsSent.h"
#include "protocol/LobbyRequests.h"

namespace json = boost::json;
using namespace Velmor::Protocol;

namespace {

// The address of a parsed node goes to ReadWire, so a JSON null arrives here as a pointer to a
// null value, while a member that is absent is tested elsewhere with nullptr. The node dies when
// this returns, so the value must hold nothing that points into it.
AsSent From(const char* text) {
    AsSent value;
    const json::value node = json::parse(text);
    ReadWire(&node, value);
    return value;
}

}  // namespace

TEST(AsSent, TheServersWholeNumberIsAJsonIntegerOrDigitsAlone) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> whole;
        std::int64_t lenient;   // what a record's lenient reading makes of it
    };
    // The lenient reading does not salvage part of a value: "12x" gives 0, not 12, and 1.5 gives
    // 0, not 1. 1000.0 parses as a double, so the strict reading refuses it although the lenient
    // one gives 1000. 18446744073709551615 is valid JSON but above the signed 64-bit maximum, so
    // it ends as none and 0, not as a wrapped negative number.
    const Case cases[] = {
        {R"("1000")", 1000, 1000},
        {R"(4)", 4, 4},
        {R"("-3")", -3, -3},
        {R"("+7")", 7, 7},
        {R"(" 1")", std::nullopt, 1},          // spaces: the server refuses what a record reads
        {R"("1 ")", std::nullopt, 1},
        {R"(1.5)", std::nullopt, 0},
        {R"(1000.0)", std::nullopt, 1000},     // a fraction, even of nothing, is no whole number
        {R"("99999999999999999999")", std::nullopt, 0},
        {R"(18446744073709551615)", std::nullopt, 0},
        {R"(9223372036854775807)", INT64_MAX, INT64_MAX},
        {R"(true)", std::nullopt, 0},
        {R"("")", std::nullopt, 0},
        {R"("12x")", std::nullopt, 0},
        {R"({})", std::nullopt, 0},
        {R"(null)", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(From(c.json).Whole(), c.whole);
        EXPECT_EQ(From(c.json).Long(), c.lenient);
    }
    EXPECT_FALSE(AsSent().Whole()) << "missing";
}

TEST(AsSent, StrictReadingsNameTheMemberAndWhatCame) {
    // Spaces around the digits are accepted here, though Whole() refuses them. What sets the
    // Strict readings apart is that an unusable value throws instead of turning into 0.
    EXPECT_EQ(From(R"(" 40 ")").StrictLong("buyin"), 40);
    EXPECT_EQ(From(R"(3)").StrictInt("maximum"), 3);
    // Each pair holds the JSON and the ending expected in the error text. A string is quoted back,
    // an object or array is named by its kind, and a null is described as missing.
    for (const auto& [text, described] : {std::pair{R"("lots")", R"(("lots"))"}, std::pair{R"({})", "(an object)"},
                                          std::pair{R"(null)", "(missing)"}, std::pair{R"([1])", "(an array)"}}) {
        // A plain try block is used because the wording is compared as well as the type. Without
        // ADD_FAILURE a read that threw nothing would pass unnoticed.
        try {
            From(text).StrictLong("buyin");
            ADD_FAILURE() << text << " was read";
        } catch (const Velmor::ParseError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("member \"buyin\" is not a 64-bit whole number ") + described);
        }
    }
    EXPECT_THROW(AsSent().StrictInt("maximum"), Velmor::ParseError);
    // 5000000000 fits in 64 bits but is above 2147483647, so the narrower reading has to check the
    // range and throw, not cut the number down.
    EXPECT_THROW(From("5000000000").StrictInt("maximum"), Velmor::ParseError);
}

TEST(AsSent, TextsAndStrings) {
    EXPECT_EQ(From(R"("t")").String(), "t");
    EXPECT_EQ(From(R"(12)").String(), std::nullopt) << "a number is no title";
    EXPECT_EQ(From(R"(true)").String(), std::nullopt);
    // Text() turns a number into its digits where String() gives none, and an object becomes an
    // empty text.
    EXPECT_EQ(From(R"(12)").Text(), "12");
    EXPECT_EQ(From(R"({"a":1})").Text(), "");
    EXPECT_FALSE(From("null").Present());
    EXPECT_FALSE(AsSent().Present());
    // Presence depends on whether a value came, not on what it holds: an empty string counts as
    // present and a null does not.
    EXPECT_TRUE(From(R"("")").Present());

    // A read that finds no member leaves the value as it was.
    AsSent kept(std::string("x"));
    ReadWire(nullptr, kept);
    EXPECT_EQ(kept.String(), "x");
}

TEST(AsSent, WrittenAsHeldWithEveryScalarAsTextInTheRequestStyle) {
    // The leading zero must survive, so a held text may not pass through a number on its way out.
    EXPECT_EQ(json::serialize(WriteWire(AsSent(std::string("05")), Style::Request)), R"("05")");
    EXPECT_EQ(json::serialize(WriteWire(AsSent(4), Style::Request)), R"("4")");
    EXPECT_EQ(json::serialize(WriteWire(AsSent(4), Style::Event)), "4");
    EXPECT_EQ(json::serialize(WriteWire(AsSent(), Style::Event)), "null");

    MakeRoomRequest request;
    request.id = "u1";
    request.title = AsSent(std::string("Fun"));
    request.buyin = AsSent(std::string("lots"));   // the client sends what it was given
    request.maximumUser = AsSent(std::string("4"));
    request.map = "Basic";
    EXPECT_EQ(json::serialize(Write(request)),
              R"({"cmd":"makeroom","id":"u1","title":"Fun","buyin":"lots","maximumUser":"4","map":"Basic"})");
    // The round trip goes through serialized text, as it would on the wire. The request style
    // sends numbers as text, so maximumUser comes back as "4" and still reads as 4, while "lots"
    // is carried through without an error and becomes none when asked for as a number.
    const MakeRoomRequest read = Read<MakeRoomRequest>(json::parse(json::serialize(Write(request))));
    EXPECT_EQ(read.buyin.Whole(), std::nullopt);
    EXPECT_EQ(read.maximumUser.Whole(), 4);
    EXPECT_EQ(read.title.String(), "Fun");
}

TEST(Wire, AListOfObjectsOnlyLeavesOutEntriesThatAreNoObjects) {
    // ITEM keeps both of its entries, even the null. Character drops the null and "junk", so the
    // object with "b" moves from position 3 to position 1. A text where a list belongs, as in
    // dice, reads as an empty list.
    const auto inventory = Read<InventoryData>(
        json::parse(R"({"ITEM":[1,null],"dice":"no","Character":[null,{"ID":"a","Level":"3"},"junk",{"id":"b"}]})"));
    EXPECT_EQ(inventory.item.size(), 2u) << "items are counted, whatever they hold";
    EXPECT_TRUE(inventory.dice.empty());
    // This must stop the test on failure, since the lines below index the list.
    ASSERT_EQ(inventory.character.size(), 2u);
    EXPECT_EQ(inventory.character[0].id, "a");
    EXPECT_EQ(inventory.character[0].level, 3);
    EXPECT_EQ(inventory.character[1].id, "b");
    EXPECT_EQ(inventory.character[1].level, 0);
}
