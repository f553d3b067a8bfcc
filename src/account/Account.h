#pragma once
// The account object the server sends (inside the `user` text of "login" and
// "update_account_info"), read by member name in any letter case.
#include <cstdint>
#include <memory>
#include <string>

#include "account/Inventory.h"

namespace Velmor {

class Account {
public:
    // Reads the account object's JSON text; throws std::exception (with a description) when the
    // text is not a JSON object. Missing members keep their zero values; without `inventory` the
    // inventory stays none.
    static Account Parse(const std::string& text);

    std::string userKey;
    std::int32_t gem = 0;
    std::int64_t marble = 0;
    std::int64_t coin = 0;
    std::string platform;
    std::string id;
    std::string nickname;
    std::string main_character;
    std::string create;
    std::string last;
    std::shared_ptr<Inventory> inventory;
};

}  // namespace Velmor
