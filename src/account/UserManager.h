#pragma once
// The signed-in account's data as the server last sent it ("login", "update_account_info").
#include <cstdint>
#include <memory>
#include <string>

#include "account/Inventory.h"
#include "core/Singleton.h"

namespace Velmor {

class UserManager : public Singleton<UserManager> {
public:
    // Replaces the account data from an account object's text; a text that cannot be read logs
    // "User Parsing Error : {0}" and keeps what was there.
    void UserParse(const std::string& userData);
    // The first owned character with that uuid, or null (also while there is no inventory).
    const CharItem* GetCharItem(const std::string& uuid) const;

    const std::string& UID() const { return _uid; }
    const std::string& Nickname() const { return _nickname; }
    const std::string& CharUid() const { return _charuid; }
    std::int64_t Marble() const { return _marble; }
    const std::string& CreatedDate() const { return _createdate; }
    const std::string& LastLoginDate() const { return _lastlogindate; }
    std::int64_t Coin() const { return _coin; }
    std::int32_t Gem() const { return _gem; }
    const std::string& Platform() const { return _platform; }

    std::shared_ptr<Inventory> inventory;

private:
    friend class Singleton<UserManager>;
    UserManager() = default;

    std::string _uid;
    std::string _nickname;
    std::string _charuid;
    std::int64_t _marble = 0;
    std::string _createdate;
    std::string _lastlogindate;
    std::int64_t _coin = 0;
    std::int32_t _gem = 0;
    std::string _platform;
};

}  // namespace Velmor
