/*
 * Turns one received text into a typed record and raises it to the listeners. The text is parsed,
 * logged in masked form and handed to the factory, and a failure on the way is logged and ends the
 * handling of that text.
 */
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
    // Made before the packet is moved into the factory, because the packet must not be read after
    // that; the undefined-command warning uses it again.
    const std::string shown = PacketLog::LogText(packet, recvString);
    Engine::Log::Info("Receive: " + shown);
    try {
        const std::unique_ptr<GameEvent> record = EventFactory::Build(std::move(packet));
        if (!record) {
            Engine::Log::Warning("not defined event Listener");
            Engine::Log::Warning(shown);
            return;
        }
        if (record->LogsWholeMessage()) record->LogPacket();
        Raise(*record);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Event listener failed : ") + error.what());
    }
}

}  // namespace Velmor
