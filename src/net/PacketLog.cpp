/*
 * Produces the loggable form of a message by masking identifiers in two passes. The first goes by
 * position: for certain commands it edits a copy of the parsed message and serializes that. The
 * second goes by value: it replaces the identifier that the registered provider answers at that
 * moment. A message with nothing to mask by position skips the first pass, and its original text
 * goes straight to the second.
 */
#include "net/PacketLog.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/AsciiText.h"
#include "core/PacketNames.h"
#include "engine/time/ResetRegistry.h"
#include "core/JsonRead.h"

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

std::function<std::string()>& OwnIdProvider() {
    static std::function<std::string()> provider;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // Added once, on the first access, so repeated calls do not pile up hooks.
        Engine::ResetRegistry::Add([] { provider = nullptr; });
    }
    return provider;
}

// Every occurrence of the signed-in identifier replaced by MASK.
std::string MaskOwnId(std::string text) {
    const auto& provider = OwnIdProvider();
    if (!provider) return text;
    const std::string id = provider();
    // This also turns away an empty identifier, which find would match at every position, so the
    // loop below would not end.
    if (id.size() < PacketLog::MIN_MASKED_ID) return text;
    // The search resumes behind the inserted mask. With the identifier 123456, "a123456b123456"
    // has its first hit at 1, continues from 4 and ends as "a***b***".
    for (std::size_t at = text.find(id); at != std::string::npos; at = text.find(id, at + PacketLog::MASK.size()))
        text.replace(at, id.size(), PacketLog::MASK);
    return text;
}

}  // namespace

void PacketLog::SetOwnIdProvider(std::function<std::string()> provider) { OwnIdProvider() = std::move(provider); }

std::string PacketLog::LogText(std::string_view text) { return MaskOwnId(std::string(text)); }

std::string PacketLog::LogText(const json::value& packet, std::string_view text) {
    const json::object* root = packet.if_object();
    if (root == nullptr) return LogText(text);
    const std::string cmd = JsonRead::ReadString(root->if_contains("cmd"));
    // The join-room request has an id too, but it names the room, so that command is not listed.
    const bool ownId =
        IsOneOf(cmd, {PacketNames::Login, PacketNames::Signup, PacketNames::EnterLobby, PacketNames::MakeRoom}) &&
        root->contains("id");
    const json::value* user = root->if_contains("user");
    const bool account = IsOneOf(cmd, {PacketNames::Login, PacketNames::UpdateAccountInfo}) && user != nullptr &&
                         (user->is_object() || (user->is_string() && !user->get_string().empty()));
    if (!ownId && !account) return LogText(text);

    // The caller still builds its record from the packet, so the masking works on a copy.
    json::object copy = *root;
    bool masked = false;
    if (ownId) {
        copy["id"] = MASK;
        masked = true;
    }
    if (account && user->is_object()) {
        json::object inner = user->get_object();
        if (MaskIds(inner)) {
            copy["user"] = std::move(inner);
            masked = true;
        }
    } else if (account) {
        // Here the account is JSON text inside a string: it is parsed, masked and serialized back
        // into a string, so the member keeps its type in the log.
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
    return masked ? MaskOwnId(json::serialize(copy)) : LogText(text);
}

}  // namespace Velmor
