#pragma once
// Moved to game/model/MyInfo.h; this forward stays while branches written against the old place merge in.
#include "game/model/MyInfo.h"
