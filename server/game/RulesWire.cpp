// The rules engine's wire: every message building block the topics share (the envelopes, the
// refusal, the player and tile lists, the notices of purchases and takeovers), and the reading of
// the requests' members. Kept in this one file so that a change of protocol touches it alone.
#include "server/game/RulesWorker.h"

#include "core/PacketNames.h"

#include <boost/json/value.hpp>

#include <charconv>
#include <climits>

namespace VelmorServer {

// --- messages out ---------------------------------------------------------------------------------

void RulesWorker::Send(json::object body, const std::string& to) {
    body["result"] = 1;
    m_Out.push_back({to, std::move(body)});
}

void RulesWorker::SendAction(int owner, Action action, ActionTarget target, json::object arg, const std::string& to) {
    json::object body;
    body["cmd"] = Names::PacketNames::PlayerAction;
    body["owner"] = owner >= 0 ? Id(owner) : std::string();
    body["action"] = Names::ToInt(action);
    body["target"] = Names::ToInt(target);
    body["arg"] = std::move(arg);
    Send(std::move(body), to);
}

// The one answer to a refused request: a print of the command and the reason, to the requester.
void RulesWorker::Refuse(const std::string& userId, std::string_view cmd, PacketReason reason) {
    m_Out.clear();
    json::object arg;
    arg["cmd"] = cmd;
    arg["reason"] = Names::ToInt(reason);
    json::object body;
    body["cmd"] = Names::PacketNames::PlayerAction;
    body["owner"] = userId;
    body["action"] = Names::ToInt(Action::Print);
    body["target"] = Names::ToInt(ActionTarget::Owner);
    body["arg"] = std::move(arg);
    body["result"] = 1;
    m_Refusal = GameMessage{userId, std::move(body)};
}

void RulesWorker::SendPlayerInfo() {
    json::array info;
    for (int p = 0; p < PlayerCount(); ++p) {
        json::object o;
        o["id"] = Id(p);
        o["marble"] = m_State.players[static_cast<std::size_t>(p)].cash;
        o["LandList"] = Lands(p);
        o["Total"] = m_Rules.TotalAssets(m_State, p);
        info.emplace_back(std::move(o));
    }
    json::object arg;
    arg["info"] = std::move(info);
    SendAction(m_State.current, Action::PlayerInfo, ActionTarget::Every, std::move(arg));
}

void RulesWorker::SendTileInfo() {
    json::array info;
    for (int t = 0; t < m_Board.Size(); ++t) {
        if (!m_Board.IsProperty(t)) continue;
        json::object o;
        o["landID"] = TileId(t);
        o["IsMonopoly"] = m_Rules.IsMonopoly(m_State, t);
        o["ratio"] = m_Rules.Ratio(m_State, t);
        info.emplace_back(std::move(o));
    }
    json::object arg;
    arg["info"] = std::move(info);
    SendAction(m_State.current, Action::TileInfo, ActionTarget::Every, std::move(arg));
}

void RulesWorker::SendPrint(PrintType type, int owner) {
    json::object arg;
    arg["msg"] = Names::ToInt(type);
    SendAction(owner, Action::Print, ActionTarget::Every, std::move(arg));
    WaitCodes(EAction::ERROR);
}

// A tile gone from `from` to `to` (a takeover, or one side of a swap), with both players' assets.
void RulesWorker::SendTakeOverNotice(int from, int to, int tile) {
    json::object toObj;
    toObj["owner"] = Id(to);
    toObj["landid"] = TileId(tile);
    toObj["assets"] = Assets(to);
    json::object fromObj;
    fromObj["owner"] = Id(from);
    fromObj["landid"] = TileId(tile);
    fromObj["assets"] = Assets(from);
    json::object body;
    body["cmd"] = Names::PacketNames::NotiTakeOver;
    body["to"] = std::move(toObj);
    body["from"] = std::move(fromObj);
    Send(std::move(body));
}

// What stands on `tile` after a purchase or a build by `p`.
json::object RulesWorker::PurchaseNotice(int p, int tile) const {
    json::object body;
    body["cmd"] = Names::PacketNames::PurchaseLand;
    body["owner"] = Id(p);
    body["landid"] = TileId(tile);
    body["buildinglevel"] = StandingLevels(tile);
    body["assets"] = Assets(p);
    body["vaction_list"] = Resorts(p);
    return body;
}

json::object RulesWorker::Assets(int p) const {
    return json::object{{"marble", m_State.players[static_cast<std::size_t>(p)].cash}, {"land", Lands(p)}};
}

json::array RulesWorker::Lands(int p) const {
    json::array lands;
    for (int t = 0; t < m_Board.Size(); ++t)
        if (m_State.tiles[static_cast<std::size_t>(t)].owner == p) lands.emplace_back(TileId(t));
    return lands;
}

json::array RulesWorker::Resorts(int p) const {
    json::array list;
    for (int t : m_Board.Resorts())
        if (m_State.tiles[static_cast<std::size_t>(t)].owner == p) list.emplace_back(TileId(t));
    return list;
}

json::array RulesWorker::BuildingList(int t) const {
    json::array list;
    for (auto b : m_State.tiles[static_cast<std::size_t>(t)].buildings) list.emplace_back(b >= 1 ? 1 : 0);
    return list;
}

json::array RulesWorker::StandingLevels(int t) const {
    json::array list;
    const auto& b = m_State.tiles[static_cast<std::size_t>(t)].buildings;
    for (int level = 0; level < 7; ++level)
        if (b[static_cast<std::size_t>(level)] >= 1) list.emplace_back(level);
    return list;
}

// --- request members in ---------------------------------------------------------------------------

// Lenient reading of request members: clients write every scalar as a JSON string.
std::optional<std::int64_t> RulesWorker::ReadInt(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr) return std::nullopt;
    if (v->is_int64()) return v->as_int64();
    if (v->is_uint64() && v->as_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(v->as_uint64());
    if (v->is_string()) {
        const auto& text = v->as_string();
        std::int64_t n = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) return n;
    }
    return std::nullopt;
}

std::optional<std::string> RulesWorker::ReadText(const json::object& o, std::string_view name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_string()) return std::nullopt;
    return std::string(v->as_string());
}

// "buildinglevel": an array of levels (numbers or decimal strings), or the string "[]".
std::optional<std::vector<int>> RulesWorker::ReadLevels(const json::object& o) {
    const auto* v = o.if_contains("buildinglevel");
    if (v == nullptr) return std::nullopt;
    if (v->is_string()) {
        if (v->as_string() == "[]" || v->as_string().empty()) return std::vector<int>{};
        return std::nullopt;
    }
    if (!v->is_array()) return std::nullopt;
    std::vector<int> levels;
    for (const auto& e : v->as_array()) {
        json::object holder;
        holder["x"] = e;
        const auto n = ReadInt(holder, "x");
        if (!n || *n < 0 || *n > 6) return std::nullopt;
        levels.push_back(static_cast<int>(*n));
    }
    return levels;
}

}  // namespace VelmorServer
