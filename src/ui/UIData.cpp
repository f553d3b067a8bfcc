#include "ui/UIData.h"

namespace Velmor {

// The tile is found on the board by its identifier once a board is loaded; until then the
// record carries the identifier alone.
UITakeoverPanelData::UITakeoverPanelData(std::string tileId, std::int64_t price)
    : _tileId(std::move(tileId)), _price(price) {}

UIAuctionPanelData::UIAuctionPanelData(std::string tileId, std::int64_t minPrice, std::int64_t callPrice)
    : _tileId(std::move(tileId)), _minprice(minPrice), _callprice(callPrice) {}

}  // namespace Velmor
