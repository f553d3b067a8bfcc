#pragma once
// velmor-server as a child process on a free loopback port with a temporary data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace VelmorLoad {

class ServerProcess {
public:
    // Starts the binary and waits (up to 20 s) for its "listening on" line. Throws on failure.
    explicit ServerProcess(const std::string& binary);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t Port() const { return m_Port; }
    std::filesystem::path CaFile() const { return m_DataDir / "data" / "tls" / "cert.pem"; }
    // Resident memory of the server in KiB (VmRSS).
    long ResidentKiB() const;

private:
    pid_t m_Pid = -1;
    std::filesystem::path m_DataDir;
    std::uint16_t m_Port = 0;
};

}  // namespace VelmorLoad
