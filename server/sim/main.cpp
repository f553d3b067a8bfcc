// velmor-sim: plays games with built-in bots through the rules engine, with no network, and
// prints each game's turns and outcome, then a summary. Exits 1 when an invariant broke or a game
// did not end.
#include "server/sim/Simulator.h"

#include "core/CommandLine.h"
#include "core/EnumName.h"
#include "core/eGameResult.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <iostream>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace VelmorServer;
    int games = 100;
    int players = 4;
    std::uint64_t seed = 1;
    bool quiet = false;
    Velmor::CommandLine line("usage: velmor-sim [options]\n"
                             "Plays N games of bots through the rules engine; game i uses seed S+i.\n");
    line.Number("games", "N", games, 1, INT_MAX, "how many games (default 100)")
        .Number("players", "N", players, 2, 4, "players in each game, 2 to 4 (default 4)")
        .Number<std::uint64_t>("seed", "S", seed, 0, UINT64_MAX, "the first game's seed (default 1)")
        .Flag("quiet", quiet, "print only the summary, not each game");
    const std::string error = line.Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!error.empty()) {
        std::cerr << "velmor-sim: " << error << "\n" << line.Usage();
        return 2;
    }
    if (line.Help()) {
        std::cout << line.Usage();
        return 0;
    }
    const GameRules rules(Board::BuiltIn(), GameOptions{});
    const Simulator simulator(rules);
    std::vector<int> turns;
    std::map<std::string, int> outcomes;
    std::map<std::string, int> choices;
    int ended = 0;
    int limited = 0;
    int broken = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        const auto report = simulator.Play(seed + static_cast<std::uint64_t>(g), players);
        turns.push_back(report.turns);
        ended += report.ended ? 1 : 0;
        limited += report.turnLimit ? 1 : 0;
        const std::string outcome = report.turnLimit ? std::string("TurnLimit")
                                                     : std::string(Velmor::EnumName(static_cast<Velmor::eGameResult>(report.result)));
        ++outcomes[outcome];
        for (const auto& [what, n] : report.choices) choices[what] += n;
        if (!quiet)
            std::cout << "game " << g + 1 << " seed " << report.seed << ": " << report.turns << " turns, "
                      << outcome << ", winner " << report.winner << "\n";
        if (!report.violations.empty()) {
            ++broken;
            for (const auto& v : report.violations) std::cout << "  violation (seed " << report.seed << "): " << v << "\n";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(turns.begin(), turns.end());
    std::cout << "games: " << games << ", ended: " << ended << ", hit the turn limit: " << limited
              << ", with violations: " << broken << "\n";
    std::cout << "turns: median " << turns[turns.size() / 2] << ", shortest " << turns.front() << ", longest " << turns.back() << "\n";
    std::cout << "outcomes:";
    for (const auto& [what, n] : outcomes) std::cout << " " << what << " " << n;
    std::cout << "\ndecisions taken:";
    for (const auto& [what, n] : choices) std::cout << " " << what << " " << n;
    std::cout << "\nspeed: " << static_cast<double>(games) / seconds << " games/s\n";
    return (ended == games && broken == 0) ? 0 : 1;
}
