/*
 * Answers questions about the characters an account owns and builds its JSON text from the fields
 * in memory, without touching the database.
 */
#include "server/account/Account.h"

#include <boost/json.hpp>

namespace VelmorServer {

const OwnedCharacter* Account::FindCharacter(const std::string& charId) const {
    // The result points into the characters vector, so it is valid only until that vector changes;
    // null means not owned.
    for (const auto& owned : characters)
        if (owned.id == charId) return &owned;
    return nullptr;
}

int Account::MainCharacterLevel() const {
    const auto* owned = FindCharacter(mainCharacter);
    return owned != nullptr ? owned->level : 1;
}

std::string Account::ToJsonText() const {
    boost::json::array owned;
    for (const auto& c : characters) {
        owned.push_back(boost::json::object{{"uuid", c.uuid}, {"category", c.category}, {"id", c.id},
                                            {"count", c.count}, {"level", c.level}, {"exp", c.exp}});
    }
    boost::json::object user;
    // The public id fills both userKey and id; the database row key is left out of the object.
    user["userKey"] = publicId;
    user["gem"] = gem;
    user["marble"] = marble;
    user["coin"] = coin;
    user["platform"] = platform;
    user["id"] = publicId;
    user["nickname"] = nickname;
    user["main_character"] = mainCharacter;
    user["create"] = created;
    user["last"] = lastLogin;
    user["inventory"] = boost::json::object{
        {"item", boost::json::array{}}, {"dice", boost::json::array{}}, {"character", std::move(owned)}};
    return boost::json::serialize(user);
}

}  // namespace VelmorServer
