/*
 * One switch names the cards that are kept; a code it does not list counts as not active.
 */
#include "rules/CardRules.h"

namespace Velmor::Common {

bool CardRules::IsActive(CardCode card) noexcept {
    switch (card) {
    case CardCode::Tollexemption:
    case CardCode::Tollhalf:
    case CardCode::Escape:
    case CardCode::__Reflect:
    case CardCode::__Defense: return true;
    default: return false;
    }
}

}  // namespace Velmor::Common
