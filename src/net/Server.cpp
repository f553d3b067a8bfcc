#include "net/Server.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "core/AsciiText.h"
#include "core/EnumName.h"
#include "core/PacketNames.h"
#include "engine/log/Log.h"
#include "engine/net/WebSocketClient.h"
#include "engine/routine/PollUntil.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Object.h"
#include "engine/time/Loop.h"
#include "engine/time/ResetRegistry.h"
#include "net/EventManager.h"
#include "net/PacketLog.h"
#include "protocol/GameRequests.h"
#include "protocol/LobbyRequests.h"
#include "protocol/RejoinMessages.h"

namespace Velmor {

namespace {

// Kept outside the Server object so that the static setters work before one exists.
struct Settings {
    std::string endpoint{Server::DEFAULT_ENDPOINT};
    std::string caFile;
    Server::SocketFactory socketFactory;
    Server::QuitHandler quitHandler;
    std::function<std::string()> userIdProvider;
    float speedUp = 1.0f;
};

Settings& TheSettings() {
    static Settings settings;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        Engine::ResetRegistry::Add([] {
            settings.socketFactory = nullptr;
            settings.quitHandler = nullptr;
            settings.userIdProvider = nullptr;
            settings.speedUp = 1.0f;
        });
    }
    return settings;
}

}  // namespace

void Server::SetEndpoint(std::string address) { TheSettings().endpoint = std::move(address); }
const std::string& Server::Endpoint() { return TheSettings().endpoint; }
void Server::SetCaFile(std::string path) { TheSettings().caFile = std::move(path); }
const std::string& Server::CaFile() { return TheSettings().caFile; }
void Server::SetSocketFactory(SocketFactory factory) { TheSettings().socketFactory = std::move(factory); }
void Server::SetQuitHandler(QuitHandler handler) { TheSettings().quitHandler = std::move(handler); }
// Zero, negative and NaN factors fall back to 1, because the value becomes the length of each wait
// in StartNoResponseTimer.
void Server::SetSpeedUp(float factor) { TheSettings().speedUp = factor > 0.0f ? factor : 1.0f; }
// PacketLog gets its copy first and the settings take the original last, since the provider must
// not be used once it has been moved from.
void Server::SetUserIdProvider(std::function<std::string()> provider) {
    // The identifier that names the player is the one the log must never show.
    PacketLog::SetOwnIdProvider(provider);
    TheSettings().userIdProvider = std::move(provider);
}

// Without a provider the identifier is empty, and the requests that name the player carry an empty
// id.
std::string Server::UserID() {
    const auto& provider = TheSettings().userIdProvider;
    return provider ? provider() : std::string();
}

// ---- connection ----

void Server::Connect(eServerType serverType) {
    (void)serverType;  // one configured endpoint, whatever the development setting says
    // The socket pointer stays set after a close, so a second call is refused even then. This also
    // keeps a second countdown from starting beside the first.
    if (mSocket) {
        Engine::Log::Warning("Server.Connect: already connected");
        return;
    }
    const Settings& settings = TheSettings();
    Engine::Log::Info("Connect " + settings.endpoint);
    // A custom factory receives only the address; the CA file reaches only the default client.
    if (settings.socketFactory) {
        mSocket = settings.socketFactory(settings.endpoint);
    } else {
        Engine::WebSocketOptions options;
        options.caFile = settings.caFile;
        mSocket = std::make_unique<Engine::WebSocketClient>(settings.endpoint, options);
    }
    StartCoroutine(ConnectRoutine());
    StartCoroutine(StartNoResponseTimer());
}

Engine::Routine Server::ConnectRoutine() {
    mSocket->Connect();
    co_await Engine::PollUntil([this] { return !mSocket || mSocket->State() != Engine::WebSocketState::Connecting; });
}

void Server::Update() {
    if (!mSocket) return;
    std::optional<std::string> text = mSocket->Poll();
    // An empty text is treated like no text: it neither refills the countdown nor reaches the bus.
    if (!text || text->empty()) {
        // Looked at only when nothing was received, so what arrived before a failure goes first.
        std::string error = mSocket->LastError();
        if (error.empty()) return;
        Engine::Log::Error(error);
        ApplicationQuitProc();
        return;
    }
    // Refilled before parsing, so even a text that Parse rejects counts as a sign of life.
    NoResponseTime = NO_RESPONSE_RESET_SECOND;
    EventManager::Instance().Parse(*text);
}

// Counts NoResponseTime down by one per wait and gives up at the check that finds it used up. With
// a speed-up of 4, the 300 steps take 1200 seconds of game time, which is 300 real seconds at time
// scale 4. A refill during a wait still loses one step when that wait ends.
Engine::Routine Server::StartNoResponseTimer() {
    for (;;) {
        if (NoResponseTime <= 0) {
            // The destroy hook only closes the socket, so it serves here to close the line before
            // the notice is shown.
            SingletonOnDestroy();
            ApplicationQuitProc();
            co_return;
        }
        // One allowance second is stretched by the program's speed-up, so a sped-up game still
        // allows as much real silence; a frozen game time still stops the count.
        co_await Engine::WaitForSeconds(TheSettings().speedUp);
        --NoResponseTime;
    }
}

void Server::Send(const boost::json::object& msg) {
    // Requests refill the allowance as well, so the countdown expires only when nothing has been
    // sent or received for its whole length.
    NoResponseTime = NO_RESPONSE_RESET_SECOND;
    const std::string text = boost::json::serialize(msg);
    // Only the log line is masked; the socket gets the unmasked text.
    Engine::Log::Info("send: " + PacketLog::LogText(boost::json::value(msg), text));
    std::string error;
    if (!mSocket) error = "not connected";
    else if (mSocket->Send(text, error)) return;
    Engine::Log::Error("Server.Send: " + error);
    // A line that cannot carry a request is as lost as one that failed to read: the player is told
    // and OK quits. Destroying the object silently would leave the client waiting forever.
    ApplicationQuitProc();
}

void Server::ApplicationQuitProc() {
    if (m_bGivenUp) return;  // the poll and the silence timer can both get here
    // Set before the handler is called, so a handler that leads back here does not show a second
    // notice.
    m_bGivenUp = true;
    // The notice owns its strings and its quit action captures nothing, so a handler can copy it
    // and use it after this object is destroyed.
    QuitNotice notice{std::string(QUIT_TITLE), std::string(QUIT_TEXT_KEY), [] { Engine::Loop::Quit(); }};
    const QuitHandler& handler = TheSettings().quitHandler;
    if (handler) {
        handler(notice);
    } else {
        Engine::Log::Info(notice.title + ": " + notice.textKey);
        notice.quit();
    }
    // Runs with or without a handler. With one, quitting the program is left to the notice's quit
    // action, which may come later.
    Engine::Destroy(gameObject());
}

void Server::SingletonOnDestroy() {
    if (mSocket) mSocket->Close();
}

// ---- account and lobby requests ----

void Server::SendLogin(const std::string& fbID) { Send(Protocol::Write(Protocol::LoginRequest{fbID})); }

void Server::SignUp(const std::string& nickname, const std::string& charID) {
    Send(Protocol::Write(Protocol::SignUpRequest{UserID(), nickname, charID, std::nullopt}));
}

void Server::EnterLobby() { Send(Protocol::Write(Protocol::EnterLobbyRequest{UserID()})); }

void Server::LeaveLobby() { Send(Protocol::Write(Protocol::LeaveLobbyRequest{})); }

void Server::CreateRoom(const std::string& title, const std::string& buyin, const std::string& maximumUser,
                        const std::string& map) {
    // The texts go as given: the server judges their form.
    Send(Protocol::Write(Protocol::MakeRoomRequest{UserID(), Protocol::AsSent(title), Protocol::AsSent(buyin),
                                                   Protocol::AsSent(maximumUser), map}));
}

void Server::JoinRoom(const std::string& roomID) { Send(Protocol::Write(Protocol::JoinRoomRequest{roomID})); }

void Server::ExitRoom() { Send(Protocol::Write(Protocol::ExitRoomRequest{})); }

void Server::Rejoin(bool accept) { Send(Protocol::Write(Protocol::RejoinRequest{accept ? 1 : 0})); }

void Server::READY_GAME(GameReady state) {
    // The one enumeration written by name: "init" or "set".
    Send(Protocol::Write(Protocol::ReadyRequest{AsciiText::ToLower(EnumName(state))}));
}

void Server::START_GAME() { Send(Protocol::Write(Protocol::StartGameRequest{})); }

void Server::BuyCoin(const std::string& productId) { Send(Protocol::Write(Protocol::BuyCoinRequest{productId})); }

void Server::BuyGem(const std::string& productId) { Send(Protocol::Write(Protocol::BuyGemRequest{productId})); }

void Server::BuyCharacter(const std::string& productId) {
    Send(Protocol::Write(Protocol::BuyCharacterRequest{productId}));
}

void Server::ChangeMainCharacter(const std::string& charId) {
    Send(Protocol::Write(Protocol::ChangeMainCharacterRequest{charId}));
}

void Server::ServerLog(const std::string& str) { Send(Protocol::Write(Protocol::ServerLogRequest{str})); }

// ---- in-game requests ----

void Server::REQ_ORDER_DICE() { Send(Protocol::Write(Protocol::OrderDiceRequest{})); }

void Server::REQ_TURN_DICE() { Send(Protocol::Write(Protocol::TurnDiceRequest{})); }

void Server::NOTI_ACTION_END(EAction ac) { Send(Protocol::Write(Protocol::ActionEndNotice{ac})); }

void Server::REQ_OLYMPIC_TILE(const std::string& tileid, UserAction select) {
    Send(Protocol::Write(Protocol::OlympicRequest{tileid, select}));
}

void Server::REQ_WORLDTOUR(const std::string& tileID) { Send(Protocol::Write(Protocol::WorldTourRequest{tileID})); }

void Server::SelectAuctionLand(const std::string& tileID) { Send(Protocol::Write(Protocol::AuctionLandRequest{tileID})); }

void Server::REQ_JAIL(int choise) { Send(Protocol::Write(Protocol::JailRequest{static_cast<JailSolution>(choise)})); }

void Server::REQ_BUY_LAND(const std::optional<std::vector<int>>& buildinglevel, const std::string& tileId) {
    Protocol::BuyLandRequest request;
    request.buildinglevel.levels = buildinglevel;   // no list goes out as the text "[]"
    request.landid = tileId;
    Send(Protocol::Write(request));
}

void Server::NOTI_BUY_LAND_END() { Send(Protocol::Write(Protocol::BuyLandEndNotice{})); }

void Server::REQ_TAKEOVER(const std::string& tileId, UserAction action) {
    Send(Protocol::Write(Protocol::TakeoverRequest{tileId, action}));
}

void Server::REQ_USING_CARD(UserAction ACT) { Send(Protocol::Write(Protocol::UseCardRequest{ACT})); }

void Server::REQ_COLLECT_CARD(UserAction select) { Send(Protocol::Write(Protocol::CollectCardRequest{select})); }

void Server::ReqAuction(UserAction action) { Send(Protocol::Write(Protocol::AuctionRequest{action})); }

void Server::LackOfMoney(UserAction action) { Send(Protocol::Write(Protocol::ShortfallRequest{action})); }

}  // namespace Velmor
