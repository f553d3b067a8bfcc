/*
 * Builds answers as JSON objects returned by value, so a caller can add members before
 * serialising. Error goes through Failure, so both share one layout.
 */
#include "server/core/Reply.h"

#include "core/PacketNames.h"
#include "core/PacketResult.h"

namespace VelmorServer::Reply {

using Velmor::PacketResult;

boost::json::object Success(std::string_view cmd) {
    return {{"cmd", cmd}, {"result", Velmor::ToInt(PacketResult::SUCCESS)}};
}

boost::json::object Failure(std::string_view cmd, Velmor::PacketReason reason) {
    return {{"cmd", cmd}, {"result", Velmor::ToInt(PacketResult::FAILED)}, {"reason", Velmor::ToInt(reason)}};
}

boost::json::object Error(Velmor::PacketReason reason) { return Failure(Velmor::PacketNames::Error, reason); }

}  // namespace VelmorServer::Reply
