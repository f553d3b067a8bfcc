#pragma once
// A player's decision, sent as the `action` member of decision requests.
#include "core/EnumName.h"

namespace Velmor {

enum class UserAction : std::int32_t {
    OK = 0,
    Cancel = 1,
    Call = 2,
    GiveUp = 3,
    UpPrice = 4,
    DownPrice = 5,
    Loan = 6,
    Sell = 7,
    Bankrupt = 8,
    UsePassiveCard = 9,
    Max = 10,
};
VELMOR_ENUM_NAMES(UserAction,
    OK, Cancel, Call, GiveUp, UpPrice, DownPrice, Loan, Sell, Bankrupt, UsePassiveCard, Max)

}  // namespace Velmor
