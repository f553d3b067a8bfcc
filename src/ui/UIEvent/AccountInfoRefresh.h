#pragma once
// The account's data was replaced: amounts and characters are to be redrawn.
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class AccountInfoRefresh final : public UINotification {};

}  // namespace Velmor::UIEvent
