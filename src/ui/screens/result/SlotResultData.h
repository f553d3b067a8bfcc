#pragma once
// The record of one result row: a player's final rank and assets.
#include "model/Rank.h"
#include "ui/SlotData.h"

namespace Velmor {

class SlotResultData : public SlotData {
public:
    explicit SlotResultData(Rank r) : rank(std::move(r)) {}
    Rank rank;
};

}  // namespace Velmor
