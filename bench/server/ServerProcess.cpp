#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace VelmorLoad {

ServerProcess::ServerProcess(const std::string& binary) {
    char pattern[] = "/tmp/velmor-load-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    m_DataDir = pattern;

    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, (m_DataDir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string data = (m_DataDir / "data").string();
    std::vector<std::string> args = {binary, "--bind", "127.0.0.1", "--port", "0", "--data", data, "--signin-rate", "100000"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&m_Pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + binary);
    }
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_Port == 0 && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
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
    if (m_Port == 0) throw std::runtime_error("velmor-server did not start: " + text);
}

ServerProcess::~ServerProcess() {
    if (m_Pid > 0) {
        ::kill(m_Pid, SIGTERM);
        int status = 0;
        ::waitpid(m_Pid, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(m_DataDir, ec);
}

long ServerProcess::ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace VelmorLoad
