#pragma once
// A purchase or construction on a tile has happened ("bct_buy_land").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/GameEvent.h"
#include "net/MonopolySet.h"

namespace Velmor {

class BtcBuyLand final : public GameEvent {
public:
    explicit BtcBuyLand(boost::json::value packet);

    const std::string& Owner() const noexcept { return _owner; }     // the buyer
    const std::string& TileId() const noexcept { return _tileId; }
    // The building list now standing on the tile; none when the array is empty or missing.
    const std::optional<std::vector<std::int32_t>>& BuildList() const noexcept { return _buildList; }
    std::int64_t Marble() const noexcept { return _marble; }          // the buyer's marble afterwards
    // The buyer's lands and resorts; none when empty or missing.
    const std::optional<std::vector<std::string>>& Lands() const noexcept { return _lands; }
    const std::optional<std::vector<std::string>>& VacationList() const noexcept { return _vacationlist; }
    bool Monopoly() const noexcept { return _monopoly; }

    // Read only when the message carries `monopoly` at all.
    std::optional<std::vector<MonopolySet>> monopolyList;

private:
    std::string _owner;
    std::string _tileId;
    std::optional<std::vector<std::int32_t>> _buildList;
    std::int64_t _marble = 0;
    std::optional<std::vector<std::string>> _lands;
    std::optional<std::vector<std::string>> _vacationlist;
    bool _monopoly = false;
};

}  // namespace Velmor
