/*
 * Forwards board queries and requests from panels to one shared set of callbacks that Install
 * replaces as a whole. Each callback is tested on its own, so a provider may fill in just some of
 * them.
 */
#include "ui/screens/common/BoardView.h"

#include <algorithm>
#include <cctype>

namespace Velmor {

namespace {
BoardView::Provider& Current() {
    static BoardView::Provider provider;
    return provider;
}
}  // namespace

void BoardView::Install(Provider provider) { Current() = std::move(provider); }

std::optional<PanelTile> BoardView::Tile(const std::string& tileId) {
    // Calling an empty std::function would throw, hence the test first.
    if (!Current().find) return std::nullopt;
    return Current().find(tileId);
}

void BoardView::StoreTakeOverPrice(const std::string& tileId, std::int64_t price) {
    if (Current().setTakeOverPrice) Current().setTakeOverPrice(tileId, price);
}

void BoardView::AuctionActive(bool on, const std::string& tileId) {
    if (Current().auctionActive) Current().auctionActive(on, tileId);
}

void BoardView::AuctionWon(const std::string& tileId, const std::string& owner) {
    if (Current().auctionWon) Current().auctionWon(tileId, owner);
}

std::string BoardView::FlagSprite(const PanelTile& tile) {
    std::string name = "flag_" + tile.MarkSpriteName;
    // The unsigned char parameter keeps tolower defined for bytes above 127; a mark "Abc" gives
    // "flag_abc".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

}  // namespace Velmor
