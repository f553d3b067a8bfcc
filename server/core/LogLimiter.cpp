#include "server/core/LogLimiter.h"

#include "engine/log/Log.h"

#include <string>

namespace VelmorServer {

LogLimiter::LogLimiter(double burst, double perSecond) : m_Bucket(burst, perSecond) {}

void LogLimiter::Warning(std::string_view line, TokenBucket::Clock::time_point now) {
    if (!m_Bucket.Take(now)) {
        ++m_Suppressed;
        return;
    }
    if (m_Suppressed > 0) {
        Engine::Log::Warning(std::to_string(m_Suppressed) + " similar lines were not written (too many)");
        m_Suppressed = 0;
    }
    Engine::Log::Warning(line);
}

}  // namespace VelmorServer
