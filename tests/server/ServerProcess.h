#pragma once
// velmor-server as a child process of the test: started with its arguments, ready once it prints
// its "listening on" line; killed (SIGKILL) when the object goes if it still runs.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace VelmorServerTest {

class ServerProcess {
public:
    // Starts VELMOR_SERVER_BINARY with `arguments`, its standard error into `errors`; throws when
    // it ends or stays silent for 20 s before listening (the message has what it wrote).
    ServerProcess(const std::string& binary, const std::vector<std::string>& arguments, const std::filesystem::path& errors);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return m_Port; }
    // kill -9, and waits for the process.
    void Kill();

    // Runs the program to its end (at most 20 s): its exit code, and what it wrote to standard error.
    static int Run(const std::string& binary, const std::vector<std::string>& arguments, std::string& errors);

private:
    pid_t m_Pid = -1;
    int m_Out = -1;
    std::thread m_Drain;   // reads what it prints after listening, so that it never blocks on it
    std::uint16_t m_Port = 0;
};

}  // namespace VelmorServerTest
