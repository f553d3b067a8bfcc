#pragma once
// The few requests and connection controls the managers of this layer need from the server
// connection: the login request, entering the lobby, closing the connection and ending the
// application. When there is no connection object the request is dropped (logged), as every
// request is once the connection is gone.
#include <string>

namespace Velmor {

class ServerLink {
public:
    static void SendLogin(const std::string& id);
    static void EnterLobby();
    // Destroys the connection object (its socket is closed).
    static void CloseConnection();
    // Ends the application.
    static void Quit();
};

}  // namespace Velmor
