// The reference server's request handling as a function of request texts and state: each input is
// a few lines, each line one text message from one of two connections (the first byte of the line
// picks it), through the dispatcher, sign-in, the store, the lobby and rooms — no network code.
// Accounts live in an in-memory database that persists across inputs, as a running server's do.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzQuiet.h"
#include "server/account/AccountStore.h"
#include "server/core/IClientLink.h"
#include "server/core/ServerConfig.h"
#include "server/dispatch/ServerCore.h"
#include "server/store/StoreCatalog.h"

namespace {

using namespace VelmorServer;

// A connection's way back: what the server sends is counted, never kept for long.
class Link final : public IClientLink {
public:
    void SendShared(SharedText text) override {
        if (closed) __builtin_trap();   // nothing is sent on a link the server has closed
        bytes += text ? text->size() : 0;
    }
    void Close() override { closed = true; }
    void Abort() override { closed = true; }
    std::size_t bytes = 0;
    bool closed = false;
};

struct World {
    World() {
        VelmorFuzz::QuietLog();
        const auto dir = std::filesystem::temp_directory_path() / "velmor-fuzz-server";
        std::filesystem::create_directories(dir);
        accounts = std::make_unique<AccountStore>(":memory:", ServerKey::LoadOrCreate(dir / "server.key"));
        config.signInPerConnectionBurst = 1e12;
        config.signInPerAddressBurst = 1e12;
        core = std::make_unique<ServerCore>(config, *accounts, catalog);
    }
    ServerConfig config;
    StoreCatalog catalog = StoreCatalog::BuiltIn();
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<ServerCore> core;
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& world = TheWorld();
    std::shared_ptr<Link> links[2] = {std::make_shared<Link>(), std::make_shared<Link>()};
    std::shared_ptr<Connection> connections[2] = {world.core->Open(links[0], "127.0.0.1"),
                                                  world.core->Open(links[1], "127.0.0.2")};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const int who = !line.empty() && line.front() == '2' ? 1 : 0;
        if (!line.empty() && (line.front() == '1' || line.front() == '2')) line.remove_prefix(1);
        if (!links[who]->closed) world.core->Receive(*connections[who], line);
    }
    for (auto& connection : connections) world.core->Closed(*connection);
    if (world.core->ConnectionCount() != 0) __builtin_trap();   // every connection is let go
    return 0;
}
