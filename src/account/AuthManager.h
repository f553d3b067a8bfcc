#pragma once
// Signs the player in (social network or eleven-digit guest code), keeps the identifier the client
// speaks to the server under, holds the friend list and loads and saves the saved options.
#include <boost/json/array.hpp>

#include <memory>
#include <optional>
#include <string>

#include "account/GameConfig.h"
#include "core/AuthType.h"
#include "core/Singleton.h"
#include "engine/social/ISocialLogin.h"

namespace Velmor {

class AuthManager : public Singleton<AuthManager> {
public:
    static constexpr const char* OPTION_SOUND = "OPTION_SOUND";
    static constexpr const char* OPTION_PUSHNOTI = "OPTION_PUSHNOTI";
    // The friend list a guest sign-in installs, in the social network's answer form, with its
    // pictures on the game server at `serverAddress` (a wss:// address; the default endpoint's
    // when it cannot be read).
    static std::string SampleFriendList(const std::string& serverAddress);

    // Loads the options, then initialises the social-login SDK unless it already is.
    void Init();
    void LoadGameConfig();
    void SaveGameConfig();

    // Starts a sign-in; `code` is the guest code (empty for a social sign-in). The local
    // "facebook_login" event is raised before this returns for a guest, from AuthCallback otherwise.
    void Login(AuthType t, const std::string& code);
    void AuthCallback(const Engine::SocialLoginResult& result);
    void RequestFriends();
    void FriendListCallBack(const Engine::SocialGraphResult& result);
    const boost::json::array& getFriendList() const { return friendList; }
    // The `data` array of a friend-list answer: an empty list without `data` (or for a text that
    // is not a JSON object), none when `data` is null.
    static std::optional<boost::json::array> Parsing(const std::string& text);

    AuthType Auth() const { return mAuthType; }
    bool IsLogin() const;
    // The guest code for a guest, the social user id otherwise; every request naming the player
    // uses it.
    std::string UserID() const;
    std::string Token() const;
    bool IsInitialized() const;

    // The social-login provider (an offline one unless another is set before Init).
    void SetSocialLogin(std::shared_ptr<Engine::ISocialLogin> sdk) { m_Sdk = std::move(sdk); }
    Engine::ISocialLogin& SocialLogin();
    // The friend-list file of the offline provider (a setting; empty: an empty list).
    void SetOfflineFriendListPath(std::string path) { m_OfflineFriendListPath = std::move(path); }

    GameConfig gameConfig;

private:
    friend class Singleton<AuthManager>;
    AuthManager() = default;

    void InitCallback();
    static void OnGameShown(bool isGameShown);

    AuthType mAuthType = AuthType::Facebook;
    bool bLogin = false;
    std::string UserToken;
    boost::json::array friendList;
    std::shared_ptr<Engine::ISocialLogin> m_Sdk;
    std::string m_OfflineFriendListPath;
};

}  // namespace Velmor
