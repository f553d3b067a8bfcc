#pragma once
// Moved to core/JsonRead.h; this forward stays while branches written against the old place merge in.
#include "core/JsonRead.h"
