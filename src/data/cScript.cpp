/*
 * Holds a script as a list of parsed command lines and steps through it with a cursor. A line is
 * split into words once, when its cCommand is built; Next then hands out one command per call.
 */
#include "data/cScript.h"

namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

cScript::cCommand::cCommand(std::string line) : Str(std::move(line)) {
    bool first = true;
    std::size_t i = 0;
    while (i < Str.size()) {
        // Any character outside letters, digits and underscore only separates words: `Talk(hero_1,
        // BLOCK, 20)` gives the name "Talk", the parameters "hero_1" and "20", and the category
        // BLOCK.
        if (!IsWordChar(Str[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < Str.size() && IsWordChar(Str[end])) ++end;
        std::string word = Str.substr(i, end - i);
        i = end;
        if (first) {
            Name = std::move(word);
            first = false;
        } else if (word == "BLOCK") {
            Category = eCategory::BLOCK;
        } else {
            ParamList.emplace_back(word);
        }
    }
}

boost::json::object cScript::cCommand::ParamToJSON() const {
    return boost::json::object{{"func", Name}, {"param", ParamList}};
}

cScript::cScript(std::string name) : Name(std::move(name)) {}

void cScript::AddCommand(const std::string& line) {
    if (line.empty()) return;
    CommandList.push_back(std::make_shared<cCommand>(line));
}

std::shared_ptr<cScript::cCommand> cScript::Next() {
    // Advances before reading, so a cursor at -1 yields the first command.
    ++nCurrent;
    if (nCurrent >= 0 && static_cast<std::size_t>(nCurrent) < CommandList.size())
        return CommandList[static_cast<std::size_t>(nCurrent)];
    return nullptr;
}

// Turns true when Next runs past the last command, not when it hands it out: with two commands,
// cursor 1 is the last and 2 the end.
bool cScript::IsEnd() const { return nCurrent >= static_cast<int>(CommandList.size()); }

std::shared_ptr<cScript> cScript::Clone() const {
    auto copy = std::make_shared<cScript>(Name);
    // Copies the pointers, so both scripts share the command objects; the cursor is not carried
    // over.
    copy->CommandList = CommandList;
    return copy;
}

std::string cScript::ToString() const {
    std::string out = "FuncName : " + Name + "\n";
    for (const auto& command : CommandList) out += command->Str + "\n";
    out += "End\n";
    return out;
}
