#pragma once
// The screens' test world (real bundles, fake transport) with a signed-in guest, plus account
// texts as the server sends them, for the store, character, friend and settings panels.
#include <boost/json.hpp>

#include <string>
#include <vector>

#include "screens/ScreenTestWorld.h"

namespace VelmorTest {

struct OwnedCharacter {
    std::string id;     // character-table key; also its uuid, as the reference server does
    int level = 1;
};

struct AccountState {
    long long coin = 5000;
    int gem = 50;
    std::string mainCharacter = "Tiki001";
    std::vector<OwnedCharacter> characters{{"Tiki001", 3}};
};

// An "update_account_info" (or "login") message carrying the account.
inline std::string AccountMessage(const AccountState& a, const std::string& cmd = "update_account_info") {
    boost::json::object user;
    user["id"] = "01234567890";
    user["nickname"] = "Mori";
    user["coin"] = a.coin;
    user["gem"] = a.gem;
    user["marble"] = 1000;
    user["main_character"] = a.mainCharacter;
    boost::json::array chars;
    for (const OwnedCharacter& c : a.characters) {
        boost::json::object ch;
        ch["uuid"] = c.id;
        ch["category"] = 0;
        ch["id"] = c.id;
        ch["count"] = 1;
        ch["level"] = c.level;
        ch["exp"] = 0;
        chars.push_back(ch);
    }
    boost::json::object inventory;
    inventory["item"] = boost::json::array{};
    inventory["dice"] = boost::json::array{};
    inventory["character"] = chars;
    user["inventory"] = inventory;
    boost::json::object msg;
    msg["cmd"] = cmd;
    msg["result"] = 1;
    msg["user"] = boost::json::serialize(user);
    return boost::json::serialize(msg);
}

// Signs in as a guest, then replaces the account with `a`.
inline void SignInWith(ScreenTestWorld& world, const AccountState& a) {
    world.SignedIn();
    world.Receive(AccountMessage(a));
}

}  // namespace VelmorTest
