/*
 * Decodes the answer codes from the kept packet on each call, caching nothing, so they follow
 * whatever _packet holds then.
 */
#include "net/GameEvent.h"

#include <boost/json/serialize.hpp>

#include <string>

#include "engine/log/Log.h"
#include "net/PacketLog.h"
#include "protocol/LobbyEvents.h"

namespace Velmor {

GameEvent::GameEvent(boost::json::value packet) : _packet(std::move(packet)) {}

// Any code other than SUCCESS collapses to FAILED, leaving callers two outcomes.
PacketResult GameEvent::GetResult() const noexcept {
    return Protocol::Read<Protocol::Answer>(_packet).result == PacketResult::SUCCESS ? PacketResult::SUCCESS
                                                                                    : PacketResult::FAILED;
}

PacketReason GameEvent::GetReason() const noexcept {
    return Protocol::Read<Protocol::Answer>(_packet).reason.value_or(PacketReason{});
}

void GameEvent::LogPacket() const {
    Engine::Log::Info(PacketLog::LogText(_packet, boost::json::serialize(_packet)));
}

// Runs inside the handler of the noexcept ReadMembers, where an escaping exception would end the
// program; building the line can itself throw.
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
