// velmor-server: the reference game server (TLS WebSocket and bundle files on one port).
#include "server/core/ServerOptions.h"
#include "server/net/ServerApp.h"

#include "engine/log/Log.h"

#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <exception>
#include <iostream>

namespace {
constexpr std::size_t LOG_FILE_BYTES = 16 * 1024 * 1024;
// Counts the rotated files beside the one being written: 4 + 1 files of 16 MiB, so 80 MiB in all.
constexpr std::size_t LOG_FILES_KEPT = 4;
}  // namespace

int main(int argc, char** argv) {
    using namespace VelmorServer;
    const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // Help is tested before the error, so "--help --bogus" prints the usage and exits with 0. In
    // "--bogus --help" the second word is taken as a value, and the exit code is 2.
    if (options.help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "velmor-server: " << options.error << "\n" << ServerOptions::Usage();
        return 2;
    }
    // Writing to a connection the peer has closed would otherwise end the process; now the write
    // fails with an error.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Built before the log file is set, so a failure here goes to stderr without opening that
        // file.
        ServerApp app(options.config);
        // Rotated: at most five files of 16 MiB whatever clients make the server log.
        Engine::Log::SetFile((options.config.dataDir / "server.log").string(), LOG_FILE_BYTES, LOG_FILES_KEPT);
        if (app.MadeCertificate())
            std::cout << "made a self-signed certificate for localhost and 127.0.0.1: " << app.CertificateFile().string()
                      << " (clients trust it with --ca-file)" << std::endl;
        else
            std::cout << "TLS certificate: " << app.CertificateFile().string() << std::endl;
        if (!options.config.freeGems) std::cout << "gem packs are refused (--free-gems off)" << std::endl;
        // Returns the port in use, which differs from the configured one when that is 0.
        const auto port = app.Listen();
        boost::asio::signal_set signals(app.Io(), SIGINT, SIGTERM);
        signals.async_wait([&app](const boost::system::error_code& ec, int) {
            // A cancelled wait also calls this handler, with an error set, and must not stop the
            // server.
            if (!ec) app.Stop();
        });
        std::cout << "listening on " << options.config.bindAddress << ":" << port << std::endl;
        Engine::Log::Info("velmor-server listening on " + options.config.bindAddress + ":" + std::to_string(port));
        app.Run();
        Engine::Log::Info("velmor-server stopped");
        Engine::Log::SetFile("");
    } catch (const std::exception& e) {
        std::cerr << "velmor-server: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
