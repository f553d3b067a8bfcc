#pragma once
// A server as a child process on a free loopback port: velmor-server with a temporary data
// folder, or any other program that prints "listening on HOST:PORT" once it accepts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/types.h>

namespace VelmorLoad {

class ServerProcess {
public:
    // velmor-server with `extra` options. Waits (up to 20 s) for its "listening on" line; throws
    // on failure.
    ServerProcess(const std::string& binary, const std::vector<std::string>& extra);
    // Any program, found on PATH.
    explicit ServerProcess(const std::vector<std::string>& command);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return m_Port; }
    // velmor-server's self-signed certificate and key (made on its first start).
    std::filesystem::path CaFile() const { return m_DataDir / "data" / "tls" / "cert.pem"; }
    std::filesystem::path KeyFile() const { return m_DataDir / "data" / "tls" / "key.pem"; }
    // Resident memory of the server in KiB (VmRSS).
    long ResidentKiB() const;
    // CPU time the server has used so far, in seconds: in its own code and libraries (user) and
    // in the kernel on its behalf (system: for loopback TCP that includes delivering what it sends).
    struct CpuTime {
        double user = 0;
        double system = 0;
        double Total() const { return user + system; }
    };
    CpuTime CpuSeconds() const;

private:
    void Spawn(const std::vector<std::string>& command, const std::filesystem::path& errors);

    pid_t m_Pid = -1;
    std::filesystem::path m_DataDir;
    std::uint16_t m_Port = 0;
};

}  // namespace VelmorLoad
