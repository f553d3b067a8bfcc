#pragma once
// Plays whole games with bot players through the rules engine, with no network, and checks the
// invariants of the rules on every step: money is conserved but for the bank's payments, no
// tile has two owners and only players still in own tiles, no cash is negative, every game ends,
// and no step waits for a decision or an end code that nobody gives.
#include "server/game/GameRules.h"
#include "server/sim/BotPolicy.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VelmorServer {

struct GameReport {
    std::uint64_t seed = 0;
    int players = 0;
    int turns = 0;
    bool ended = false;        // a "Result" was sent
    bool turnLimit = false;    // ended by the turn limit rather than by a win
    int result = -1;           // eGameResult
    std::string winner;
    int steps = 0;
    std::vector<std::string> violations;
    std::map<std::string, int> choices;   // decision kinds the bots took, summed over the seats
    std::vector<std::map<std::string, int>> seatChoices;   // the same, seat by seat
    std::map<std::string, int> rules;     // how often each rule fired (RuleTally)
    double seconds = 0.0;                 // the game's length at a human pace (HumanPace)
};

class Simulator {
public:
    explicit Simulator(const GameRules& rules) : m_Rules(rules) {}
    // One game of `players` bots; seat i plays policies[i % size] (careful for an empty list).
    GameReport Play(std::uint64_t seed, int players, const std::vector<BotPolicy>& policies = {}, std::int64_t buyIn = 1000000) const;

private:
    // The faults of the tiles (buildings, owners) in the state, in board order.
    std::vector<std::string> TileFaults(const GameState& state) const;
    // Every invariant of one step; `tileFaults` are TileFaults(state).
    void Check(const GameState& state, const std::vector<GameMessage>& messages, const std::vector<std::string>& tileFaults,
               GameReport& report) const;

    const GameRules& m_Rules;
};

}  // namespace VelmorServer
