/*
 * Starts a server as a child process, learns its port from what it prints, and reads its memory
 * and CPU use from /proc. Both constructors go through Spawn, which returns only once the port is
 * known and throws otherwise. The destructor stops the child and removes the temporary folder, if
 * one was made.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <algorithm>
#include <charconv>
#include <string_view>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace VelmorLoad {

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& extra) {
    char pattern[] = "/tmp/velmor-load-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    m_DataDir = pattern;
    // Port 0 lets the system choose a free port, which Spawn then reads from the output. mkdtemp
    // has by now replaced the X's in the pattern with the real name.
    std::vector<std::string> command = {binary, "--bind", "127.0.0.1", "--port", "0", "--data",
                                        (m_DataDir / "data").string()};
    command.insert(command.end(), extra.begin(), extra.end());
    Spawn(command, m_DataDir / "stderr.txt");
}

ServerProcess::ServerProcess(const std::vector<std::string>& command) { Spawn(command, "/dev/null"); }

void ServerProcess::Spawn(const std::vector<std::string>& command, const std::filesystem::path& errors) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A copy, because argv needs writable characters; its pointers lead into these strings.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawnp(&m_Pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        m_Pid = -1;
        throw std::runtime_error("cannot start " + command[0]);
    }
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_Port == 0 && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        // Waits at most 200 ms at a time, so the 20-second limit is checked even when the server
        // prints nothing.
        if (::poll(&p, 1, 200) <= 0) continue;
        char buffer[512];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        const auto at = text.find("listening on ");
        const auto end = at == std::string::npos ? at : text.find('\n', at);
        if (end != std::string::npos) m_Port = static_cast<std::uint16_t>(std::stoi(text.substr(text.rfind(':', end) + 1)));
    }
    ::close(out[0]);   // the server's later lines go nowhere; it ignores SIGPIPE
    if (m_Port == 0) throw std::runtime_error(command[0] + " did not start: " + text);
}

ServerProcess::~ServerProcess() {
    if (m_Pid > 0) {
        ::kill(m_Pid, SIGTERM);
        // Waits for the child to exit before the folder is removed, so the server is no longer
        // writing to it.
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    std::error_code ec;
    if (!m_DataDir.empty()) std::filesystem::remove_all(m_DataDir, ec);
}

long ServerProcess::ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    std::string line;
    // stol skips the blanks after the label and stops before the unit. The result is -1 if the
    // file or the line is missing.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

ServerProcess::CpuTime ServerProcess::CpuSeconds() const {
    const std::string path = "/proc/" + std::to_string(m_Pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return {-1, -1};
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return {-1, -1};
    const std::string_view text(buffer, static_cast<std::size_t>(n));
    // The fields after the command name (which may hold spaces) start after its closing
    // parenthesis: the state is field 3, utime and stime are fields 14 and 15.
    std::size_t at = text.rfind(')') + 2;
    long ticks[2] = {0, 0};
    // Steps from field to field by the single spaces between them; field 14 goes into ticks[0] and
    // field 15 into ticks[1]. At 100 ticks per second, 250 ticks become 2.5 seconds.
    for (int field = 3; field <= 15 && at < text.size(); ++field) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (field >= 14) std::from_chars(text.data() + at, text.data() + end, ticks[field - 14]);
        at = end + 1;
    }
    const double perSecond = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return {static_cast<double>(ticks[0]) / perSecond, static_cast<double>(ticks[1]) / perSecond};
}

}  // namespace VelmorLoad
