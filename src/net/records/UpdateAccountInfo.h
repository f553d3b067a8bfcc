#pragma once
// Changed account data ("update_account_info"), after a purchase or a change of main character.
// Read exactly as the "login" answer; a distinct type, so listeners of Login never receive it.
#include "net/records/Login.h"

namespace Velmor {

class UpdateAccountInfo final : public Login {
public:
    using Login::Login;
};

}  // namespace Velmor
