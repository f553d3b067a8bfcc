#pragma once
// Moved to game/model/Info/Player.h; this forward stays while branches written against the old place merge in.
#include "game/model/Info/Player.h"
