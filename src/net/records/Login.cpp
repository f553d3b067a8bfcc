/*
 * Takes user as plain text, leaving the JSON inside it unparsed.
 */
#include "net/records/Login.h"

#include "core/JsonRead.h"

namespace Velmor {

Login::Login(boost::json::value packet) : GameEvent(std::move(packet)) {
    _UserData = JsonRead::ReadString(JsonRead::Find(Packet(), "user"));
}

}  // namespace Velmor
