#pragma once
// The server's refusals, written from the answer's struct: the answer of its request with the
// failure and its reason, or "error".
#include "core/PacketReason.h"
#include "core/PacketResult.h"
#include "protocol/LobbyEvents.h"
#include "protocol/Wire.h"

#include <boost/json/object.hpp>

namespace VelmorServer::Reply {

// {"cmd": T's command, "result": -1, "reason": reason}
template <class T>
boost::json::object Failure(Velmor::PacketReason reason) {
    T answer{};
    answer.result = Velmor::PacketResult::FAILED;
    answer.reason = reason;
    return Velmor::Protocol::Write(answer);
}

// {"cmd": "error", "result": -1, "reason": reason}
inline boost::json::object Error(Velmor::PacketReason reason) { return Failure<Velmor::Protocol::ErrorEvent>(reason); }

}  // namespace VelmorServer::Reply
