#pragma once
// The fixture of the runs against the scriptable TLS test server: a headless client is pointed at
// the server once its script is built (`Serve`), with the patience a loaded machine needs.
#include "EndToEndRun.h"
#include "support/TestWebSocketServer.h"

namespace VelmorTest::E2e {

class ScriptedServerRun : public EndToEndRun {
protected:
    // The first request comes once the client has loaded its scenes (and a script has typed, or
    // the bot has paused between its actions); under a parallel ctest that can take a while.
    static TestWebSocketServer::Options Patient() {
        TestWebSocketServer::Options options;
        options.expectTimeout = std::chrono::seconds(20);
        return options;
    }

    // Starts the server once its script is built; the client's address is known from then on.
    void Serve() {
        server.Start();
        address = server.Address();
        ca = server.CaFile();
    }

    TestWebSocketServer server{Patient()};
};

}  // namespace VelmorTest::E2e
