/*
 * Looks up an account's characters and writes the account as JSON, with reads never creating a
 * missing inventory.
 */
#include "server/account/Account.h"

#include <boost/json/serialize.hpp>

namespace VelmorServer {

std::vector<OwnedCharacter>& Account::Characters() {
    if (!inventory) inventory.emplace();
    return inventory->character;
}

const std::vector<OwnedCharacter>& Account::Characters() const {
    // A shared empty list lets a const account return a reference even without an inventory.
    static const std::vector<OwnedCharacter> none;
    return inventory ? inventory->character : none;
}

const OwnedCharacter* Account::FindCharacter(const std::string& charId) const {
    for (const auto& owned : Characters())
        if (owned.id == charId) return &owned;
    return nullptr;
}

int Account::MainCharacterLevel() const {
    const auto* owned = FindCharacter(main_character);
    return owned != nullptr ? owned->level : 1;
}

std::string Account::ToJsonText() const {
    // Viewing the account as its protocol base leaves the row key out of the text.
    const Velmor::Protocol::AccountData& wire = *this;
    return boost::json::serialize(Velmor::Protocol::Write(wire));
}

}  // namespace VelmorServer
