#pragma once
// What the in-game panels read of the board and the little they ask of it: a tile's description
// (name, price list), its picture's mark and the buildings standing on it; storing an offered
// takeover price on a tile; ending the auction highlight; the auctioned land's new owner. The board installs its provider when
// it loads; without one every tile reads as missing and the requests do nothing, so a panel
// opened without a board shows what its record says and nothing more.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rules/Tile.h"

namespace Velmor {

// One tile as the panels see it.
struct PanelTile {
    Data::Tile Desc;
    std::string MarkSpriteName;
    std::vector<std::int32_t> BuildList;  // indexed by BuildingLevel
};

class BoardView {
public:
    struct Provider {
        std::function<std::optional<PanelTile>(const std::string& tileId)> find;
        std::function<void(const std::string& tileId, std::int64_t price)> setTakeOverPrice;
        std::function<void(bool on, const std::string& tileId)> auctionActive;
        std::function<void(const std::string& tileId, const std::string& owner)> auctionWon;
    };

    static void Install(Provider provider);
    static void Uninstall() { Install({}); }

    static std::optional<PanelTile> Tile(const std::string& tileId);
    static void StoreTakeOverPrice(const std::string& tileId, std::int64_t price);
    static void AuctionActive(bool on, const std::string& tileId);
    // The auction's winner now owns the tile as bare land: its flag goes up.
    static void AuctionWon(const std::string& tileId, const std::string& owner);

    // The tile's picture: "flag_{mark}" in lower case.
    static std::string FlagSprite(const PanelTile& tile);
};

}  // namespace Velmor
