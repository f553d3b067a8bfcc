#pragma once
// A plain panel of the world tour: opening it does nothing beyond the panel base.
#include "ui/UIBase.h"

namespace Velmor {

class Panel_WorldTour : public UIBase {};

}  // namespace Velmor
