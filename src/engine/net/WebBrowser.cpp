/*
 * Checks an address and hands it to a launcher as a separate argument. Open validates first, then
 * uses the replacement launcher if one is set and Spawn otherwise. The replacement is shared by
 * all threads and guarded by one mutex.
 */
#include "engine/net/WebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace Engine {
namespace {

std::mutex g_Mutex;
WebBrowser::Launcher g_Launcher;

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebBrowser::IsWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // Printable ASCII only: no spaces, no control characters, nothing a terminal or a
    // command line could read differently.
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    // A host must follow the scheme.
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

void WebBrowser::SetLauncher(Launcher launcher) {
    std::lock_guard lock(g_Mutex);
    g_Launcher = std::move(launcher);
}

bool WebBrowser::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The pointers borrow from argv, which outlives the call, and the list must end with a null
    // pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The result is the error number itself; errno isn't used.
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Warning("WebBrowser: could not start " + argv[0] + " (error " + std::to_string(rc) + ")");
        return false;
    }
    // Reap the child so it does not linger as a zombie; the browser itself outlives it.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool WebBrowser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("WebBrowser: refused to open \"" + url + "\" (only http and https addresses are opened)");
        return false;
    }
    // The launcher is copied under the lock and called outside it, so a slow launcher blocks
    // nobody and may itself call SetLauncher.
    Launcher launcher;
    {
        std::lock_guard lock(g_Mutex);
        launcher = g_Launcher;
    }
    const std::vector<std::string> argv{PROGRAM, url};
    const bool started = launcher ? launcher(argv) : Spawn(argv);
    Log::Info(std::string("WebBrowser: ") + (started ? "opened " : "could not open ") + url);
    return started;
}

}  // namespace Engine
