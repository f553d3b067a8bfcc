// The cell script language: parsing functions and commands, stepping, cloning, text forms.
#include "data/CellInfo.h"
#include "data/DataComponents.h"
#include "data/cScriptParser.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"

#include <gtest/gtest.h>

namespace {

// Returns the vector by value. Its shared pointers keep the functions alive after the temporary
// parser is gone.
std::vector<std::shared_ptr<cScript>> Parse(const std::string& text) { return cScriptParser(text).List(); }

// Reads every parameter as a JSON string, which throws for any other kind. Numbers in a script are
// therefore expected as text, "3" and not 3.
std::vector<std::string> Params(const cScript::cCommand& command) {
    std::vector<std::string> out;
    for (const auto& p : command.ParamList) out.emplace_back(p.as_string());
    return out;
}

}  // namespace

TEST(CellScript, FunctionWithBlockingAndPlainCommands) {
    auto list = Parse("function go\nmove 3 BLOCK\nsay hi\nend\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->GetName(), "go");
    ASSERT_EQ(list[0]->CommandList.size(), 2u);
    const auto& move = *list[0]->CommandList[0];
    EXPECT_EQ(move.Name, "move");
    EXPECT_EQ(Params(move), std::vector<std::string>{"3"});
    // BLOCK has become the category and is absent from the parameters checked above.
    EXPECT_EQ(move.Category, cScript::cCommand::eCategory::BLOCK);
    const auto& say = *list[0]->CommandList[1];
    EXPECT_EQ(say.Name, "say");
    EXPECT_EQ(Params(say), std::vector<std::string>{"hi"});
    EXPECT_EQ(say.Category, cScript::cCommand::eCategory::NONBLOCK);
    // The text form prints the stored command lines, so BLOCK is still there, between a "FuncName
    // : " header and a capitalised "End".
    EXPECT_EQ(list[0]->ToString(), "FuncName : go\nmove 3 BLOCK\nsay hi\nEnd\n");
    EXPECT_EQ(boost::json::serialize(move.ParamToJSON()), R"({"func":"move","param":["3"]})");
}

// One line each: how a command line becomes name, parameters and category.
TEST(CellScript, CommandLines) {
    struct Case {
        std::string line;
        std::string name;
        std::vector<std::string> params;
        bool block;
    };
    // Words are runs of letters, digits and underscores, and everything else separates them, so
    // "-1.5" becomes "1" and "5". The first word is the name even when it is BLOCK. After it, each
    // whole word BLOCK sets the category and is dropped, while BLOCKS stays a parameter. A line
    // without words still makes a command, with an empty name.
    const std::vector<Case> cases = {
        {"jump -1.5", "jump", {"1", "5"}, false},
        {"BLOCK move", "BLOCK", {"move"}, false},
        {"wait BLOCK 2 BLOCK", "wait", {"2"}, true},
        {"  spin  left\r", "spin", {"left"}, false},
        {"a_b(c, d_2);", "a_b", {"c", "d_2"}, false},
        {"say BLOCKS", "say", {"BLOCKS"}, false},
        {"+-*/ !", "", {}, false},
    };
    for (const Case& c : cases) {
        cScript::cCommand command(c.line);
        // Str keeps the raw line, including blanks and a carriage return.
        EXPECT_EQ(command.Str, c.line);
        EXPECT_EQ(command.Name, c.name) << c.line;
        EXPECT_EQ(Params(command), c.params) << c.line;
        EXPECT_EQ(command.Category == cScript::cCommand::eCategory::BLOCK, c.block) << c.line;
    }
}

// Whole texts: which functions and commands the parser finds.
TEST(CellScript, ParsingQuirks) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::vector<std::string>>> functions;  // name, command lines
    };
    // A command is stored when its line break is reached. The name ends at the first character
    // that can't be part of a word, and whatever follows on that line becomes a command: "(t)", or
    // a lone "\r" in text with Windows line ends. In the "endless" case the body closes at "end",
    // and the leftover text is ignored as being outside a function.
    const std::vector<Case> cases = {
        {"last command without a line break before end is lost", "function f\nmove 1\nsay 2 end", {{"f", {"move 1"}}}},
        {"two blanks before the name start no function", "function  f\nmove 1\nend\n", {}},
        {"a word starting with end closes the body", "function f\nmove 1\nendless 2\nend\n", {{"f", {"move 1"}}}},
        {"end inside a word does not close the body", "function f\nsend 1\nend\n", {{"f", {"send 1"}}}},
        {"text outside functions is ignored", "hello\nfunction a\nx\nend\nnoise\nfunction b\ny 1\nend\n",
         {{"a", {"x"}}, {"b", {"y 1"}}}},
        {"the rest of the name's line is a command", "function f(t)\nend\n", {{"f", {"(t)"}}}},
        {"carriage returns stay in the line", "function f\r\nmove 1\r\nend\r\n", {{"f", {"\r", "move 1\r"}}}},
        {"empty lines add nothing", "function f\n\n\nmove\n\nend\n", {{"f", {"move"}}}},
        {"a tab is one white-space character", "function\tf\nmove\nend\n", {{"f", {"move"}}}},
        {"no end, no function", "function f\nmove 1\n", {}},
    };
    for (const Case& c : cases) {
        auto list = Parse(c.text);
        // Stops before the loop indexes c.functions with a list of another length.
        ASSERT_EQ(list.size(), c.functions.size()) << c.what;
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->GetName(), c.functions[i].first) << c.what;
            std::vector<std::string> lines;
            for (const auto& command : list[i]->CommandList) lines.push_back(command->Str);
            EXPECT_EQ(lines, c.functions[i].second) << c.what;
        }
    }
}

TEST(CellScript, SteppingAndCloning) {
    auto list = Parse("function f\na\nb\nend\n");
    ASSERT_EQ(list.size(), 1u);
    cScript& f = *list[0];
    // nCurrent is the index of the command returned last, so -1 means not started. Next moves it
    // first and then reads: 0 gives a, 1 gives b, 2 and 3 give null.
    EXPECT_EQ(f.nCurrent, -1);
    auto first = f.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name, "a");
    EXPECT_FALSE(f.IsEnd());
    ASSERT_TRUE(f.Next());
    // Still false after the last command was handed out. It turns true once Next has stepped past
    // it.
    EXPECT_FALSE(f.IsEnd());
    EXPECT_EQ(f.Next(), nullptr);
    EXPECT_TRUE(f.IsEnd());
    EXPECT_EQ(f.Next(), nullptr);
    EXPECT_EQ(f.nCurrent, 3);

    auto clone = f.Clone();
    EXPECT_EQ(clone->nCurrent, -1);
    EXPECT_EQ(clone->GetName(), "f");
    // Compares pointers, so this is the same object and not an equal copy.
    EXPECT_EQ(clone->Next(), first) << "a clone shares the command objects";
    clone->AddCommand("c");
    EXPECT_EQ(f.CommandList.size(), 2u) << "but not the list";
    // An empty line is ignored, so the size stays at 2.
    f.AddCommand("");
    EXPECT_EQ(f.CommandList.size(), 2u);
}

TEST(CellScript, ListIsSharedFunctionsAndDisposeEmptiesIt) {
    cScriptParser parser("function f\na\nend\nfunction g\nb\nend\n");
    auto list = parser.List();
    ASSERT_EQ(list.size(), 2u);
    list[0]->Next();
    EXPECT_EQ(parser.List()[0]->nCurrent, 0) << "the list holds the parser's own functions";
    list.pop_back();
    EXPECT_EQ(parser.List().size(), 2u) << "a copy of the list";
    // With an argument, List replaces the parser's functions, here with the shortened copy.
    parser.List(list);
    EXPECT_EQ(parser.List().size(), 1u);
    parser.Dispose();
    EXPECT_TRUE(parser.List().empty());
}

TEST(CellScript, CellInfoDefaultsAndAuthoredFields) {
    Engine::TestEngine engine;
    // Done before the parse, whose JSON refers to the component by its type name.
    Velmor::RegisterDataComponents();
    auto prefab = Engine::Prefab::Parse(
        R"({"name":"Cell","components":[{"type":"CellInfo","m_iEventID":"evt_7","m_lstNextCellID":["cell_2"]}]})", "Cell");
    ASSERT_TRUE(prefab);
    Engine::GameObject* cell = prefab->Instantiate();
    auto* info = cell->GetComponent<CellInfo>();
    ASSERT_NE(info, nullptr);
    // The JSON sets just the event ID and the next cells. The other fields keep their defaults,
    // where "null" is ordinary text and not a missing value.
    EXPECT_EQ(info->m_strObjectID, "cell_");
    EXPECT_EQ(info->m_iEventID, "evt_7");
    EXPECT_EQ(info->m_iScriptID, "sct_");
    EXPECT_EQ(info->m_iRscID, "null");
    EXPECT_EQ(info->m_lstNextCellID, std::vector<std::string>{"cell_2"});
}
