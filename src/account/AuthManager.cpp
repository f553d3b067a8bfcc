/*
 * Signs the player in, either as a guest with a given code or through the social login SDK, and
 * reports both outcomes as a local event in the server's own text form. The chosen AuthType
 * decides afterwards whether the login state and user id come from this manager's fields or from
 * the SDK. Init loads the options, hands out the id providers and starts the SDK. The friend list
 * comes from sample text for a guest and from a graph request otherwise, and both go through
 * Parsing.
 */
#include "account/AuthManager.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "account/UserManager.h"
#include "engine/log/Log.h"
#include "engine/net/WebSocketAddress.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/social/OfflineSocialLogin.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "protocol/LobbyEvents.h"

namespace Velmor {

namespace {
constexpr const char* FRIENDS_REQUEST = "/me/friends?fields=id,name,picture";
const std::vector<std::string> READ_PERMISSIONS = {"public_profile", "email", "user_friends"};

// The local "facebook_login" event, built as the server would write it.
std::string FacebookLoginText(bool success) {
    // A success goes out with the event's default fields; only a failure fills in result and
    // reason.
    Protocol::FacebookLoginEvent event;
    if (!success) {
        event.result = PacketResult::FAILED;
        event.reason = static_cast<PacketReason>(-1);
    }
    return boost::json::serialize(Protocol::Write(event));
}
}  // namespace

// Placeholder people in the social network's friend-list answer form. Their pictures are on the
// server this client plays on (content/sample, which the build copies into the served bundles
// folder), so showing the list reaches no other address; {origin} is that server's https origin.
namespace {
constexpr const char* SAMPLE_FRIEND_LIST_FORM = R"({
  "data": [
    {"id": "10000000000000001", "name": "Ari Velmor",
     "picture": {"data": {"is_silhouette": false, "url": "{origin}/bundles/sample/friend1.png"}}},
    {"id": "10000000000000002", "name": "Bora Kim",
     "picture": {"data": {"is_silhouette": false, "url": "{origin}/bundles/sample/friend2.png"}}},
    {"id": "10000000000000003", "name": "Chul Park",
     "picture": {"data": {"is_silhouette": true, "url": "{origin}/bundles/sample/friend3.png"}}},
    {"id": "10000000000000004", "name": "Dana Lee",
     "picture": {"data": {"is_silhouette": false, "url": "{origin}/bundles/sample/friend4.png"}}},
    {"id": "10000000000000005", "name": "Eun Choi",
     "picture": {"data": {"is_silhouette": true, "url": "{origin}/bundles/sample/friend5.png"}}}
  ],
  "paging": {"cursors": {"before": "QVFIUmFyaV92ZWxtb3I", "after": "QVFIUmV1bl9jaG9p"}},
  "summary": {"total_count": 5}
})";
}  // namespace

std::string AuthManager::SampleFriendList(const std::string& serverAddress) {
    // The game server serves its bundle folder over https on the same host and port.
    auto address = Engine::WebSocketAddress::Parse(serverAddress);
    // An address that does not parse falls back to the default endpoint, which must itself parse
    // because the result is used without a further test.
    if (!address) address = Engine::WebSocketAddress::Parse(std::string(Server::DEFAULT_ENDPOINT));
    const std::string origin = "https://" + address->HostHeader();
    std::string text = SAMPLE_FRIEND_LIST_FORM;
    const std::string placeholder = "{origin}";
    // The search resumes behind the inserted origin, so replaced text is not scanned again. With
    // an origin of 20 characters put in at 100, it goes on at 120.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + origin.size()))
        text.replace(at, placeholder.size(), origin);
    return text;
}

// Creates the SDK on first use. The const getters below cannot do that, so they test m_Sdk and
// answer as logged out or empty while there is none.
Engine::ISocialLogin& AuthManager::SocialLogin() {
    if (!m_Sdk) m_Sdk = std::make_shared<Engine::OfflineSocialLogin>(m_OfflineFriendListPath);
    return *m_Sdk;
}

void AuthManager::Init() {
    LoadGameConfig();
    // Requests that name the player name them by this manager's identifier.
    Server::SetUserIdProvider([] { return AuthManager::Instance().UserID(); });
    // The game manager knows the local player by the account's id from the login answer.
    GameManager::SetMyUidProvider([] { return UserManager::Instance().UID(); });
    // A repeated Init reads the options and sets the providers again, but leaves an SDK that is
    // already initialized alone.
    if (!SocialLogin().IsInitialized())
        SocialLogin().Init([this] { InitCallback(); }, [](bool isGameShown) { OnGameShown(isGameShown); });
}

void AuthManager::LoadGameConfig() {
    gameConfig = GameConfig();
    bool wrote = false;
    for (const char* key : {OPTION_SOUND, OPTION_PUSHNOTI}) {
        // Only a missing key gets the default of 1, so an option the player turned off stays 0.
        if (!Engine::PlayerPrefs::HasKey(key)) {
            Engine::PlayerPrefs::SetInt(key, 1);
            wrote = true;
        }
    }
    // Without a preferences path nothing is saved, and the values stay in memory.
    if (wrote && !Engine::PlayerPrefs::Path().empty()) Engine::PlayerPrefs::Save();
    // Only exactly 1 counts as on: a stored 2 reads as off, and the next SaveGameConfig writes it
    // back as 0.
    gameConfig.Sound(Engine::PlayerPrefs::GetInt(OPTION_SOUND) == 1);
    gameConfig.pushNoti = Engine::PlayerPrefs::GetInt(OPTION_PUSHNOTI) == 1;
}

void AuthManager::SaveGameConfig() {
    Engine::PlayerPrefs::SetInt(OPTION_SOUND, gameConfig.sound ? 1 : 0);
    Engine::PlayerPrefs::SetInt(OPTION_PUSHNOTI, gameConfig.pushNoti ? 1 : 0);
    if (!Engine::PlayerPrefs::Path().empty()) Engine::PlayerPrefs::Save();
}

void AuthManager::InitCallback() {
    if (!SocialLogin().IsInitialized()) Engine::Log::Error("Failed to Initialize the Facebook SDK");
}

// Hiding the game sets the time scale to 0, which halts scaled time; showing it sets 1 whatever
// the scale was before.
void AuthManager::OnGameShown(bool isGameShown) { Engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void AuthManager::Login(AuthType t, const std::string& code) {
    Engine::Log::Info("Login()");
    mAuthType = t;
    if (t == AuthType::Guest) {
        Engine::Log::Info("Login().....!=AuthType.Facebook");
        // The flag, the id and the friends are set before the event is parsed, so whatever reacts
        // to the event finds IsLogin and UserID already answering for this guest.
        bLogin = true;
        UserToken = code;
        friendList = Parsing(SampleFriendList(Server::Endpoint())).value_or(boost::json::array());
        EventManager::Instance().Parse(FacebookLoginText(true));
        return;
    }
    Engine::Log::Info("Login().....AuthType.Facebook");
    SocialLogin().LogInWithReadPermissions(READ_PERMISSIONS,
                                           [this](const Engine::SocialLoginResult& r) { AuthCallback(r); });
}

void AuthManager::AuthCallback(const Engine::SocialLoginResult& result) {
    Engine::Log::Info("AuthCallback()");
    // The SDK's own state decides the outcome sent in the event; the result passed in is only
    // logged.
    const bool loggedIn = SocialLogin().IsLoggedIn();
    if (loggedIn) {
        if (auto token = SocialLogin().CurrentAccessToken()) {
            Engine::Log::Info(token->UserId);
            for (const std::string& permission : token->Permissions) Engine::Log::Info(permission);
        }
    } else {
        Engine::Log::Info("User cancelled login");
    }
    Engine::Log::Info(result.RawResult);
    // The event below carries only the login outcome, so it does not depend on the friend list,
    // which FriendListCallBack fills in.
    RequestFriends();
    EventManager::Instance().Parse(FacebookLoginText(loggedIn));
}

void AuthManager::RequestFriends() {
    Engine::Log::Info("RequestFriends()");
    SocialLogin().API(FRIENDS_REQUEST, Engine::HttpMethod::GET,
                      [this](const Engine::SocialGraphResult& r) { FriendListCallBack(r); });
}

void AuthManager::FriendListCallBack(const Engine::SocialGraphResult& result) {
    Engine::Log::Info("FriendListCallBack()");
    if (!result.Error.empty()) {
        Engine::Log::Error("Error : " + result.Error);
        // A failed request keeps the friend list held so far, whereas an unreadable answer empties
        // it.
        return;
    }
    friendList = Parsing(result.RawResult).value_or(boost::json::array());
}

// Gives none only for a "data" member that is null. A missing member, one of another type, or text
// that is not a JSON object gives an empty array, and both callers turn none into an empty array
// too.
std::optional<boost::json::array> AuthManager::Parsing(const std::string& text) {
    boost::system::error_code ec;
    // The overload with an error code reports malformed text through ec, so a bad answer does not
    // throw out of the callback.
    boost::json::value root = boost::json::parse(text, ec);
    if (ec || !root.is_object()) {
        Engine::Log::Warning("Friend list is not a JSON object; read as empty");
        return boost::json::array();
    }
    const boost::json::object& o = root.as_object();
    auto data = o.find("data");
    if (data == o.end()) return boost::json::array();
    if (data->value().is_null()) return std::nullopt;
    if (!data->value().is_array()) {
        Engine::Log::Warning("Friend list \"data\" is not an array; read as empty");
        return boost::json::array();
    }
    return data->value().as_array();
}

bool AuthManager::IsLogin() const {
    // For a guest the SDK is not asked, so a guest counts as logged in even when no SDK was ever
    // created.
    if (mAuthType == AuthType::Guest) return bLogin;
    return m_Sdk && m_Sdk->IsLoggedIn();
}

std::string AuthManager::UserID() const {
    // A guest's id is the code that was passed to Login.
    if (mAuthType == AuthType::Guest) return UserToken;
    if (!m_Sdk) return {};
    auto token = m_Sdk->CurrentAccessToken();
    return token ? token->UserId : std::string();
}

// Unlike UserID this does not look at the login type: it answers from the SDK alone, so a guest's
// code is never returned here.
std::string AuthManager::Token() const {
    if (!m_Sdk) return {};
    auto token = m_Sdk->CurrentAccessToken();
    return token ? token->TokenString : std::string();
}

bool AuthManager::IsInitialized() const { return m_Sdk && m_Sdk->IsInitialized(); }

}  // namespace Velmor
