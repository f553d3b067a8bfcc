#pragma once
// The social-login provider used where no social network is reachable: logging in signs in as
// this device's own identity, kept in the preference store under "SOCIAL_DEVICE_ID" (created on
// first use), and the friend list comes from a local JSON file in the network's answer form
// ({"data": [...], "paging": ..., "summary": ...}). The login covers the game for the moment it
// runs (the cover callback gets false, then true), as a real login screen would.
#include <string>

#include "engine/social/ISocialLogin.h"

namespace Engine {

class OfflineSocialLogin final : public ISocialLogin {
public:
    static constexpr const char* DEVICE_ID_KEY = "SOCIAL_DEVICE_ID";
    static constexpr const char* FRIENDS_QUERY = "/me/friends";

    // friendListPath: the local friend-list file; an empty path gives an empty list.
    explicit OfflineSocialLogin(std::string friendListPath = {});

    void Init(InitDelegate onInitComplete, GameShownDelegate onGameShown) override;
    bool IsInitialized() const override { return m_Initialized; }
    bool IsLoggedIn() const override { return m_LoggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> callback) override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    // Answers "/me/friends..." from the friend-list file; other queries answer an error.
    void API(const std::string& query, HttpMethod method,
             std::function<void(const SocialGraphResult&)> callback) override;

    const std::string& FriendListPath() const { return m_FriendListPath; }
    void SetFriendListPath(std::string path) { m_FriendListPath = std::move(path); }
    // The device identity, created (and saved) on first use: 16 decimal digits.
    static std::string DeviceId();

private:
    std::string m_FriendListPath;
    GameShownDelegate m_OnGameShown;
    bool m_Initialized = false;
    bool m_LoggedIn = false;
    SocialAccessToken m_Token;
};

}  // namespace Engine
