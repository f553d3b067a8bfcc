#pragma once
// One account as the server keeps it: the account object the client reads (sent as the `user`
// text of "login" and "update_account_info"), with the row key of the database.
#include "protocol/AccountData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VelmorServer {

using OwnedCharacter = Velmor::Protocol::CharacterData;

struct Account : Velmor::Protocol::AccountData {
    std::int64_t key = 0;   // row key inside the database, never sent

    // The owned characters (the inventory is always there on the server).
    std::vector<OwnedCharacter>& Characters();
    const std::vector<OwnedCharacter>& Characters() const;
    const OwnedCharacter* FindCharacter(const std::string& charId) const;
    // Level of the main character (1 when it is somehow not owned).
    int MainCharacterLevel() const;
    // The account object's compact JSON text.
    std::string ToJsonText() const;
};

}  // namespace VelmorServer
