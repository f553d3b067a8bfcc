// The shipped tables hold every key, card, character and sound the client looks up.
#include "core/CardCode.h"
#include "core/PacketNames.h"
#include "core/PacketReason.h"
#include "data/AudioData.h"
#include "data/CardInfo.h"
#include "data/CharacterInfo.h"

#include <boost/describe/enumerators.hpp>
#include <boost/json.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The root comes from VELMOR_SOURCE_DIR. When that is unset the path is "./content", so the tests
// then have to run from the folder that holds content.
std::filesystem::path ContentDir() {
    const char* source = std::getenv("VELMOR_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// Parses with the error-code overload, so broken JSON fails an expectation that names the table
// instead of throwing. A file that cannot be opened gives empty text and ends the same way. The
// caller then gets an empty array and its loop runs zero times.
boost::json::array ReadTable(const std::string& name) {
    std::ifstream in(ContentDir() / "resources" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    boost::json::error_code ec;
    auto value = boost::json::parse(text.str(), ec);
    EXPECT_FALSE(ec) << name << ": " << ec.message();
    EXPECT_TRUE(value.is_array()) << name;
    return value.is_array() ? value.get_array() : boost::json::array{};
}

std::map<std::string, std::string> Strings(const std::string& name) {
    std::map<std::string, std::string> out;
    for (const auto& item : ReadTable(name)) {
        const auto& o = item.as_object();
        const std::string id(o.at("ID").as_string());
        // emplace keeps the first text of a repeated ID and returns false, which fails the
        // expectation. The map therefore holds one entry per distinct ID.
        EXPECT_TRUE(out.emplace(id, std::string(o.at("text").as_string())).second) << name << ": duplicate " << id;
    }
    return out;
}

// Joins fixed texts, one PacketReason_ key per enumerator, the numbers "1" to "20", and one
// FailPacket_ key per request command and reason. For example, command req_jail with reason 6
// gives "FailPacket_req_jail__6".
std::vector<std::string> RequiredKeys() {
    std::vector<std::string> keys = {
        "캐릭터가 이동하고 있습니다", "주사위를 굴리는 중입니다", "건물을 건축중입니다", "랜드마크를 건설중입니다",
        "휴양지 매입을 선택중입니다", "인수여부를 결정하고 있습니다", "아이템 사용여부를 선택중입니다",
        "아이템을 보관여부를 선택중입니다", "감옥 탈출을 시도하고 있습니다", "여행할 곳을 선택하고 있습니다",
        "올림픽 개최할 곳을 선택하고 있습니다", "경매할 곳을 선택하고 있습니다",
        "서버와 통신이 원활하지 않아서 게임을 종료합니다", "알 수 없는 카드", "이 카드의 정보가 없습니다.",
        "카드를 사용하시겠습니까?"};
    // The values are kept beside the names because the FailPacket_ keys end in the reason's
    // number, while the PacketReason_ keys end in its name.
    std::vector<int> reasons;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Velmor::PacketReason>>([&](auto d) {
        keys.push_back(std::string("PacketReason_") + d.name);
        reasons.push_back(static_cast<int>(d.value));
    });
    for (int i = 1; i <= 20; ++i) keys.push_back(std::to_string(i));
    // Commands that do not start with "req_" add no keys. The others add one key for each
    // collected reason.
    for (std::string_view command : Velmor::PacketNames::ALL)
        if (command.starts_with("req_"))
            for (int reason : reasons) keys.push_back("FailPacket_" + std::string(command) + "__" + std::to_string(reason));
    return keys;
}

}  // namespace

TEST(Content, StringTablesHoldEveryKeyInBothLanguages) {
    const auto korean = Strings("Table/strings");
    const auto english = Strings("Table/strings_en");
    for (const auto& key : RequiredKeys()) {
        // Asserted before at(), which would throw on a missing key without saying which one.
        ASSERT_TRUE(korean.count(key)) << "missing key " << key;
        EXPECT_FALSE(korean.at(key).empty()) << key;
        ASSERT_TRUE(english.count(key)) << "missing English key " << key;
    }
    // Both maps hold all required keys by now, so a difference in size means one table has a row
    // that the other lacks.
    EXPECT_EQ(korean.size(), english.size());
    EXPECT_NE(korean.at("FailPacket_req_jail__6"), "");
}

TEST(Content, EveryCardCodeHasItsCard) {
    std::map<std::string, Velmor::CardInfo> cards;
    for (const auto& item : ReadTable("Table/CardInfo")) {
        Velmor::CardInfo card(item.as_object());
        EXPECT_TRUE(card.Type() == "Passive" || card.Type() == "Active") << card.ID();
        cards.emplace(card.ID(), card);
    }
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Velmor::CardCode>>([&](auto d) {
        // The return leaves only the lambda: EMPTY needs no card, and the walk goes on with the
        // next enumerator. The ASSERT below likewise ends the check of one code, not the whole
        // test.
        if (d.value == Velmor::CardCode::EMPTY) return;
        ASSERT_TRUE(cards.count(d.name)) << d.name;
        EXPECT_FALSE(cards.at(d.name).Name().empty());
        EXPECT_FALSE(cards.at(d.name).Desc().empty());
    });
    // The loop above proves that no code lacks a card. The exact count also catches an added card,
    // so it must change together with the table.
    EXPECT_EQ(cards.size(), 19u);
    for (const char* toll : {"Tollexemption", "Tollhalf"}) {
        // The use texts of both toll cards must keep two argument slots, {0} and {1}.
        EXPECT_NE(cards.at(toll).UseDesc().find("{0}"), std::string::npos);
        EXPECT_NE(cards.at(toll).UseDesc().find("{1}"), std::string::npos);
    }
}

TEST(Content, CharactersAndSoundsFitTogether) {
    // Filled before the characters are read, because each character's Sound is looked up in this
    // map.
    std::map<std::string, Velmor::AudioData> sounds;
    for (const auto& item : ReadTable("Table/SoundInfo")) {
        auto sound = Velmor::AudioData::FromJson(item.as_object());
        // Path is relative to the resources folder and has no extension, so ".mp3" is added here.
        EXPECT_TRUE(std::filesystem::is_regular_file(ContentDir() / "resources" / (sound.Path + ".mp3"))) << sound.Path;
        sounds.emplace(sound.ID, sound);
    }
    for (const char* id : {"BGM_UI", "BGM_Game", "Button", "throw_dice", "Run", "Salary", "Building_Spawn", "Landmark",
                           "Building_Crash", "Money_exchange", "Olympic", "Trap", "World", "Start", "AuctionCount", "Card"})
        EXPECT_TRUE(sounds.count(id)) << id;
    EXPECT_EQ(sounds.at("BGM_UI").Type, Velmor::SoundType::LOOP);
    EXPECT_EQ(sounds.at("Button").Type, Velmor::SoundType::ONE);

    std::map<std::string, Velmor::CharacterInfo> characters;
    std::set<int> storeSlots;
    for (const auto& item : ReadTable("Table/Char")) {
        auto c = Velmor::CharacterInfo::FromJson(item.as_object());
        EXPECT_TRUE(sounds.count(c.Sound)) << c.ID << " plays an unknown sound " << c.Sound;
        EXPECT_FALSE(c.Prefab.empty());
        EXPECT_FALSE(c.Sprite.empty());
        // Rows with a StoreIdx of 0 or less claim no slot and may repeat. Positive slots must be
        // unique, as insert returns false for a second use.
        if (c.StoreIdx > 0) {
            EXPECT_TRUE(storeSlots.insert(c.StoreIdx).second) << "store slot used twice";
        }
        characters.emplace(c.ID, c);
    }
    for (const char* id : {"Dodo001", "Tiki001", "Zevoze001", "Nina001", "Boing001"}) EXPECT_TRUE(characters.count(id)) << id;
    // Compares the whole set, so a gap in 1 to 5 fails just as a sixth slot does.
    EXPECT_EQ(storeSlots, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST(Content, LoadingTextHasACompletionAndLoadingMessages) {
    std::ifstream in(ContentDir() / "builtin" / "LoadingText.json");
    std::stringstream text;
    text << in.rdbuf();
    // This overload throws on bad or empty text, which gtest reports as a failure of the test.
    auto value = boost::json::parse(text.str());
    ASSERT_TRUE(value.is_array());
    EXPECT_GE(value.get_array().size(), 2u);
}

// Each Korean built-in text has an English twin of the same shape.
TEST(Content, BuiltinTextsHaveEnglishTwins) {
    const auto read = [](const std::string& name) {
        std::ifstream in(ContentDir() / "builtin" / (name + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        return boost::json::parse(text.str());
    };
    const auto ko = read("LoadingText").as_array(), en = read("LoadingText_en").as_array();
    EXPECT_EQ(ko.size(), en.size());
    const auto koErrors = read("LoadingError").as_object(), enErrors = read("LoadingError_en").as_object();
    EXPECT_EQ(koErrors.size(), enErrors.size());
    // With equal sizes, finding each Korean key in the English object proves that the two key sets
    // are the same.
    for (const auto& [key, value] : koErrors) EXPECT_TRUE(enErrors.contains(key)) << key;
}

// The character names and the card texts are Korean and key their display strings: both string
// tables have every one of them, the English one in English; the tile names likewise the other way.
TEST(Content, CharacterAndCardTextsAreInBothStringTables) {
    const auto ko = Strings("Table/strings"), en = Strings("Table/strings_en");
    std::vector<std::string> texts;
    for (const auto& c : ReadTable("Table/Char")) texts.emplace_back(c.as_object().at("Name").as_string());
    // Empty card fields are skipped, so a card without a use text needs no row in the string
    // tables.
    for (const auto& c : ReadTable("Table/CardInfo"))
        for (const char* field : {"name", "desc", "use_desc"})
            if (!c.as_object().at(field).as_string().empty()) texts.emplace_back(c.as_object().at(field).as_string());
    // At least 10 + 19 * 2 = 48 texts, so the loop below cannot pass by having little or nothing
    // to check.
    EXPECT_GE(texts.size(), 10u + 19u * 2u);
    // Hangul syllables are encoded from 0xEA 0xB0 0x80 to 0xED 0x9E 0xA3 in UTF-8.
    const auto hangul = [](const std::string& t) {
        // The bytes are read as unsigned because a signed char would make them negative and never
        // match. Testing lead bytes is enough, since UTF-8 continuation bytes stay below 0xC0.
        for (unsigned char c : t)
            if (c >= 0xEA && c <= 0xED) return true;
        return false;
    };
    for (const std::string& t : texts) {
        ASSERT_TRUE(ko.count(t)) << t;
        EXPECT_EQ(ko.at(t), t);
        ASSERT_TRUE(en.count(t)) << t;
        EXPECT_FALSE(hangul(en.at(t))) << t << " -> " << en.at(t);
        // Compares two yes/no answers: the translation must have {0} exactly when the Korean text
        // has it.
        EXPECT_EQ(en.at(t).find("{0}") != std::string::npos, t.find("{0}") != std::string::npos) << t;
    }
    // The board's tile names are English and their own keys: Korean in the Korean table.
    std::ifstream in(ContentDir() / "board" / "board.json");
    std::stringstream board;
    board << in.rdbuf();
    // Plain auto copies the array. A reference would dangle, because the parsed document is a
    // temporary that ends with this statement.
    const auto tiles = boost::json::parse(board.str()).as_object().at("Tiles").as_array();
    ASSERT_EQ(tiles.size(), 32u);
    for (const auto& tile : tiles) {
        const std::string name(tile.as_object().at("Name").as_string());
        ASSERT_TRUE(ko.count(name)) << name;
        EXPECT_TRUE(hangul(ko.at(name))) << name << " -> " << ko.at(name);
        ASSERT_TRUE(en.count(name)) << name;
        EXPECT_EQ(en.at(name), name);
    }
}

TEST(TableRecords, AbsentMembersKeepDefaults) {
    // The row mixes a lower-case "id", a number written as a string and an Exp entry, and leaves
    // out Ability and Skill, which must stay empty optionals.
    auto c = Velmor::CharacterInfo::FromJson(boost::json::parse(R"({"id":"X","rating":"3","Exp":[{"level":2}]})").as_object());
    EXPECT_EQ(c.ID, "X") << "member names match fields ignoring case";
    EXPECT_EQ(c.Rating, 3);
    EXPECT_FALSE(c.Ability.has_value());
    EXPECT_FALSE(c.Skill.has_value());
    ASSERT_TRUE(c.Exp.has_value());
    EXPECT_EQ(c.Exp->at(0).Level, 2);
    Velmor::CardInfo card(boost::json::parse(R"({"id":"Escape","name":"n","desc":5})").as_object());
    EXPECT_EQ(card.UseDesc(), "");
    // A number where text is expected is turned into its digits.
    EXPECT_EQ(card.Desc(), "5");
    auto sound = Velmor::AudioData::FromJson(boost::json::parse(R"({"ID":"s","Type":7,"Volume":"x"})").as_object());
    // A Type without a known meaning keeps its number, while a Volume that is not a number leaves
    // the default of 1.
    EXPECT_EQ(static_cast<int>(sound.Type), 7);
    EXPECT_EQ(sound.Volume, 1.0f);
}
