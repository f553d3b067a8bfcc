#pragma once
// Which fortune cards the holder keeps: the client, the server and the bots must agree on it, or
// a kept card would be spent at once (or the other way round).
#include "core/CardCode.h"

namespace Velmor::Common {

class CardRules {
public:
    CardRules() = delete;

    // An active card is kept in the hand and played when its moment comes (the two toll cards,
    // the escape, reflect and defense); every other card takes effect when it is drawn.
    static bool IsActive(CardCode card) noexcept;
};

}  // namespace Velmor::Common
