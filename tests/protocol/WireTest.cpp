// The one reader and writer: every message of the protocol reads back what it writes, in both wire
// styles, and reads the lenient forms (numbers as text, missing members, wrong types, unknown
// members) the same way, member by member.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <string>
#include <tuple>

#include "protocol/Messages.h"
#include "protocol/Wire.h"

namespace json = boost::json;
using namespace Velmor::Protocol;

namespace {

// --- a sample of every message: each member set to a value other than its default ---------------

template <class T>
void Fill(T& value, int seed);

template <Message T>
void FillMessage(T& message, int seed) {
    std::apply([&](const auto&... field) { (Fill(message.*(field.member), seed + static_cast<int>(field.name.size())), ...); },
               T::Fields());
}

template <class T>
void Fill(T& value, int seed) {
    if constexpr (CustomWire<T>) {
        // A type with a wire form of its own is tested on its own.
    } else if constexpr (std::is_same_v<T, std::string>) value = "s" + std::to_string(seed);
    else if constexpr (std::is_same_v<T, bool>) value = true;
    else if constexpr (std::is_same_v<T, std::int64_t>) value = 5'000'000'000LL + seed;
    else if constexpr (std::is_integral_v<T>) value = static_cast<T>(seed + 1);
    else if constexpr (std::is_floating_point_v<T>) value = static_cast<T>(seed) + static_cast<T>(0.5);
    else if constexpr (std::is_enum_v<T>) value = static_cast<T>(seed % 3 + 1);
    else if constexpr (std::is_same_v<T, json::value>) value = json::object{{"k", seed}};
    else if constexpr (Detail::IsOptional<T>::value) Fill(value.emplace(), seed);
    else if constexpr (Detail::IsFixedArray<T>::value) {
        for (auto& entry : value) Fill(entry, seed++);
    } else if constexpr (Detail::IsVector<T>::value) {
        Fill(value.emplace_back(), seed);
        Fill(value.emplace_back(), seed + 1);
    } else if constexpr (Message<T>) FillMessage(value, seed);
}

template <Message T>
std::string Text(const T& message) {
    return json::serialize(WriteObject(message, Style::Event));
}

// Every member of T in turn, with its index.
template <Message T, class F>
void ForEachField(F&& f) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (f(std::get<I>(T::Fields()), I), ...); }(
        std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
}

template <Message T>
void CheckLenientForms() {
    SCOPED_TRACE(typeid(T).name());
    T sample{};
    FillMessage(sample, 1);
    const std::string expected = Text(sample);

    // Written either way (scalars as JSON values, or all as text), it reads back the same.
    for (const Style style : {Style::Event, Style::Request}) {
        json::value wire = WriteObject(sample, style);
        EXPECT_EQ(Text(Read<T>(wire)), expected) << json::serialize(wire);
        // Members nobody knows are ignored.
        wire.as_object()["zz_unknown"] = json::object{{"a", 1}};
        EXPECT_EQ(Text(Read<T>(wire)), expected);
    }

    // Each member missing, null, or of the wrong kind reads as zero or empty (a nested message as
    // one read from an empty object); the others are unaffected. A STRICT member fails the read.
    // A PRESENT optional is none when missing or null and holds that zero value for a wrong kind.
    ForEachField<T>([&](const auto& field, std::size_t) {
        SCOPED_TRACE(std::string(field.name));
        using Value = std::remove_cvref_t<decltype(sample.*(field.member))>;
        T withDefault = sample;
        if constexpr (Message<Value>) withDefault.*(field.member) = Read<Value>(json::value(json::object()));
        else withDefault.*(field.member) = Value{};
        for (const char* replacement : {"missing", "null", "{\"x\":1}"}) {
            json::object wire = WriteObject(sample, Style::Event);
            if (std::string_view(replacement) == "missing") wire.erase(field.name);
            else wire[field.name] = json::parse(replacement);
            if ((field.flags & STRICT) != 0) {
                EXPECT_THROW(Read<T>(wire), Velmor::ParseError);
                continue;
            }
            const bool wrongKind = std::string_view(replacement).front() == '{';
            if constexpr (std::is_same_v<Value, json::value> || CustomWire<Value>) {
                // A raw node keeps whatever came; a custom form is tested on its own.
            } else if constexpr (Detail::IsOptional<Value>::value) {
                using Inner = typename Value::value_type;
                T zero = withDefault;
                // (For an optional message, {"x":1} is an object without its members.)
                if (wrongKind && ((field.flags & PRESENT) != 0 || Message<Inner>)) {
                    if constexpr (Message<Inner>) (zero.*(field.member)).emplace(Read<Inner>(json::value(json::object())));
                    else (zero.*(field.member)).emplace();
                }
                // An optional custom form read from a wrong kind is its own form's business.
                if (!(wrongKind && CustomWire<Inner>)) {
                    EXPECT_EQ(Text(Read<T>(wire)), Text(zero)) << replacement;
                }
            } else {
                T expectedRead = withDefault;
                // An object is the right kind for an optional nested message: it reads as one read
                // from an object of no known members.
                if constexpr (Detail::IsOptional<Value>::value)
                    if constexpr (Message<typename Value::value_type>)
                        if (std::string_view(replacement) == "{\"x\":1}")
                            expectedRead.*(field.member) = Read<typename Value::value_type>(json::value(json::object()));
                EXPECT_EQ(Text(Read<T>(wire)), Text(expectedRead)) << replacement;
            }
        }
    });
}

template <class... T>
void CheckAll(std::tuple<T...>*) {
    (CheckLenientForms<T>(), ...);
}

// --- a message of every member kind, so the reader is covered whatever the catalogue holds -------

enum class Kind : std::int32_t { A = 0, B = 1 };

struct Inner {
    std::string id;
    double ratio = 1.0;
    static constexpr auto Fields() { return std::tuple{Member("id", &Inner::id), Member("ratio", &Inner::ratio)}; }
};

struct Everything {
    static constexpr std::string_view CMD = "everything";
    std::string text;
    std::int32_t count = 0;
    std::int64_t amount = 0;
    bool flag = false;
    float fraction = 0.0f;
    Kind kind = Kind::A;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> names;
    std::optional<std::int64_t> maybe;
    Inner inner;
    std::vector<Inner> inners;
    std::int32_t byName = 0;
    std::optional<std::int32_t> present;
    std::optional<Inner> presentInner;
    static constexpr auto Fields() {
        return std::tuple{Member("text", &Everything::text),       Member("count", &Everything::count),
                          Member("amount", &Everything::amount),   Member("flag", &Everything::flag),
                          Member("fraction", &Everything::fraction), Member("kind", &Everything::kind),
                          Member("numbers", &Everything::numbers), Member("names", &Everything::names),
                          Member("maybe", &Everything::maybe),     Member("inner", &Everything::inner),
                          Member("inners", &Everything::inners),   Member("ByName", &Everything::byName, BY_NAME),
                          Member("present", &Everything::present, PRESENT),
                          Member("presentInner", &Everything::presentInner, PRESENT)};
    }
};

struct StrictAfter {
    std::string before;
    std::int64_t buyin = -1;
    std::string after;
    static constexpr auto Fields() {
        return std::tuple{Member("before", &StrictAfter::before), Member("buyin", &StrictAfter::buyin, STRICT),
                          Member("after", &StrictAfter::after)};
    }
};

// Members the writer leaves out when they are empty.
struct Sparse {
    std::string text;
    std::vector<std::int32_t> list;
    std::int32_t count = 0;
    static constexpr auto Fields() {
        return std::tuple{Member("text", &Sparse::text, OMIT_EMPTY), Member("list", &Sparse::list, OMIT_EMPTY),
                          Member("count", &Sparse::count, OMIT_EMPTY)};
    }
};

struct AskRequest {
    static constexpr std::string_view CMD = "req_x";
    static constexpr Style STYLE = Style::Request;
    std::int32_t action = 0;
    std::vector<std::int32_t> levels;
    std::optional<std::string> name;
    static constexpr auto Fields() {
        return std::tuple{Member("action", &AskRequest::action), Member("levels", &AskRequest::levels),
                          Member("name", &AskRequest::name, JSON_STRING)};
    }
};

}  // namespace

TEST(Wire, EveryMemberKindReadsItsLenientForms) {
    CheckLenientForms<Everything>();
    CheckLenientForms<StrictAfter>();
    CheckLenientForms<AskRequest>();
    CheckLenientForms<Sparse>();
}

TEST(Wire, EveryMessageOfTheProtocolReadsItsLenientForms) {
    CheckAll(static_cast<LobbyEventMessages*>(nullptr));
    CheckAll(static_cast<LobbyRequestMessages*>(nullptr));
    CheckAll(static_cast<GameEventMessages*>(nullptr));
    CheckAll(static_cast<GameRequestMessages*>(nullptr));
}

TEST(Wire, WritesCommandFirstThenMembersInOrderInTheMessagesStyle) {
    AskRequest request;
    request.action = 608;
    request.levels = {0, 2};
    EXPECT_EQ(json::serialize(Write(request)), R"({"cmd":"req_x","action":"608","levels":["0","2"]})");

    Everything event;
    event.count = 3;
    event.flag = true;
    event.maybe = 9;
    const std::string text = json::serialize(Write(event));
    EXPECT_EQ(text.rfind(R"({"cmd":"everything","text":"","count":3,"amount":0,"flag":true,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("maybe":9)"), std::string::npos);
    event.maybe.reset();
    EXPECT_EQ(json::serialize(Write(event)).find("maybe"), std::string::npos);
}

TEST(Wire, EmptyMembersMarkedSoAreLeftOutAndReadBackEmpty) {
    // A number is never empty; a text or a list is left out when it holds nothing.
    EXPECT_EQ(json::serialize(Write(Sparse{})), R"({"count":0})");
    EXPECT_EQ(json::serialize(WriteObject(Sparse{"a", {1}, 2}, Style::Request)), R"({"text":"a","list":["1"],"count":"2"})");
    const Sparse read = Read<Sparse>(json::parse(R"({"count":3})"));
    EXPECT_TRUE(read.text.empty());
    EXPECT_TRUE(read.list.empty());
    EXPECT_EQ(read.count, 3);
}

TEST(Wire, ByNameMembersMatchInAnyLetterCaseAndExactNamesWin) {
    EXPECT_EQ(Read<Everything>(json::parse(R"({"byname":"4"})")).byName, 4);
    EXPECT_EQ(Read<Everything>(json::parse(R"({"BYNAME":5,"ByName":6})")).byName, 6);
    // Other members match only exactly.
    EXPECT_EQ(Read<Everything>(json::parse(R"({"COUNT":5})")).count, 0);
}

TEST(Wire, OptionalMembersAreNoneWhenTheyHoldNothingOfTheirType) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> maybe;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {R"({})", std::nullopt, std::nullopt},
        {R"({"maybe":null,"name":null})", std::nullopt, std::nullopt},
        {R"({"maybe":"12","name":"ann"})", 12, "ann"},
        {R"({"maybe":12,"name":12})", 12, std::nullopt},          // a name must be a JSON string
        {R"({"maybe":"12x","name":["a"]})", std::nullopt, std::nullopt},
        {R"({"maybe":2.5,"name":true})", std::nullopt, std::nullopt},
        {R"({"maybe":"-3","name":""})", -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const json::value wire = json::parse(c.json);
        EXPECT_EQ(Read<Everything>(wire).maybe, c.maybe);
        EXPECT_EQ(Read<AskRequest>(wire).name, c.name);
    }
}

TEST(Wire, PresentMembersHoldAValueWheneverTheMemberIsThere) {
    struct Case {
        const char* json;
        std::optional<std::int32_t> present;
        std::optional<std::string> innerId;
    };
    const Case cases[] = {
        {R"({})", std::nullopt, std::nullopt},
        {R"({"present":null,"presentInner":null})", std::nullopt, std::nullopt},
        {R"({"present":"7","presentInner":{"id":"a"}})", 7, "a"},
        {R"({"present":"x","presentInner":"text"})", 0, ""},   // there, of the wrong kind: read leniently
        {R"({"present":[1],"presentInner":[]})", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Everything read = Read<Everything>(json::parse(c.json));
        EXPECT_EQ(read.present, c.present);
        ASSERT_EQ(read.presentInner.has_value(), c.innerId.has_value());
        if (c.innerId) {
            EXPECT_EQ(read.presentInner->id, *c.innerId);
        }
    }
}

TEST(Wire, AStrictMemberFailsTheReadAfterTheMembersBeforeIt) {
    StrictAfter out;
    const json::value wire = json::parse(R"({"before":"b","buyin":"x","after":"a"})");
    EXPECT_THROW(ReadObject(&wire, out), Velmor::ParseError);
    EXPECT_EQ(out.before, "b");
    EXPECT_EQ(out.buyin, -1);
    EXPECT_EQ(out.after, "");
    EXPECT_EQ(Read<StrictAfter>(json::parse(R"({"buyin":" 40 "})")).buyin, 40);
}
