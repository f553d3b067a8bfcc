#pragma once
// The owner of the turn is on the desert island and must choose how to leave ("bct_jail").
#include <cstdint>
#include <string>

#include "core/CardCode.h"
#include "net/GameEvent.h"

namespace Velmor {

class BctJail final : public GameEvent {
public:
    explicit BctJail(boost::json::value packet);

    const std::string& Turn_Owner() const noexcept { return _turn_owner; }
    // Text shown with the dice choice, unchanged.
    const std::string& Dice() const noexcept { return _dice; }
    // Price of leaving by paying.
    std::int64_t EscapeMarble() const noexcept { return _escapeMarble; }
    // The escape card the player may use; EMPTY when the message names none.
    CardCode Card() const noexcept { return _card; }

private:
    std::string _turn_owner;
    std::string _dice;
    std::int64_t _escapeMarble = 0;
    CardCode _card = CardCode::EMPTY;
};

}  // namespace Velmor
