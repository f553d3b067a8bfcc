#pragma once
// The board of a game: its tiles in path order (read from the board content file) and the
// groupings the rules need (colour groups, resorts, the special corners).
#include "rules/Tile.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VelmorServer {

class Board {
public:
    // Reads the board document; throws std::runtime_error naming what is wrong.
    static Board FromJson(std::string_view text);
    // The board compiled into the server (content/board/board.json).
    static const Board& BuiltIn();

    const std::vector<Velmor::Data::Tile>& Tiles() const { return m_Tiles; }
    const Velmor::Data::Tile& At(int index) const { return m_Tiles[static_cast<std::size_t>(index)]; }
    int Size() const { return static_cast<int>(m_Tiles.size()); }
    std::optional<int> Find(std::string_view objectId) const;
    // The first tile of a type, -1 when the board has none.
    int FirstOf(Velmor::TileType type) const;
    // Land tiles by colour group, and the resorts.
    const std::map<std::string, std::vector<int>>& Groups() const { return m_Groups; }
    const std::vector<int>& Resorts() const { return m_Resorts; }
    bool IsLand(int index) const;
    bool IsResort(int index) const;
    // Land or resort: a tile that can be owned.
    bool IsProperty(int index) const { return IsLand(index) || IsResort(index); }

private:
    std::vector<Velmor::Data::Tile> m_Tiles;
    // Hashes a tile's name as a view, so that a name is found without a copy of it.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_Index;
    std::map<std::string, std::vector<int>> m_Groups;
    std::vector<int> m_Resorts;
};

}  // namespace VelmorServer
