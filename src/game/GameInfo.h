#pragma once
// Moved to game/model/GameInfo.h; this forward stays while branches written against the old place merge in.
#include "game/model/GameInfo.h"
