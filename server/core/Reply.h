#pragma once
// Builders of the server's answers: success, failure with a reason, and "error".
#include "core/PacketReason.h"

#include <boost/json/object.hpp>

#include <string_view>

namespace VelmorServer::Reply {

// {"cmd": cmd, "result": 1}
boost::json::object Success(std::string_view cmd);
// {"cmd": cmd, "result": -1, "reason": reason}
boost::json::object Failure(std::string_view cmd, Velmor::PacketReason reason);
// {"cmd": "error", "result": -1, "reason": reason}
boost::json::object Error(Velmor::PacketReason reason);

}  // namespace VelmorServer::Reply
