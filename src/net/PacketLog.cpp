#include "net/PacketLog.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <initializer_list>

#include "core/AsciiText.h"
#include "core/PacketNames.h"
#include "net/JsonRead.h"

namespace json = boost::json;

namespace Velmor {

namespace {

bool IsOneOf(std::string_view cmd, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), cmd) != names.end();
}

// Masks every member named "id" (in any letter case, as the account is read by name).
bool MaskIds(json::object& object) {
    bool masked = false;
    for (auto& member : object) {
        if (AsciiText::EqualsIgnoreCase(member.key(), "id")) {
            member.value() = PacketLog::MASK;
            masked = true;
        }
    }
    return masked;
}

}  // namespace

std::string PacketLog::LogText(const json::value& packet, std::string_view text) {
    const json::object* root = packet.if_object();
    if (root == nullptr) return std::string(text);
    const std::string cmd = JsonRead::ReadString(root->if_contains("cmd"));
    const bool ownId = IsOneOf(cmd, {PacketNames::Login, PacketNames::Signup, PacketNames::EnterLobby}) &&
                       root->contains("id");
    const json::value* user = root->if_contains("user");
    const bool account = IsOneOf(cmd, {PacketNames::Login, PacketNames::UpdateAccountInfo}) && user != nullptr &&
                         user->is_string() && !user->get_string().empty();
    if (!ownId && !account) return std::string(text);

    json::object copy = *root;
    bool masked = false;
    if (ownId) {
        copy["id"] = MASK;
        masked = true;
    }
    if (account) {
        boost::system::error_code ec;
        json::value inner = json::parse(user->get_string(), ec);
        if (ec || !inner.is_object()) {
            // Not an account object: nothing in it can be told apart from the code.
            copy["user"] = MASK;
            masked = true;
        } else if (MaskIds(inner.get_object())) {
            copy["user"] = json::serialize(inner);
            masked = true;
        }
    }
    return masked ? json::serialize(copy) : std::string(text);
}

}  // namespace Velmor
