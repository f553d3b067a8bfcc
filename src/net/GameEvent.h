#pragma once
// The base of every record built from a server message (or from a text the client builds itself
// and feeds through the same path). It keeps the whole parsed object and reads the two codes of
// every answer: `result` (SUCCESS only when it reads as the whole number 1) and `reason`. The codes
// are read when asked: most records (the in-game broadcasts) carry neither, and nobody asks.
//
// Records are plain values: a listener that must keep one past its call copies it.
#include <boost/json/value.hpp>

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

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
    PacketResult GetResult() const noexcept;
    PacketReason GetReason() const noexcept;
    bool IsSuccess() const noexcept { return GetResult() == PacketResult::SUCCESS; }

    // True for the records whose whole message goes to the log as received (the auction clock,
    // which the auction panel follows closely): the bus writes that line (LogPacket) before it
    // raises the record, so building a record writes nothing.
    virtual bool LogsWholeMessage() const noexcept { return false; }
    // Writes the whole message to the log, the player's own identifier masked as in every logged
    // message.
    void LogPacket() const;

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
    // The packet itself, for the JsonRead lookups.
    const boost::json::value* Packet() const noexcept { return &_packet; }

    boost::json::value _packet;

private:
    static void LogParseFailure(std::string_view failurePrefix, const char* what) noexcept;
};

}  // namespace Velmor
