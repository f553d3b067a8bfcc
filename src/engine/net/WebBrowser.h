#pragma once
// Opens a web page in the system's browser. Only absolute http:// and https:// addresses with a
// host are opened; anything else (file:, javascript:, a bare path, text with spaces or control
// characters) is refused and logged, so a setting or a server text can never make the client run
// a local file or a command. The browser is started as "xdg-open <url>" with posix_spawnp and an
// argument vector — the address never passes through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class WebBrowser {
public:
    // Starts the program of an argument vector (argv[0] is looked up on PATH); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens `url` when it is a web address; false (logged) when refused or the browser did not start.
    static bool Open(const std::string& url);
    // Whether `url` is an address Open accepts.
    static bool IsWebAddress(std::string_view url);

    // Replaces how the browser is started (tests); an empty launcher restores the system one.
    static void SetLauncher(Launcher launcher);
    // The system launcher: posix_spawnp of argv, the child reaped in the background.
    static bool Spawn(const std::vector<std::string>& argv);

    static constexpr const char* PROGRAM = "xdg-open";
};

}  // namespace Engine
