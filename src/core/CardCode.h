#pragma once
// Fortune card; the enumerator name is also the card's key in the card table.
#include "core/EnumName.h"

namespace Velmor {

enum class CardCode : std::int32_t {
    EMPTY = -1,
    Worldtravel = 0,
    Olympic = 1,
    Gostart = 2,
    Gojail = 3,
    Tollexemption = 4,
    Tollhalf = 5,
    Escape = 6,
    __Swop = 7,
    __Sale = 8,
    __Gamble = 9,
    __Doubletoll = 10,
    __Donate = 11,
    __Help = 12,
    __Olympichelp = 13,
    __Lotto = 14,
    __Magicbuild = 15,
    __Reflect = 16,
    __Defense = 17,
    __Gogobless = 18,
};
VELMOR_ENUM_NAMES(CardCode,
    EMPTY, Worldtravel, Olympic, Gostart, Gojail, Tollexemption, Tollhalf, Escape, __Swop,
    __Sale, __Gamble, __Doubletoll, __Donate, __Help, __Olympichelp, __Lotto, __Magicbuild,
    __Reflect, __Defense, __Gogobless)

}  // namespace Velmor
