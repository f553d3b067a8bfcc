#pragma once
// The base of every record built from a server message (or from a text the client builds itself
// and feeds through the same path). It keeps the whole parsed object and reads the two codes of
// every answer: `result` (SUCCESS only when it reads as the whole number 1) and `reason`.
//
// Records are plain values: a listener that must keep one past its call copies it.
#include <boost/json/value.hpp>

#include <exception>
#include <string_view>
#include <utility>

#include "core/PacketReason.h"
#include "core/PacketResult.h"

namespace Velmor {

class GameEvent {
public:
    explicit GameEvent(boost::json::value packet);
    virtual ~GameEvent() = default;

    GameEvent(const GameEvent&) = default;
    GameEvent& operator=(const GameEvent&) = default;
    GameEvent(GameEvent&&) = default;
    GameEvent& operator=(GameEvent&&) = default;

    // The whole received object.
    const boost::json::value& GetRawPacket() const noexcept { return _packet; }
    PacketResult GetResult() const noexcept { return _result; }
    PacketReason GetReason() const noexcept { return _reason; }
    bool IsSuccess() const noexcept { return _result == PacketResult::SUCCESS; }

protected:
    // The record's own members are read inside read(); a failure there is logged as
    // failurePrefix followed by the error's description, and the record keeps what it read.
    template <class Read>
    void ReadMembers(std::string_view failurePrefix, Read&& read) noexcept {
        try {
            read();
        } catch (const std::exception& e) {
            LogParseFailure(failurePrefix, e.what());
        }
    }
    // Writes the whole message to the log (records the auction panel follows closely), the
    // player's own identifier masked as in every logged message.
    void LogPacket() const;
    // The packet itself, for the JsonRead lookups.
    const boost::json::value* Packet() const noexcept { return &_packet; }

    boost::json::value _packet;
    PacketResult _result = PacketResult::FAILED;
    PacketReason _reason = PacketReason::Unknown;

private:
    static void LogParseFailure(std::string_view failurePrefix, const char* what) noexcept;
};

}  // namespace Velmor
