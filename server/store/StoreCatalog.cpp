/*
 * Loads the shop's starting amounts, start characters and products from JSON and answers lookups
 * by identifier. FromFile and BuiltIn both go through FromJsonText, so every source meets the same
 * checks. The small readers throw on the first bad field, and a catalog is returned only once the
 * whole text has passed.
 */
#include "server/store/StoreCatalog.h"

#include "server/store/BuiltInStore.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace VelmorServer {

namespace {

namespace json = boost::json;

std::runtime_error Fault(const std::string& what) { return std::runtime_error("store data: " + what); }

const json::object& Obj(const json::value& v, const char* what) {
    if (!v.is_object()) throw Fault(std::string(what) + " is not an object");
    return v.as_object();
}

// A missing field and one of the wrong kind give the same message. An empty array passes, so a
// caller that needs entries must check for itself.
const json::array& Arr(const json::object& o, const char* name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_array()) throw Fault(std::string("missing array ") + name);
    return v->as_array();
}

// Empty text is refused like a missing field, so no product can have an empty identifier.
std::string Str(const json::object& o, const char* name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_string() || v->as_string().empty()) throw Fault(std::string("missing text ") + name);
    return std::string(v->as_string());
}

// Accepts whole numbers from 0 up; 1.5, "5" and -1 are all refused.
std::int64_t Amount(const json::object& o, const char* name) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_int64() || v->as_int64() < 0) throw Fault(std::string("missing amount ") + name);
    return v->as_int64();
}

}  // namespace

StoreCatalog StoreCatalog::FromJsonText(std::string_view text) {
    boost::system::error_code ec;
    // With the error code passed in, bad syntax is reported through ec, so it can be rethrown in
    // the same form as other faults.
    const json::value root = json::parse(text, ec);
    if (ec) throw Fault("not JSON (" + ec.message() + ")");
    const auto& top = Obj(root, "the file");
    StoreCatalog catalog;
    const auto* start = top.if_contains("start");
    if (start == nullptr) throw Fault("missing start");
    const auto& s = Obj(*start, "start");
    // The values are filled in by position, so this order must match the fields of the start type.
    catalog.m_Start = {Amount(s, "gem"), Amount(s, "coin"), Amount(s, "marble")};
    for (const auto& id : Arr(top, "startCharacters")) {
        if (!id.is_string() || id.as_string().empty()) throw Fault("bad start character");
        catalog.m_StartCharacters.emplace_back(id.as_string());
    }
    // Catches an array that is present but empty, which Arr lets through.
    if (catalog.m_StartCharacters.empty()) throw Fault("no start character");
    for (const auto& entry : Arr(top, "coin")) {
        const auto& o = Obj(entry, "coin product");
        catalog.m_Coin.push_back({Str(o, "product_id"), Amount(o, "gem"), Amount(o, "coin")});
    }
    for (const auto& entry : Arr(top, "gem")) {
        const auto& o = Obj(entry, "gem product");
        catalog.m_Gem.push_back({Str(o, "product_id"), Amount(o, "gem")});
    }
    for (const auto& entry : Arr(top, "characters")) {
        const auto& o = Obj(entry, "character");
        const std::string currency = Str(o, "currency");
        // Must come before the choice below, which treats anything other than "coin" as gem.
        if (currency != "coin" && currency != "gem") throw Fault("currency must be coin or gem");
        catalog.m_Characters.push_back(
            {Str(o, "id"), currency == "coin" ? Currency::Coin : Currency::Gem, Amount(o, "price")});
    }
    return catalog;
}

StoreCatalog StoreCatalog::FromFile(const std::filesystem::path& file) {
    // Binary mode passes the bytes to the parser without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Fault("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str());
}

// The built-in text is parsed on each call and would throw like a file if it broke a rule.
StoreCatalog StoreCatalog::BuiltIn() { return FromJsonText(BUILT_IN_STORE_JSON); }

bool StoreCatalog::IsStartCharacter(const std::string& id) const {
    for (const auto& c : m_StartCharacters)
        if (c == id) return true;
    return false;
}

// Returns a pointer into the catalog's own list, valid only while the catalog lives unchanged, or
// null for an unknown identifier. Loading does not refuse duplicates; the first match wins.
const CoinProduct* StoreCatalog::FindCoin(const std::string& productId) const {
    for (const auto& p : m_Coin)
        if (p.productId == productId) return &p;
    return nullptr;
}

const GemProduct* StoreCatalog::FindGem(const std::string& productId) const {
    for (const auto& p : m_Gem)
        if (p.productId == productId) return &p;
    return nullptr;
}

// Searches only the characters on sale; start characters are a separate list, tested by
// IsStartCharacter.
const CharacterProduct* StoreCatalog::FindCharacter(const std::string& id) const {
    for (const auto& p : m_Characters)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace VelmorServer
