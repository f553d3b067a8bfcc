/*
 * Signs in with a generated device identity and answers friend queries from a local file. Init has
 * to come first: a login before it reports an error and leaves the token untouched. A successful
 * login fills m_Token, which CurrentAccessToken hands out by value. The callbacks run
 * synchronously, before the method that received them returns, so a caller must have its own state
 * ready beforehand.
 */
#include "engine/social/OfflineSocialLogin.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Engine {

namespace {
// A friend list larger than this is not a friend list: it is refused rather than read.
constexpr std::uintmax_t MAX_FRIEND_LIST_BYTES = 1024 * 1024;
constexpr int DEVICE_ID_DIGITS = 16;
}  // namespace

OfflineSocialLogin::OfflineSocialLogin(std::string friendListPath) : m_FriendListPath(std::move(friendListPath)) {}

std::string OfflineSocialLogin::DeviceId() {
    std::string id = PlayerPrefs::GetString(DEVICE_ID_KEY);
    if (!id.empty()) return id;
    // The identity must differ between devices, so it comes from the system's entropy, not from
    // the game's seeded generator.
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 9);
    // The first digit is drawn from 1 to 9, so the id has no leading zero and keeps all its digits
    // if read as a number.
    id.push_back(static_cast<char>('1' + std::uniform_int_distribution<int>(0, 8)(entropy)));
    while (static_cast<int>(id.size()) < DEVICE_ID_DIGITS) id.push_back(static_cast<char>('0' + digit(entropy)));
    PlayerPrefs::SetString(DEVICE_ID_KEY, id);
    // Saving is attempted only when the preference store has a path.
    if (!PlayerPrefs::Path().empty()) PlayerPrefs::Save();
    return id;
}

void OfflineSocialLogin::Init(InitDelegate onInitComplete, GameShownDelegate onGameShown) {
    m_OnGameShown = std::move(onGameShown);
    m_Initialized = true;
    if (onInitComplete) onInitComplete();
}

void OfflineSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  std::function<void(const SocialLoginResult&)> callback) {
    SocialLoginResult result;
    if (!m_Initialized) {
        result.Error = "the social login is not initialised";
        result.RawResult = "{\"error\":\"not initialised\"}";
        if (callback) callback(result);
        return;
    }
    // The login screen covers the game while it runs.
    if (m_OnGameShown) m_OnGameShown(false);
    // The token and the flag are set before the game is reported as shown again, so a handler that
    // checks the login state then sees the finished login. The requested permissions are all
    // recorded as granted.
    m_Token.UserId = DeviceId();
    m_Token.TokenString = "offline-" + m_Token.UserId;
    m_Token.Permissions = permissions;
    m_LoggedIn = true;
    if (m_OnGameShown) m_OnGameShown(true);
    result.RawResult = "{\"user_id\":\"" + m_Token.UserId + "\",\"provider\":\"offline\"}";
    if (callback) callback(result);
}

std::optional<SocialAccessToken> OfflineSocialLogin::CurrentAccessToken() const {
    if (!m_LoggedIn) return std::nullopt;
    return m_Token;
}

void OfflineSocialLogin::API(const std::string& query, HttpMethod method,
                             std::function<void(const SocialGraphResult&)> callback) {
    SocialGraphResult result;
    // rfind at position 0 tests only the prefix, so "/me/friends?limit=5" is accepted while "/me"
    // is an error.
    if (method != HttpMethod::GET || query.rfind(FRIENDS_QUERY, 0) != 0) {
        result.Error = "unsupported request: " + query;
    } else if (m_FriendListPath.empty()) {
        result.RawResult = "{\"data\":[]}";
    } else {
        std::error_code ec;
        // With the error_code overload a missing file becomes an error result, not an exception.
        // Checking the size first keeps an oversized file out of memory; a file of exactly the
        // limit is still read.
        const std::uintmax_t size = std::filesystem::file_size(m_FriendListPath, ec);
        if (ec) {
            result.Error = "friend list not readable: " + m_FriendListPath;
        } else if (size > MAX_FRIEND_LIST_BYTES) {
            result.Error = "friend list too large: " + m_FriendListPath;
        } else {
            std::ifstream in(m_FriendListPath, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // The text is passed on unparsed, so checking the JSON is up to the receiver.
            result.RawResult = text.str();
        }
    }
    if (callback) callback(result);
}

}  // namespace Engine
