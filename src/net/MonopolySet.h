#pragma once
// Moved to game/model/MonopolySet.h; this forward stays while branches written against the old place merge in.
#include "game/model/MonopolySet.h"
