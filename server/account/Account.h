#pragma once
// One account as the server keeps it, and its wire form (the account object sent as the `user`
// text of "login" and "update_account_info").
#include <cstdint>
#include <string>
#include <vector>

namespace VelmorServer {

struct OwnedCharacter {
    // An account owns each character at most once, so the instance identifier is the character
    // identifier itself: `main_character` then names both the instance and the table entry.
    std::string uuid;
    std::string id;
    int category = 0;   // ItemCategory Character
    int level = 1;
    int exp = 0;
    int count = 1;
};

struct Account {
    std::int64_t key = 0;        // row key inside the database, never sent
    std::string publicId;        // the account's `id` on the wire: random, not the credential
    std::string nickname;
    std::string mainCharacter;
    std::int64_t gem = 0;
    std::int64_t coin = 0;
    std::int64_t marble = 0;
    std::string platform;
    std::string created;
    std::string lastLogin;
    std::vector<OwnedCharacter> characters;

    const OwnedCharacter* FindCharacter(const std::string& charId) const;
    // Level of the main character (1 when it is somehow not owned).
    int MainCharacterLevel() const;
    // The account object's compact JSON text.
    std::string ToJsonText() const;
};

}  // namespace VelmorServer
