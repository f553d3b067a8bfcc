#pragma once
// Moved to game/model/Rank.h; this forward stays while branches written against the old place merge in.
#include "game/model/Rank.h"
