#pragma once
// A listed room changed ("updateroom"). Read exactly as "createroom"; a distinct type, so
// listeners of CreateRoom never receive it.
#include "net/records/CreateRoom.h"

namespace Velmor {

class UpdateRoom final : public CreateRoom {
public:
    using CreateRoom::CreateRoom;
};

}  // namespace Velmor
