#pragma once
// The game ended: the winner and the ranking.
#include <string>
#include <vector>

#include "model/Rank.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class GameResult final : public UINotification {
public:
    GameResult(std::string winnerId, std::vector<Rank> rankList)
        : WinnerID(std::move(winnerId)), RankList(std::move(rankList)) {}

    std::string WinnerID;
    std::vector<Rank> RankList;
};

}  // namespace Velmor::UIEvent
