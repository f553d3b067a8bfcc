#pragma once
// Log lines that a client can cause at will (refused requests, unreadable messages, refused
// connections) go through this: a burst, then a steady rate; lines past it are counted, and the
// count is written once lines flow again, so a flood cannot fill the disk.
#include "server/core/TokenBucket.h"

#include <cstddef>
#include <string_view>

namespace VelmorServer {

class LogLimiter {
public:
    LogLimiter(double burst, double perSecond);

    void Warning(std::string_view line, TokenBucket::Clock::time_point now = TokenBucket::Clock::now());
    // Whether a line may be written now (the count of those left out is written first); a
    // caller that must build its line first asks this before building it.
    bool Admit(TokenBucket::Clock::time_point now = TokenBucket::Clock::now());
    std::size_t Suppressed() const { return m_Suppressed; }

private:
    TokenBucket m_Bucket;
    std::size_t m_Suppressed = 0;
};

}  // namespace VelmorServer
