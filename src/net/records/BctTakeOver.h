#pragma once
// A property changed hands by takeover ("bct_takeover"): the side that took it (`to`) and the
// previous owner (`from`).
#include <boost/json/array.hpp>

#include <cstdint>
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctTakeOver final : public GameEvent {
public:
    explicit BctTakeOver(boost::json::value packet);

    const std::string& ToUID() const noexcept { return _toUid; }
    const std::string& ToTileID() const noexcept { return _toTileId; }
    std::int64_t ToMarble() const noexcept { return _toMarble; }
    // The new owner's lands as sent; nullptr when missing.
    const boost::json::array* ToLands() const noexcept;

    const std::string& FromUID() const noexcept { return _fromUid; }
    const std::string& FromTileID() const noexcept { return _fromTileId; }   // the tile taken over
    std::int64_t FromMarble() const noexcept { return _fromMarble; }
    const boost::json::array* FromLands() const noexcept;

private:
    std::string _toUid;
    std::string _toTileId;
    std::int64_t _toMarble = 0;
    std::string _fromUid;
    std::string _fromTileId;
    std::int64_t _fromMarble = 0;
};

}  // namespace Velmor
