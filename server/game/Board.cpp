/*
 * Reads the board from JSON and answers lookups on it by id, type and index. FromJson checks while
 * it reads and throws at the first fault, so a Board it returns has at least one tile, unique
 * ObjectIDs and a start tile at index 0. Its tiles form one loop: with four tiles, tile 3 must
 * name tile 0 as its next. The index, group and resort lists hold positions in m_Tiles, so the
 * order of the tiles must not change after loading.
 */
#include "server/game/Board.h"

#include "core/EnumName.h"

#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <stdexcept>

namespace VelmorServer {

namespace json = boost::json;

namespace {

// A missing field and one of another type give the same error; index serves only to name the tile
// in it.
std::string Text(const json::object& o, std::string_view name, int index) {
    const auto* v = o.if_contains(name);
    if (v == nullptr || !v->is_string())
        throw std::runtime_error("board tile " + std::to_string(index) + ": " + std::string(name) + " is not a text");
    return std::string(v->as_string());
}

template <typename E>
E Enum(const json::object& o, std::string_view name, int index) {
    const auto parsed = Velmor::ParseEnum<E>(Text(o, name, index));
    if (!parsed) throw std::runtime_error("board tile " + std::to_string(index) + ": unknown " + std::string(name));
    return *parsed;
}

}  // namespace

Board Board::FromJson(std::string_view text) {
    json::value doc;
    try {
        doc = json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("board: not JSON: ") + e.what());
    }
    const auto* root = doc.if_object();
    // A document that is not an object leaves tiles null, so the one test below covers that case
    // too.
    const auto* tiles = root ? root->if_contains("Tiles") : nullptr;
    if (tiles == nullptr || !tiles->is_array() || tiles->as_array().empty())
        throw std::runtime_error("board: no Tiles array");
    Board board;
    int index = 0;
    for (const auto& entry : tiles->as_array()) {
        if (!entry.is_object()) throw std::runtime_error("board tile " + std::to_string(index) + " is not an object");
        const auto& o = entry.as_object();
        Velmor::Data::Tile tile;
        tile.Name = Text(o, "Name", index);
        tile.ObjectID = Text(o, "ObjectID", index);
        tile.NextObjectID = Text(o, "NextObjectID", index);
        tile.GroupID = Text(o, "GroupID", index);
        tile.eTileType = Enum<Velmor::TileType>(o, "eTileType", index);
        tile.ePosType = Enum<Velmor::TilePosType>(o, "ePosType", index);
        const auto* prices = o.if_contains("PriceList");
        if (prices == nullptr || !prices->is_array() || prices->as_array().size() != 7)
            throw std::runtime_error("board tile " + std::to_string(index) + ": PriceList needs seven entries");
        for (const auto& p : prices->as_array()) {
            // The parser stores 5.0 or 1e3 as a double, so such prices are refused even though
            // they are whole. The upper limit also makes the cast to 32 bits lossless.
            if (!p.is_int64() || p.as_int64() < 0 || p.as_int64() > 100000)
                throw std::runtime_error("board tile " + std::to_string(index) + ": bad price");
            tile.PriceList.push_back(static_cast<std::int32_t>(p.as_int64()));
        }
        // emplace leaves the first entry in place and reports false, so a repeated id stops the
        // load and does not hide a tile from Find.
        if (!board.m_Index.emplace(tile.ObjectID, index).second)
            throw std::runtime_error("board: duplicate ObjectID " + tile.ObjectID);
        if (tile.eTileType == Velmor::TileType::TileType_Land) board.m_Groups[tile.GroupID].push_back(index);
        if (tile.eTileType == Velmor::TileType::TileType_VacationSpot) board.m_Resorts.push_back(index);
        // Moved last, because the lines above still read the tile's fields. index equals the
        // tile's position here.
        board.m_Tiles.push_back(std::move(tile));
        ++index;
    }
    // The path must be one loop through every tile in list order, starting at the start tile.
    for (int i = 0; i < board.Size(); ++i)
        if (board.At(i).NextObjectID != board.At((i + 1) % board.Size()).ObjectID)
            throw std::runtime_error("board: tile " + board.At(i).ObjectID + " does not lead to the next one in the list");
    // Tile 0 exists, since an empty Tiles array was refused above.
    if (board.At(0).eTileType != Velmor::TileType::TileType_Start)
        throw std::runtime_error("board: the first tile is not the start");
    return board;
}

std::optional<int> Board::Find(std::string_view objectId) const {
    const auto it = m_Index.find(objectId);
    if (it == m_Index.end()) return std::nullopt;
    return it->second;
}

// Gives the lowest matching index, or -1 when the board has no such tile, unlike Find with its
// empty optional; test it before passing it to At.
int Board::FirstOf(Velmor::TileType type) const {
    for (int i = 0; i < Size(); ++i)
        if (At(i).eTileType == type) return i;
    return -1;
}

// The range is tested first, so -1 from FirstOf gives false and never reaches At.
bool Board::IsLand(int index) const {
    return index >= 0 && index < Size() && At(index).eTileType == Velmor::TileType::TileType_Land;
}

bool Board::IsResort(int index) const {
    return index >= 0 && index < Size() && At(index).eTileType == Velmor::TileType::TileType_VacationSpot;
}

}  // namespace VelmorServer
