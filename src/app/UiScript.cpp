/*
 * Turns script text into a list of UiCommand values and describes a command as text. Parse goes
 * line by line: it cuts the comment, splits off the first word, finds its kind in KINDS and lets
 * ReadArguments check the rest. A bad line adds an error and is left out of the commands while
 * parsing goes on, so one pass reports the faults of the whole script. Nothing is run here.
 */
#include "app/UiScript.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace Velmor::App {
namespace {

// Dropping '\r' as well lets a script with Windows line ends read the same.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` is what follows it, trimmed.
std::string_view NextWord(std::string_view s, std::string_view& rest) {
    s = Trim(s);
    std::size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    // What follows is not split further: "Label two words" gives "Label" and "two words".
    rest = Trim(s.substr(end));
    return s.substr(0, end);
}

// The whole text must be a number: "2s" fails because ptr stops before the "s". from_chars also
// reads "inf" and "nan", which isfinite rejects. On failure out may already be changed, so the
// caller must drop the command.
bool ParseSeconds(std::string_view s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= UiScript::MAX_SECONDS;
}

// "256" and "-1" are read as numbers and then refused by the range; "3x" is refused because ptr is
// not at the end.
bool ParseCode(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0 && out <= 255;
}

struct KindEntry {
    const char* name;
    UiCommandKind kind;
};

// Serves both directions: Parse looks up a word by its name, KindName a kind by its value. A new
// kind needs an entry here and a case in ReadArguments.
constexpr KindEntry KINDS[] = {
    {"wait", UiCommandKind::Wait},         {"click", UiCommandKind::Click},
    {"type", UiCommandKind::Type},         {"toggle", UiCommandKind::Toggle},
    {"expect", UiCommandKind::Expect},     {"tap-tile", UiCommandKind::TapTile},
    {"sleep", UiCommandKind::Sleep},       {"screenshot", UiCommandKind::Screenshot},
    {"dump", UiCommandKind::Dump},         {"quit", UiCommandKind::Quit},
};

// Reads one command's arguments; returns an error text or "".
std::string ReadArguments(UiCommand& c, std::string_view args) {
    std::string_view rest;
    switch (c.kind) {
    case UiCommandKind::Wait: {
        const std::string_view path = NextWord(args, rest);
        if (path.empty()) return "wait needs a PATH";
        c.path = path;
        // Set first, so a wait without a number keeps this value and a given number overwrites it.
        c.seconds = UiScript::DEFAULT_WAIT_SECONDS;
        if (!rest.empty() && !ParseSeconds(rest, c.seconds)) return "wait: '" + std::string(rest) + "' is not a number of seconds";
        return {};
    }
    case UiCommandKind::Click:
    case UiCommandKind::TapTile: {
        const std::string_view path = NextWord(args, rest);
        if (path.empty()) return std::string(UiScript::KindName(c.kind)) + " needs " + (c.kind == UiCommandKind::Click ? "a PATH" : "a TILEID");
        // A path here cannot hold spaces: "click Panel A" is refused for the extra "A".
        if (!rest.empty()) return std::string(UiScript::KindName(c.kind)) + ": unexpected '" + std::string(rest) + "'";
        c.path = path;
        return {};
    }
    case UiCommandKind::Type:
    case UiCommandKind::Expect: {
        const std::string_view path = NextWord(args, rest);
        if (path.empty()) return std::string(UiScript::KindName(c.kind)) + " needs a PATH";
        c.path = path;
        c.text = rest;   // may be empty: type clears the input, expect wants an empty label
        return {};
    }
    case UiCommandKind::Toggle: {
        const std::string_view path = NextWord(args, rest);
        if (path.empty()) return "toggle needs a PATH";
        c.path = path;
        if (rest == "on") c.on = true;
        else if (rest == "off") c.on = false;
        else return "toggle: expected on or off, found '" + std::string(rest) + "'";
        return {};
    }
    case UiCommandKind::Sleep:
        if (!ParseSeconds(Trim(args), c.seconds)) return "sleep: '" + std::string(Trim(args)) + "' is not a number of seconds";
        return {};
    case UiCommandKind::Screenshot: {
        const std::string_view file = Trim(args);
        // Five characters is the shortest name with something before the ending: "a.png" passes,
        // ".png" does not. The match is case-sensitive.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return "screenshot needs a FILE.png";
        c.path = file;
        return {};
    }
    case UiCommandKind::Dump:
        // May be empty: dump is accepted without a path.
        c.path = Trim(args);
        return {};
    case UiCommandKind::Quit:
        // Without an argument c.code keeps the value the command was created with.
        if (!Trim(args).empty() && !ParseCode(Trim(args), c.code)) return "quit: '" + std::string(Trim(args)) + "' is not an exit code (0-255)";
        return {};
    }
    // Reached only by a kind that has no case above.
    return "unknown command";
}

}  // namespace

const char* UiScript::KindName(UiCommandKind kind) {
    for (const auto& k : KINDS)
        if (k.kind == kind) return k.name;
    return "?";
}

std::string UiCommand::Describe() const {
    std::ostringstream out;
    out << "line " << line << ": " << UiScript::KindName(kind);
    switch (kind) {
    case UiCommandKind::Wait: out << ' ' << path << ' ' << seconds; break;
    // A typed text may be the guest code that signs the player in: its echo never shows it.
    case UiCommandKind::Type: out << ' ' << path << " (" << text.size() << " characters)"; break;
    case UiCommandKind::Expect: out << ' ' << path << ' ' << text; break;
    case UiCommandKind::Toggle: out << ' ' << path << (on ? " on" : " off"); break;
    case UiCommandKind::Sleep: out << ' ' << seconds; break;
    case UiCommandKind::Quit: out << ' ' << code; break;
    default:
        // Serves click, tap-tile, screenshot and dump; of these only a parsed dump can have an
        // empty path.
        if (!path.empty()) out << ' ' << path;
        break;
    }
    return out.str();
}

UiScriptParse UiScript::Parse(const std::string& text) {
    UiScriptParse result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match the script as
        // written.
        ++lineNo;
        std::string_view line = raw;
        // A '#' starts a comment only at the start of a line or after whitespace, so texts and
        // paths may hold one ("expect Label #1").
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line = line.substr(0, i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty()) continue;
        std::string_view args;
        const std::string_view word = NextWord(line, args);
        UiCommand command;
        command.line = lineNo;
        bool known = false;
        for (const auto& k : KINDS) {
            if (word == k.name) {
                command.kind = k.kind;
                known = true;
                break;
            }
        }
        if (!known) {
            result.errors.push_back("line " + std::to_string(lineNo) + ": unknown command '" + std::string(word) + "'");
            continue;
        }
        // An empty text means success; otherwise the half-filled command is dropped here.
        if (std::string problem = ReadArguments(command, args); !problem.empty()) {
            result.errors.push_back("line " + std::to_string(lineNo) + ": " + problem);
            continue;
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace Velmor::App
