#pragma once
// A UI automation script: one command a line, '#' starts a comment, blank lines are skipped.
//   wait PATH [SECONDS]     until the object exists and is active (default 30 s)
//   click PATH              press a button (or a toggle); what listens to presses and releases
//                           (the roll button) is pressed and released first
//   type PATH TEXT          set a text input's value (TEXT is the rest of the line)
//   toggle PATH on|off      set a toggle
//   expect PATH TEXT        a label's text equals TEXT
//   tap-tile TILEID         tap a board tile
//   sleep SECONDS
//   screenshot FILE.png
//   dump [FILE]             the UI tree (standard output without FILE)
//   quit [CODE]
// Paths start at the UI root and go through panel instance names ("LoginBTN/Btn_Guest").
#include <string>
#include <vector>

namespace Velmor::App {

enum class UiCommandKind { Wait, Click, Type, Toggle, Expect, TapTile, Sleep, Screenshot, Dump, Quit };

struct UiCommand {
    UiCommandKind kind = UiCommandKind::Sleep;
    int line = 0;          // 1-based line in the script
    std::string path;      // widget path, tile id or file
    std::string text;      // type / expect
    double seconds = 0.0;  // wait / sleep
    bool on = false;       // toggle
    int code = 0;          // quit

    std::string Describe() const;   // "line 3: click LoginBTN/Btn_Guest"
};

struct UiScriptParse {
    std::vector<UiCommand> commands;
    std::vector<std::string> errors;   // "line N: ..." for each bad line

    bool ok() const { return errors.empty(); }
};

class UiScript {
public:
    static constexpr double DEFAULT_WAIT_SECONDS = 30.0;
    static constexpr double MAX_SECONDS = 3600.0;

    static UiScriptParse Parse(const std::string& text);
    static const char* KindName(UiCommandKind kind);
};

}  // namespace Velmor::App
