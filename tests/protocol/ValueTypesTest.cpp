// The protocol's own value types: amounts that are none when unusable, codes kept as their text,
// and the purchase's list of levels with its "[]" text.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <optional>
#include <string>

#include "core/CardCode.h"
#include "protocol/Amount.h"
#include "protocol/BuildingLevels.h"
#include "protocol/CodeText.h"

namespace json = boost::json;
using namespace Velmor;
using namespace Velmor::Protocol;

namespace {

template <class T>
T ReadMember(const char* member) {
    // The argument is pasted in as raw JSON, so a text value must bring its own quotes. Looking it
    // up as a member gives ReadWire the same kind of pointer a message reader would pass.
    const json::value node = json::parse(std::string(R"({"m":)") + member + "}");
    T out{};
    ReadWire(node.as_object().if_contains("m"), out);
    return out;
}

}  // namespace

TEST(Amount, IsAWholeNonNegative64BitNumberOrNone) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> value;
    };
    // The limit is exact: 9223372036854775807 is kept and one more gives none, not a clamped
    // value. Negative numbers and text with a leading space are refused too, not read as 0.
    const Case cases[] = {
        {"0", 0},
        {"\"600000\"", 600000},
        {"9223372036854775807", INT64_MAX},
        {"\"9223372036854775808\"", std::nullopt},   // past the 64-bit limit
        {"-1", std::nullopt},
        {"\"12x\"", std::nullopt},
        {"\" 12\"", std::nullopt},
        {"2.5", std::nullopt},
        {"\"\"", std::nullopt},
        {"null", std::nullopt},
        {"true", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(ReadMember<Amount>(c.json).value, c.value);
    }
    Amount none;
    ReadWire(nullptr, none);
    EXPECT_FALSE(none.value);
    EXPECT_EQ(json::serialize(WriteWire(Amount{42}, Style::Event)), "42");
    EXPECT_EQ(json::serialize(WriteWire(Amount{42}, Style::Request)), "\"42\"");
    // An amount that is none is still written, as null.
    EXPECT_EQ(json::serialize(WriteWire(Amount{}, Style::Event)), "null");
}

TEST(CodeText, TellsNoCodeFromALenientCodeFromAKnownCode) {
    struct Case {
        const char* json;
        bool empty;
        CardCode lenient;
        std::optional<CardCode> known;
    };
    // The fallback passed to Lenient and Known applies where no code came. "abc" is a code that
    // cannot be read, so Lenient gives 0 rather than the fallback and Known gives none. 999 is
    // kept by Lenient as it came, but Known refuses it.
    const Case cases[] = {
        {"6", false, CardCode::Escape, CardCode::Escape},
        {"\"5\"", false, CardCode::Tollhalf, CardCode::Tollhalf},
        {"-1", false, CardCode::EMPTY, CardCode::EMPTY},
        {"\"\"", true, CardCode::EMPTY, CardCode::EMPTY},
        {"null", true, CardCode::EMPTY, CardCode::EMPTY},
        {"{}", true, CardCode::EMPTY, CardCode::EMPTY},
        {"999", false, static_cast<CardCode>(999), std::nullopt},   // no such card
        {"\"abc\"", false, static_cast<CardCode>(0), std::nullopt},
        {"\" 6\"", false, CardCode::Escape, std::nullopt},          // lenient, but not the whole text
        {"2.5", false, static_cast<CardCode>(0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto code = ReadMember<CodeText<CardCode>>(c.json);
        EXPECT_EQ(code.Empty(), c.empty);
        EXPECT_EQ(code.Lenient(CardCode::EMPTY), c.lenient);
        EXPECT_EQ(code.Known(CardCode::EMPTY), c.known);
    }
    EXPECT_EQ(json::serialize(WriteWire(CodeText<CardCode>::Of(CardCode::EMPTY), Style::Event)), "-1");
    EXPECT_EQ(json::serialize(WriteWire(CodeText<CardCode>::Of(CardCode::Escape), Style::Request)), "\"6\"");
    // No code is written as an empty text even in the event style, whereas the EMPTY card is
    // written as -1. Reading them back therefore still tells the two apart, though both give EMPTY
    // from Lenient.
    EXPECT_EQ(json::serialize(WriteWire(CodeText<CardCode>{}, Style::Event)), R"("")");
}

TEST(BuildingLevels, NoListIsTheTextOfAnEmptyArray) {
    EXPECT_EQ(json::serialize(WriteWire(BuildingLevels{}, Style::Request)), R"("[]")");
    EXPECT_EQ(json::serialize(WriteWire(BuildingLevels{std::vector<std::int32_t>{0, 2}}, Style::Request)), R"(["0","2"])");
    // An empty list is a different value from no list: it goes out as a real array, not as the
    // text "[]".
    EXPECT_EQ(json::serialize(WriteWire(BuildingLevels{std::vector<std::int32_t>{}}, Style::Request)), "[]");

    struct Case {
        const char* json;
        // The flag is needed because levels is none in two situations: for "[]" or "", which are
        // valid ways of giving no list, and for input that could not be read.
        bool readable;
        std::optional<std::vector<std::int32_t>> levels;
    };
    // One bad entry spoils the whole list, so ["1","x"] keeps nothing of its 1. The text "[1]" is
    // not parsed as an array.
    const Case cases[] = {
        {R"("[]")", true, std::nullopt},
        {R"("")", true, std::nullopt},
        {R"(["0","2"])", true, std::vector<std::int32_t>{0, 2}},
        {R"([1,3])", true, std::vector<std::int32_t>{1, 3}},
        {R"([])", true, std::vector<std::int32_t>{}},
        {R"(["1","x"])", false, std::nullopt},
        {R"("[1]")", false, std::nullopt},
        {R"(3)", false, std::nullopt},
        {R"(null)", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto read = ReadMember<BuildingLevels>(c.json);
        EXPECT_EQ(read.readable, c.readable);
        EXPECT_EQ(read.levels, c.levels);
    }
    EXPECT_FALSE(ReadMember<BuildingLevels>("0").readable);
    BuildingLevels missing;
    ReadWire(nullptr, missing);
    // A missing member is unreadable, unlike an empty text, so a reader can tell an absent list
    // from one deliberately left empty.
    EXPECT_FALSE(missing.readable);
}
