#pragma once
// Why an answer failed, carried in the `reason` member of failed answers and of "error".
#include "core/EnumName.h"

namespace Velmor {

enum class PacketReason : std::int32_t {
    Unknown = 0,
    NOT_EXIST_ACCOUNT = 1,
    EXIST_NICKNAME = 2,
    EXIST_LOBBY_SESSION = 3,
    EMPTY_LOBBY_SESSION = 4,
    NOT_EXIST_ROOM = 5,
    NOT_JAIL = 6,
    LackOfMarble = 7,
    LackOfGem = 8,
    LackOfCoin = 9,
    EXIST_CHARACTER = 10,
    NOT_HAVE_CHARACTER = 11,
    DUPLICATE_LOGIN = 12,
};
VELMOR_ENUM_NAMES(PacketReason,
    Unknown, NOT_EXIST_ACCOUNT, EXIST_NICKNAME, EXIST_LOBBY_SESSION, EMPTY_LOBBY_SESSION,
    NOT_EXIST_ROOM, NOT_JAIL, LackOfMarble, LackOfGem, LackOfCoin, EXIST_CHARACTER,
    NOT_HAVE_CHARACTER, DUPLICATE_LOGIN)

}  // namespace Velmor
