#pragma once
// The client's one connection to the game server. It opens the secure WebSocket, hands at most
// one received text per frame to the server-event bus, sends requests (one JSON object per text
// frame), and gives up when the line fails (to read or to send) or stays silent for
// NO_RESPONSE_RESET_SECOND seconds of game time (times the program's speed-up, see SetSpeedUp): the
// quit notice is shown and this object is
// destroyed. It never reconnects and
// never retries a request.
//
// The request operations write their messages in the request style (cmd first, members in order,
// every scalar as a string) and end in Send. Once the connection has been given up, Instance() yields
// null for the rest of the run: callers check it, and their requests are dropped.
//   if (Server* server = Server::Instance()) server->REQ_TURN_DICE();
//
// Settings (set by the program's command line before Connect): the endpoint address and the CA
// file that the WebSocket client trusts; for tests, the socket factory. The UI layer sets the
// quit handler (the error popup) and the account layer the user-identifier provider.
#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EAction.h"
#include "core/GameReady.h"
#include "core/MonoSingleton.h"
#include "core/UserAction.h"
#include "core/eServerType.h"
#include "engine/net/IWebSocket.h"
#include "engine/routine/Routine.h"

namespace Velmor {

class Server final : public MonoSingleton<Server> {
public:
    static constexpr int NO_RESPONSE_RESET_SECOND = 300;
    static constexpr std::string_view DEFAULT_ENDPOINT = "wss://127.0.0.1:8081/";
    // Title and string-table key of the notice shown when the connection is given up.
    static constexpr std::string_view QUIT_TITLE = "Error";
    static constexpr std::string_view QUIT_TEXT_KEY = "서버와 통신이 원활하지 않아서 게임을 종료합니다";

    using SocketFactory = std::function<std::unique_ptr<Engine::IWebSocket>(const std::string& address)>;

    // What the quit notice needs: the popup's title, the string-table key of its text, and the
    // action of its OK button (quits the application).
    struct QuitNotice {
        std::string title;
        std::string textKey;
        std::function<void()> quit;
    };
    using QuitHandler = std::function<void(const QuitNotice&)>;

    // ---- settings ----
    static void SetEndpoint(std::string address);
    static const std::string& Endpoint();
    // PEM file the WebSocket client trusts (a local server's self-signed certificate); empty
    // uses the system's trust store.
    static void SetCaFile(std::string path);
    static const std::string& CaFile();
    // Makes the socket for Connect; the default makes an Engine::WebSocketClient with CaFile().
    static void SetSocketFactory(SocketFactory factory);
    // Shows the quit notice. Without one the notice is logged and the application quits at once.
    static void SetQuitHandler(QuitHandler handler);
    // The program's game speed (its time scale at start, above 1 for bots and tests): each second
    // of the silence allowance lasts this many seconds of game time (default 1).
    static void SetSpeedUp(float factor);
    // The signed-in user identifier (the account manager's UserID) used by "signup",
    // "enterlobby" and "makeroom"; also what PacketLog masks in every logged message.
    static void SetUserIdProvider(std::function<std::string()> provider);
    // The socket factory, quit handler and user-identifier provider go back to their defaults
    // when the world is reset (TestEngine); the endpoint and the CA file stay.

    // ---- connection ----
    void Connect(eServerType serverType);
    void Send(const boost::json::object& msg);
    Engine::Routine StartNoResponseTimer();
    void ApplicationQuitProc();
    void SingletonOnDestroy() override;

    int NoResponseTime = NO_RESPONSE_RESET_SECOND;
    Engine::IWebSocket* Socket() const { return mSocket.get(); }

    // ---- account and lobby requests ----
    void SendLogin(const std::string& fbID);
    void SignUp(const std::string& nickname, const std::string& charID);
    void EnterLobby();
    void LeaveLobby();
    void CreateRoom(const std::string& title, const std::string& buyin, const std::string& maximumUser,
                    const std::string& map);
    void JoinRoom(const std::string& roomID);
    void ExitRoom();
    // Our own command: takes the held seat of a running game back (true) or gives it up.
    void Rejoin(bool accept);
    void READY_GAME(GameReady state);
    void START_GAME();
    void BuyCoin(const std::string& productId);
    void BuyGem(const std::string& productId);
    void BuyCharacter(const std::string& productId);
    void ChangeMainCharacter(const std::string& charId);
    void ServerLog(const std::string& str);

    // ---- in-game requests ----
    void REQ_ORDER_DICE();
    void REQ_TURN_DICE();
    void NOTI_ACTION_END(EAction ac);
    void REQ_OLYMPIC_TILE(const std::string& tileid, UserAction select);
    void REQ_WORLDTOUR(const std::string& tileID);
    void SelectAuctionLand(const std::string& tileID);
    void REQ_JAIL(int choise);
    // No list (nullopt) sends `buildinglevel` as the string "[]".
    void REQ_BUY_LAND(const std::optional<std::vector<int>>& buildinglevel, const std::string& tileId);
    void NOTI_BUY_LAND_END();
    void REQ_TAKEOVER(const std::string& tileId, UserAction action);
    void REQ_USING_CARD(UserAction ACT);
    void REQ_COLLECT_CARD(UserAction select);
    void ReqAuction(UserAction action);
    void LackOfMoney(UserAction action);

protected:
    // The per-frame poll; replaces the base's per-frame step.
    void Update() override;

private:
    Engine::Routine ConnectRoutine();
    static std::string UserID();

    std::unique_ptr<Engine::IWebSocket> mSocket;
    bool m_bGivenUp = false;  // the quit path has run
};

}  // namespace Velmor
