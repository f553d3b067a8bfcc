#pragma once
// The global-namespace asset record: the same fields and XML form as Velmor::DUZAsset.
#include "data/DUZAsset.h"

using DUZAsset = Velmor::DUZAsset;
