#pragma once
// Answer to "login": the account object, sent as a JSON text in `user` (read whatever the result).
// Read through Protocol::LoginAnswer.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class Login : public GameEvent {
public:
    explicit Login(boost::json::value packet);

    // The account object's JSON text, as received (empty when missing).
    const std::string& UserData() const noexcept { return _UserData; }
    const boost::json::value& GetRawData() const noexcept { return GetRawPacket(); }

private:
    std::string _UserData;
};

}  // namespace Velmor
