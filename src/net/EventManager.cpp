#include "net/EventManager.h"

#include <boost/json/parse.hpp>

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "net/EventFactory.h"
#include "net/PacketLog.h"

namespace Velmor {

void EventManager::Parse(std::string_view recvString) {
    boost::system::error_code ec;
    boost::json::value packet = boost::json::parse(recvString, ec);
    if (ec) {
        Engine::Log::Info("Receive: " + PacketLog::LogText(recvString));
        Engine::Log::Error("Received text is not valid JSON : " + ec.message());
        return;
    }
    // The masked text is made only for a log that writes it (a whole message, on every receive).
    std::string shown;
    if (Engine::Log::Writes(Engine::LogLevel::Info)) {
        shown = PacketLog::LogText(packet, recvString);
        Engine::Log::Info("Receive: " + shown);
    }
    try {
        const std::unique_ptr<GameEvent> record = EventFactory::Build(std::move(packet));
        if (!record) {
            Engine::Log::Warning("not defined event Listener");
            // Rare: the text is made again from the received one (the parsed value went to the factory).
            Engine::Log::Warning(shown.empty() ? PacketLog::LogText(boost::json::parse(recvString), recvString) : shown);
            return;
        }
        if (record->LogsWholeMessage() && Engine::Log::Writes(Engine::LogLevel::Info)) record->LogPacket();
        Raise(*record);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Event listener failed : ") + error.what());
    }
}

}  // namespace Velmor
