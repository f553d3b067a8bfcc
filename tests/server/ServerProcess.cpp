/*
 * Runs server binaries as child processes for the tests, with standard error appended to a file
 * and standard output sent where the caller chooses. The constructor starts a long-running server
 * and returns once its output has named the port it listens on; from then on a thread reads and
 * discards that output until the pipe ends. Run instead waits for a program to finish and hands
 * back its exit code and error text.
 */
#include "server/ServerProcess.h"

#include <boost/regex.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace VelmorServerTest {

namespace {

// The copy made by dup2 onto descriptor 1 does not carry close-on-exec, so the child keeps its
// output even when `out` itself is marked to close.
pid_t Spawn(const std::string& binary, const std::vector<std::string>& arguments, int out, const std::filesystem::path& errors) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), binary);
    // argv points into the strings of `args`, which must not change or go away before posix_spawn
    // returns; the list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + binary);
    return pid;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& arguments,
                             const std::filesystem::path& errors) {
    int out[2];
    // Close-on-exec keeps the write end out of other children; together with closing the parent's
    // copy after the spawn, it lets reads see the end of the pipe when the server dies.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    m_Pid = Spawn(binary, arguments, out[1], errors);
    ::close(out[1]);
    m_Out = out[0];
    std::string text;
    boost::smatch match;
    // The newline is part of the match because a read may stop inside the number: "…:80" followed
    // by "80\n" must give 8080, not 80.
    const boost::regex listening("listening on [0-9.]+:([0-9]+)\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!boost::regex_search(text, match, listening)) {
        if (std::chrono::steady_clock::now() > deadline) {
            Kill();
            throw std::runtime_error("velmor-server did not listen: " + text + ReadAll(errors));
        }
        pollfd p{m_Out, POLLIN, 0};
        // Waiting at most 100 ms at a time brings a silent server back to the deadline check.
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(m_Out, buffer, sizeof buffer);
        if (n <= 0) {
            Kill();
            throw std::runtime_error("velmor-server ended before listening: " + text + ReadAll(errors));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    m_Port = static_cast<std::uint16_t>(std::stoi(match[1].str()));
    // Without a reader the pipe would fill up and block the server in its next write.
    m_Drain = std::thread([fd = m_Out] {
        char buffer[4096];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

ServerProcess::~ServerProcess() {
    Kill();
    if (m_Drain.joinable()) m_Drain.join();   // the pipe ends with the process
    if (m_Out >= 0) ::close(m_Out);
}

void ServerProcess::Kill() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGKILL);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    // Makes a second call do nothing, so a reaped pid, which the system may reuse, is not
    // signalled.
    m_Pid = -1;
}

int ServerProcess::Run(const std::string& binary, const std::vector<std::string>& arguments, std::string& errors) {
    char pattern[] = "/tmp/velmor-run-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0) throw std::runtime_error("mkstemp");
    ::close(fd);
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn(binary, arguments, devnull, pattern);
    ::close(devnull);
    // A program that does not end within 20 s is ended (SIGKILL, so 137).
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    errors = ReadAll(pattern);
    std::filesystem::remove(pattern);
    // A normal exit with 3 gives 3; death by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace VelmorServerTest
