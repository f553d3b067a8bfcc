#pragma once
// What the game needs of a social-network login SDK: initialise (with a callback for the end of
// initialisation and one for when the SDK's screen covers or uncovers the game), the logged-in
// state, log in asking for read permissions, the current access token, and a graph request.
// Callbacks are called on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct SocialAccessToken {
    std::string TokenString;
    std::string UserId;
    std::vector<std::string> Permissions;  // granted
};

struct SocialLoginResult {
    bool Cancelled = false;
    std::string Error;      // empty when none
    std::string RawResult;  // the SDK's own description of the result
};

struct SocialGraphResult {
    std::string Error;      // empty when none
    std::string RawResult;  // the answer's text
};

enum class HttpMethod { GET, POST, DELETE };

class ISocialLogin {
public:
    using InitDelegate = std::function<void()>;
    // isGameShown: false while the SDK's screen covers the game, true once it is shown again.
    using GameShownDelegate = std::function<void(bool isGameShown)>;

    virtual ~ISocialLogin() = default;

    virtual void Init(InitDelegate onInitComplete, GameShownDelegate onGameShown) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult&)> callback) = 0;
    // The current token; none while nobody is logged in.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    virtual void API(const std::string& query, HttpMethod method,
                     std::function<void(const SocialGraphResult&)> callback) = 0;
};

}  // namespace Engine
