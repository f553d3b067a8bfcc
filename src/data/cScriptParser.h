#pragma once
// Parses a cell script text into its functions at construction:
//   function <name> ... end
// Each line of a body that is followed by a line break is one command; text outside functions
// is ignored.
#include "data/cScript.h"

#include <memory>
#include <string>
#include <vector>

class cScriptParser {
public:
    explicit cScriptParser(const std::string& text);

    // The functions in text order (the same function objects the parser holds).
    std::vector<std::shared_ptr<cScript>> List() const { return mList; }
    void List(const std::vector<std::shared_ptr<cScript>>& list) { mList = list; }
    void Dispose();

private:
    std::vector<std::shared_ptr<cScript>> mList;
};
