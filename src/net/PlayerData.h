#pragma once
// Moved to game/model/PlayerData.h; this forward stays while branches written against the old place merge in.
#include "game/model/PlayerData.h"
