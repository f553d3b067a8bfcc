#include "net/GameEvent.h"

#include <boost/json/serialize.hpp>

#include <string>

#include "engine/log/Log.h"
#include "core/JsonRead.h"
#include "net/PacketLog.h"

namespace Velmor {

GameEvent::GameEvent(boost::json::value packet) : _packet(std::move(packet)) {
    // Both codes in one pass over the members (most records carry neither, and a lookup of an
    // absent member reads the whole object).
    const auto [result, reason] = JsonRead::FindAll<2>(Packet(), {"result", "reason"});
    _result = JsonRead::ReadInt(result) == 1 ? PacketResult::SUCCESS : PacketResult::FAILED;
    _reason = static_cast<PacketReason>(JsonRead::ReadInt(reason));
}

void GameEvent::LogPacket() const {
    Engine::Log::Info(PacketLog::LogText(_packet, boost::json::serialize(_packet)));
}

void GameEvent::LogParseFailure(std::string_view failurePrefix, const char* what) noexcept {
    try {
        std::string line(failurePrefix);
        line += what;
        Engine::Log::Error(line);
    } catch (...) {
        // Nothing more can be done when even the log line cannot be built.
    }
}

}  // namespace Velmor
