#pragma once
// The command line of velmor-server.
#include "server/core/ServerConfig.h"

#include <string>
#include <vector>

namespace VelmorServer {

struct ServerOptions {
    ServerConfig config;
    bool help = false;
    std::string error;   // empty when the command line was understood

    static ServerOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace VelmorServer
