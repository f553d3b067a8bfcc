#pragma once
// How often each rule of the game fired in one game, counted from the messages the rules sent:
// land, buildings and landmarks bought, resorts, tolls paid, takeovers, sales to the bank,
// olympics, world tours, auctions (opened and sold), the desert island, each fortune card drawn,
// bankruptcies, and the offers a player could not afford.
#include "server/game/GameRules.h"

#include <map>
#include <string>
#include <vector>

namespace VelmorServer {

class RuleTally {
public:
    explicit RuleTally(const Board& board) : m_Board(board) {}

    // The messages of one step; `before` is the state the step started from.
    void Add(const std::vector<TileState>& before, const std::vector<GameMessage>& messages);

    const std::map<std::string, int>& Counts() const { return m_Counts; }
    int Of(const std::string& rule) const;

    // The rows every tally prints, in order (a card is "card " and its name).
    static const std::vector<std::string>& Rules();

private:
    void Count(const std::string& rule, int n = 1) { m_Counts[rule] += n; }

    const Board& m_Board;
    std::map<std::string, int> m_Counts;
};

}  // namespace VelmorServer
