// Lenient and strict reading of received members.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <limits>

#include "core/JsonRead.h"

using Velmor::JsonRead;
using Velmor::ParseError;

namespace {

// Each row gives one member and what every lenient reader makes of it. A value that does not fit
// its reader becomes 0 and is neither cut nor clamped: 2.5 reads as integer 0, not 2, and
// 3000000000 reads as 0 in 32 bits but in full in 64.
struct LenientCase {
    const char* member;   // JSON text of the member's value; nullptr: the member is missing
    std::int32_t asInt;
    std::int64_t asLong;
    const char* asString;
    // False only for a missing or null member, empty text, an object, an array, and false as a
    // value or as text in any letter case. Everything else is true, even the number 0 and the text
    // "no".
    bool asBool;
    // Texts such as "nan", "inf" and "1e40", which is beyond the range of a float, read as 0, so
    // no non-finite number comes out.
    float asFloat;
};

// What one member reads as, through each of the readers.
const LenientCase LENIENT_CASES[] = {
    {nullptr, 0, 0, "", false, 0.0f},
    {"null", 0, 0, "", false, 0.0f},
    {"7", 7, 7, "7", true, 7.0f},
    {"\"7\"", 7, 7, "7", true, 7.0f},
    {"\" -12 \"", -12, -12, " -12 ", true, -12.0f},
    {"\"+5\"", 5, 5, "+5", true, 5.0f},
    {"\"12abc\"", 0, 0, "12abc", true, 0.0f},
    {"\"\"", 0, 0, "", false, 0.0f},
    {"\"1.5\"", 0, 0, "1.5", true, 1.5f},
    {"2.0", 2, 2, "2", true, 2.0f},
    {"2.5", 0, 0, "2.5", true, 2.5f},
    {"\"3000000000\"", 0, 3000000000LL, "3000000000", true, 3e9f},
    {"9223372036854775807", 0, std::numeric_limits<std::int64_t>::max(), "9223372036854775807", true, 9.223372e18f},
    {"18446744073709551615", 0, 0, "18446744073709551615", true, 1.8446744e19f},
    {"true", 0, 0, "true", true, 0.0f},
    {"false", 0, 0, "false", false, 0.0f},
    {"\"TRUE\"", 0, 0, "TRUE", true, 0.0f},
    {"\"False\"", 0, 0, "False", false, 0.0f},
    {"\"no\"", 0, 0, "no", true, 0.0f},
    {"0", 0, 0, "0", true, 0.0f},
    {"\"nan\"", 0, 0, "nan", true, 0.0f},
    {"\"inf\"", 0, 0, "inf", true, 0.0f},
    {"\"1e40\"", 0, 0, "1e40", true, 0.0f},
    {"{\"a\":1}", 0, 0, "", false, 0.0f},
    {"[1,2]", 0, 0, "", false, 0.0f},
};

}  // namespace

TEST(JsonRead, LenientMembers) {
    for (const LenientCase& c : LENIENT_CASES) {
        SCOPED_TRACE(c.member ? c.member : "(missing)");
        const std::string text = c.member ? std::string("{\"m\":") + c.member + "}" : "{}";
        // Has to outlive m, because Find returns a pointer into this tree.
        const boost::json::value root = boost::json::parse(text);
        // For the missing row the object is empty and m is null, so the readers are also checked
        // on a null pointer.
        const boost::json::value* m = JsonRead::Find(&root, "m");
        EXPECT_EQ(JsonRead::ReadInt(m), c.asInt);
        EXPECT_EQ(JsonRead::ReadLong(m), c.asLong);
        EXPECT_EQ(JsonRead::ReadString(m), c.asString);
        EXPECT_EQ(JsonRead::ReadBool(m), c.asBool);
        EXPECT_FLOAT_EQ(JsonRead::ReadFloat(m), c.asFloat);
    }
}

TEST(JsonRead, StrictMembersFailOnMissingOrNonNumeric) {
    const boost::json::value root = boost::json::parse(R"({"n":"42","big":"5000000000","bad":"4x","empty":""})");
    EXPECT_EQ(JsonRead::ReadStrictInt(JsonRead::Find(&root, "n"), "n"), 42);
    EXPECT_EQ(JsonRead::ReadStrictLong(JsonRead::Find(&root, "big"), "big"), 5000000000LL);
    // The same text passes as a long two lines up; as an int it overflows and must throw instead
    // of quietly giving 0.
    EXPECT_THROW(JsonRead::ReadStrictInt(JsonRead::Find(&root, "big"), "big"), ParseError);
    EXPECT_THROW(JsonRead::ReadStrictLong(JsonRead::Find(&root, "bad"), "bad"), ParseError);
    EXPECT_THROW(JsonRead::ReadStrictLong(JsonRead::Find(&root, "empty"), "empty"), ParseError);
    // Caught by hand, since the message matters too: it must contain the name passed as the second
    // argument, "buyin", and not the key that was looked up.
    try {
        JsonRead::ReadStrictLong(JsonRead::Find(&root, "missing"), "buyin");
        FAIL() << "a missing strict member must fail";
    } catch (const ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("buyin"), std::string::npos);
    }
}

// Find and At accept null and values of the wrong kind and answer null, which is what lets the
// calls be nested without a check at each step.
TEST(JsonRead, PathsThroughMissingOrWrongKinds) {
    const boost::json::value root = boost::json::parse(R"({"a":{"b":[10,"20"]},"s":"text","Mixed":3})");
    EXPECT_EQ(JsonRead::ReadInt(JsonRead::At(JsonRead::Find(JsonRead::Find(&root, "a"), "b"), 1)), 20);
    EXPECT_EQ(JsonRead::At(JsonRead::Find(JsonRead::Find(&root, "a"), "b"), 2), nullptr);
    EXPECT_EQ(JsonRead::Find(JsonRead::Find(&root, "s"), "b"), nullptr);
    EXPECT_EQ(JsonRead::Find(JsonRead::Find(&root, "none"), "b"), nullptr);
    EXPECT_EQ(JsonRead::Find(&root, "mixed"), nullptr);
    EXPECT_EQ(JsonRead::ReadInt(JsonRead::FindIgnoreCase(&root, "mixed")), 3);
    EXPECT_EQ(JsonRead::ReadIntPair(JsonRead::Find(JsonRead::Find(&root, "a"), "b")), (std::array<std::int32_t, 2>{10, 20}));
    EXPECT_EQ(JsonRead::ReadIntPair(JsonRead::Find(&root, "s")), (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_THROW(JsonRead::RequireObject(JsonRead::Find(&root, "s"), "entry"), ParseError);
    EXPECT_NO_THROW(JsonRead::RequireObject(JsonRead::Find(&root, "a"), "entry"));
}
