#pragma once
// One function of a cell script: a name and the commands of its body, stepped through one at a
// time with Next. Commands are shared between a function and its clones.
#include <boost/json.hpp>

#include <memory>
#include <string>
#include <vector>

class cScript {
public:
    // One command line: its first word is the name, the later words its parameters; the word
    // "BLOCK" after the name marks the command as blocking instead of becoming a parameter.
    class cCommand {
    public:
        enum class eCategory { BLOCK = 0, NONBLOCK = 1 };

        explicit cCommand(std::string line);

        boost::json::object ParamToJSON() const;
        const std::string& ToString() const { return Str; }

        std::string Str;
        std::string Name;
        boost::json::array ParamList;
        eCategory Category = eCategory::NONBLOCK;
    };

    explicit cScript(std::string name);

    const std::string& GetName() const { return Name; }
    void AddCommand(const std::string& line);
    // Advances to the next command; none once past the last one (the index keeps advancing).
    std::shared_ptr<cCommand> Next();
    bool IsEnd() const;
    std::shared_ptr<cScript> Clone() const;
    std::string ToString() const;

    int nCurrent = -1;
    std::string Name;
    std::vector<std::shared_ptr<cCommand>> CommandList;
};
