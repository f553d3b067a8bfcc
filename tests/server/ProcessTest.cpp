// velmor-server as a program: the command line, the "listening on" line, the files it makes in
// a fresh data folder and their modes, and a clean stop on SIGTERM.
#include "server/TestServer.h"

#include <boost/regex.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

// Runs the built server binary as a child process and watches it from outside, through its output,
// its files and its exit status. Standard output comes back through a pipe, from which the test
// learns the port before it connects a client. While that first server still holds the data
// folder, a second one is started on it and must give up. The signal comes last, because the
// earlier checks need the first server alive. POSIX expects the program to declare environ itself;
// both children are given it.
extern char** environ;

namespace VelmorServerTest {
namespace {

unsigned Mode(const std::filesystem::path& file) {
    // A file that can't be examined gives 0, which fails the comparison with 0600 or 0700. The
    // mask drops the file type bits that st_mode also carries.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST(ServerProgram, StartsInAFreshFolderAndStopsOnSigterm) {
    const auto dir = MakeTempDir("velmor-program");
    const auto data = dir / "data";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child: its standard output becomes the pipe's write end, and its
    // copy of the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {VELMOR_SERVER_BINARY, "--port", "0", "--data", data.string(), "--free-gems", "off"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change or go away before the spawn.
    // The list must end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, not -1 with errno set, so 0 is the one good
    // result.
    ASSERT_EQ(posix_spawn(&pid, VELMOR_SERVER_BINARY, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    std::string text;
    // Boost.Regex: libstdc++'s std::regex trips g++ 12's uninitialised-use warning at -O1.
    boost::smatch match;
    // The newline is part of the pattern, so a port cut in two by a read, such as "80" and then
    // "81", is not taken for the whole.
    const boost::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)\n");
    // At most 100 waits of 100 ms, about 10 seconds in a quiet case. The text is gathered across
    // reads, since a pipe keeps no line borders.
    for (int i = 0; i < 100 && !boost::regex_search(text, match, listening); ++i) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // A read of 0 means the child has closed its output. That can be seen because the parent
        // closed its own copy of the write end above.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_TRUE(boost::regex_search(text, match, listening)) << text;
    const auto port = static_cast<std::uint16_t>(std::stoi(match[1].str()));
    EXPECT_NE(text.find("made a self-signed certificate"), std::string::npos) << text;
    EXPECT_NE(text.find((data / "tls" / "cert.pem").string()), std::string::npos) << text;

    {
        // The client is given the certificate the server has just made in its data folder, and is
        // gone again before the signal is sent.
        WsTestClient client(port, data / "tls" / "cert.pem");
        EXPECT_EQ(client.Expect("connected").size(), 1u);
    }
    EXPECT_EQ(Mode(data / "server.key"), 0600u);
    EXPECT_EQ(Mode(data / "tls" / "key.pem"), 0600u);
    EXPECT_EQ(Mode(data / "accounts.db"), 0600u);
    EXPECT_EQ(Mode(data), 0700u);

    // A second server on the same folder is refused, and says why.
    {
        posix_spawn_file_actions_t second;
        posix_spawn_file_actions_init(&second);
        posix_spawn_file_actions_addopen(&second, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&second, 2, (dir / "second.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Port 0 again, so a port clash can't be what stops the second server; the shared data
        // folder is what is left.
        std::vector<std::string> args2 = {VELMOR_SERVER_BINARY, "--port", "0", "--data", data.string()};
        std::vector<char*> argv2;
        for (auto& a : args2) argv2.push_back(a.data());
        argv2.push_back(nullptr);
        pid_t other = -1;
        ASSERT_EQ(posix_spawn(&other, VELMOR_SERVER_BINARY, &second, nullptr, argv2.data(), environ), 0);
        posix_spawn_file_actions_destroy(&second);
        int otherStatus = 0;
        // Waits without a limit, as the second server is expected to end by itself.
        ASSERT_EQ(::waitpid(other, &otherStatus, 0), other);
        EXPECT_TRUE(WIFEXITED(otherStatus) && WEXITSTATUS(otherStatus) == 1) << otherStatus;
        std::ifstream said(dir / "second.txt");
        // The extra parentheses keep this from being read as the declaration of a function.
        const std::string message((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>());
        EXPECT_NE(message.find("is in use by another velmor-server"), std::string::npos) << message;
    }

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A process killed by the signal fails WIFEXITED; the server has to catch SIGTERM and return
    // 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ::close(out[0]);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
