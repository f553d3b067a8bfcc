/*
 * Decides through one token bucket whether a log line is written, and counts the refused ones.
 */
#include "server/core/LogLimiter.h"

#include "engine/log/Log.h"

#include <string>

namespace VelmorServer {

LogLimiter::LogLimiter(double burst, double perSecond) : m_Bucket(burst, perSecond) {}

bool LogLimiter::Admit(TokenBucket::Clock::time_point now) {
    if (!m_Bucket.Take(now)) {
        ++m_Suppressed;
        return false;
    }
    // After five refusals, the next admitted line is preceded by a note saying 5, and counting
    // restarts.
    if (m_Suppressed > 0) {
        Engine::Log::Warning(std::to_string(m_Suppressed) + " similar lines were not written (too many)");
        m_Suppressed = 0;
    }
    return true;
}

void LogLimiter::Warning(std::string_view line, TokenBucket::Clock::time_point now) {
    if (Admit(now)) Engine::Log::Warning(line);
}

}  // namespace VelmorServer
