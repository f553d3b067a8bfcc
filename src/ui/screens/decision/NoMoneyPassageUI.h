#pragma once
// A plain panel of the passage without money: opening it does nothing beyond the panel base.
#include "ui/UIBase.h"

namespace Velmor {

class NoMoneyPassageUI : public UIBase {};

}  // namespace Velmor
