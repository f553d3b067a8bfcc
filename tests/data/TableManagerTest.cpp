// The table manager: loading order, the repeated-identifier rule, strings and the language.
#include "BundleFixture.h"

#include "assets/ResManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace VelmorTest;
using Velmor::TableManager;

namespace {

// Tiki001 has an Ability list and Dodo001 has none, so both states of the optional member are
// covered.
const char* CHARS = R"([{"ID":"Dodo001","Prefab":"Dodo","Rating":1},{"ID":"Tiki001","Ability":[{"Level":1}]}])";
// Olympic leaves out its type and has no description, so UseDesc() must come back empty for it.
const char* CARDS = R"([{"id":"Escape","name":"탈출","type":"Active"},{"id":"Olympic","name":"올림픽"}])";
// Three kinds of entry: one with a text, one whose text is empty and one with no text at all.
const char* STRINGS = R"([{"ID":"PacketReason_DUPLICATE_LOGIN","text":"중복 로그인"},{"ID":"blank","text":""},{"ID":"k"}])";

// Gives each test an engine, a cache and a server folder of its own. The tables differ from test
// to test, so a test calls Serve itself before Init.
class TableManagerTest : public ::testing::Test {
protected:
    // The language is a static setting that outlives the fixture. Without this reset, the "en" or
    // "fr" of one test would choose the string table of the next.
    void TearDown() override { TableManager::SetLanguage(TableManager::DEFAULT_LANGUAGE); }

    // Serves a resources bundle with the given tables and loads it.
    void Serve(std::map<std::string, std::string> tables) {
        std::map<std::string, std::string> entries;
        // A table name such as "Char" becomes the bundle entry assets/_resources/Table/Char.json.
        for (auto& [name, text] : tables) entries["assets/_resources/Table/" + name + ".json"] = text;
        WriteBundleServer(m_Server.Path(), {{"resources", entries, {}}});
        BundleManager* manager = MakeBundleManager(FileBase(m_Server.Path()));
        // The manager has to be ready before LoadBundle. A failed assertion here leaves just this
        // helper, and the calling test goes on.
        ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->isReady(); }));
        manager->LoadBundle(std::vector<std::string>{"resources"});
        ASSERT_TRUE(RunUntil(m_Engine, [&] { return manager->State() == BundleManager::eState::COMPLETE; }));
    }

    Engine::TestEngine m_Engine;
    ScopedCache m_Cache;
    TempFolder m_Server;
};

}  // namespace

TEST_F(TableManagerTest, LoadsTheThreeTablesAndLooksStringsUp) {
    Serve({{"Char", CHARS}, {"CardInfo", CARDS}, {"strings", STRINGS}});
    TableManager* tables = &TableManager::Instance();
    // Having the bundle loaded is not enough; the tables are filled by Init.
    EXPECT_TRUE(tables->Strings.empty() && tables->CardInfos().empty()) << "empty until Init";
    tables->Init();
    EXPECT_EQ(tables->CharacterInfos().size(), 2u);
    EXPECT_EQ(tables->CharacterInfos().at("Dodo001").Prefab, "Dodo");
    EXPECT_FALSE(tables->CharacterInfos().at("Dodo001").Ability.has_value());
    EXPECT_TRUE(tables->CharacterInfos().at("Tiki001").Ability.has_value());
    EXPECT_EQ(tables->CardInfos().at("Olympic").UseDesc(), "");
    EXPECT_EQ(tables->GetString("PacketReason_DUPLICATE_LOGIN"), "중복 로그인");
    EXPECT_EQ(tables->GetString("blank"), "") << "an empty text is not the fallback";
    EXPECT_EQ(tables->GetString("k"), "");
    Engine::LogCapture log;
    EXPECT_EQ(tables->GetString("nope"), "Not Defined String");
    EXPECT_TRUE(log.Has("TableManager.GetSting() Not Defined String. nope"));
}

TEST_F(TableManagerTest, RepeatedIdentifierStopsItsTableAndTheOnesAfter) {
    // One table content per case, with the number of entries expected in each of the three tables
    // after Init.
    struct Case {
        const char* what;
        std::string chars, cards;
        std::size_t characters, cardCount, strings;
    };
    // Tables load in the order Char, CardInfo, strings, and entries before the repeat stay. In
    // "characters" the second A stops loading before B, giving 1, 0, 0. In "cards" both characters
    // are in already, X and Y are kept, and the second X keeps out Z and all the strings, giving
    // 2, 2, 0.
    const Case cases[] = {
        {"characters", R"([{"ID":"A"},{"ID":"A"},{"ID":"B"}])", CARDS, 1, 0, 0},
        {"cards", CHARS, R"([{"id":"X"},{"id":"Y"},{"id":"X"},{"id":"Z"}])", 2, 2, 0},
        {"no repeat", CHARS, CARDS, 2, 2, 3},
    };
    for (const Case& c : cases) {
        // The counts have to belong to this case alone, so the world is reset before the next
        // tables are served.
        Engine::TestEngine::ResetWorld();
        Serve({{"Char", c.chars}, {"CardInfo", c.cards}, {"strings", STRINGS}});
        Engine::LogCapture log;
        TableManager::Instance().Init();
        EXPECT_EQ(TableManager::Instance().CharacterInfos().size(), c.characters) << c.what;
        EXPECT_EQ(TableManager::Instance().CardInfos().size(), c.cardCount) << c.what;
        EXPECT_EQ(TableManager::Instance().Strings.size(), c.strings) << c.what;
        // Strings come last, so zero strings also marks the cases with a repeat: the message must
        // appear in those and be absent from the clean one.
        EXPECT_EQ(log.Contains("an item with the same key has already been added"), c.strings == 0) << c.what;
    }
}

TEST_F(TableManagerTest, MissingOrBrokenTableStopsLoading) {
    Serve({{"Char", "not json"}, {"CardInfo", CARDS}, {"strings", STRINGS}});
    Engine::LogCapture log;
    TableManager::Instance().Init();
    // CardInfo is valid here and stays empty just because Char, which comes before it, could not
    // be read.
    EXPECT_TRUE(TableManager::Instance().CardInfos().empty());
    EXPECT_TRUE(log.Has("TableManager: Table/Char is not a JSON array"));

    Engine::TestEngine::ResetWorld();
    // CardInfo is left out this time, so loading gets past Char, fails at the second table and
    // does not reach the strings.
    Serve({{"Char", CHARS}, {"strings", STRINGS}});
    TableManager::Instance().Init();
    EXPECT_TRUE(log.Has("load error assets/_resources/Table/CardInfo.json"));
    EXPECT_TRUE(TableManager::Instance().Strings.empty());
}

TEST_F(TableManagerTest, LanguageSettingChoosesTheStringTable) {
    Serve({{"Char", CHARS}, {"CardInfo", CARDS}, {"strings", STRINGS},
           {"strings_en", R"([{"ID":"PacketReason_DUPLICATE_LOGIN","text":"Signed in elsewhere"}])"}});
    // The language has to be set before Init, which picks the string table by it: "en" leads to
    // strings_en.
    TableManager::SetLanguage("en");
    TableManager::Instance().Init();
    EXPECT_EQ(TableManager::Instance().GetString("PacketReason_DUPLICATE_LOGIN"), "Signed in elsewhere");

    Engine::TestEngine::ResetWorld();
    Serve({{"Char", CHARS}, {"CardInfo", CARDS}, {"strings", STRINGS}});
    // No strings_fr is served, so Init has to turn to the plain strings table.
    TableManager::SetLanguage("fr");
    TableManager::Instance().Init();
    EXPECT_EQ(TableManager::Instance().GetString("PacketReason_DUPLICATE_LOGIN"), "중복 로그인") << "falls back";
}
