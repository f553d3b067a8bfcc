// velmor-sim: plays games with built-in bots through the rules engine, with no network, and
// prints each game's turns and outcome, then a summary. Exits 1 when an invariant broke or a game
// did not end.
#include "server/sim/Simulator.h"

#include "core/EnumName.h"
#include "core/eGameResult.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Goes to standard output for --help and to standard error after a bad command line.
const char* USAGE =
    "usage: velmor-sim [--games N] [--players 2..4] [--seed S] [--quiet]\n"
    "  Plays N games (default 100) of bots through the rules engine; game i uses seed S+i.\n";

}  // namespace

// Exit code 2 means a bad command line, as distinct from 1 for games that failed.
int main(int argc, char** argv) {
    using namespace VelmorServer;
    int games = 100;
    int players = 4;
    std::uint64_t seed = 1;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and advances the loop index, so the loop does not read the value
        // as an option. It takes whatever follows: "--games --quiet" ends as a bad value for
        // --games.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "velmor-sim: " << arg << " needs a value\n" << USAGE;
                std::exit(2);
            }
            return argv[++i];
        };
        // The number conversions throw on text without a number or out of range, and both are
        // reported as a bad value.
        try {
            if (arg == "--games") games = std::stoi(value());
            else if (arg == "--players") players = std::stoi(value());
            else if (arg == "--seed") seed = std::stoull(value());
            else if (arg == "--quiet") quiet = true;
            else if (arg == "--help" || arg == "-h") {
                std::cout << USAGE;
                return 0;
            } else {
                std::cerr << "velmor-sim: unknown option " << arg << "\n" << USAGE;
                return 2;
            }
        } catch (const std::exception&) {
            std::cerr << "velmor-sim: bad value for " << arg << "\n" << USAGE;
            return 2;
        }
    }
    // At least one game also guarantees that the sorted turns below are not empty when the median,
    // shortest and longest are read.
    if (games < 1 || players < 2 || players > 4) {
        std::cerr << "velmor-sim: --games must be at least 1 and --players 2 to 4\n" << USAGE;
        return 2;
    }
    // The simulator keeps a reference to these rules, so they must be declared first and outlive
    // it.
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
        // Each game gets its own seed, so one can be replayed alone: with --seed 1 the fifth game
        // uses seed 5, and --games 1 --seed 5 with the same number of players repeats it.
        const auto report = simulator.Play(seed + static_cast<std::uint64_t>(g), players);
        turns.push_back(report.turns);
        ended += report.ended ? 1 : 0;
        limited += report.turnLimit ? 1 : 0;
        // A turn limit leaves the result at None, so it gets its own name among the outcomes.
        const std::string outcome = report.turnLimit ? std::string("TurnLimit")
                                                     : std::string(Velmor::EnumName(static_cast<Velmor::eGameResult>(report.result)));
        ++outcomes[outcome];
        for (const auto& [what, n] : report.choices) choices[what] += n;
        if (!quiet)
            std::cout << "game " << g + 1 << " seed " << report.seed << ": " << report.turns << " turns, "
                      << outcome << ", winner " << report.winner << "\n";
        // Violations are printed even with --quiet, with the seed needed to replay the game.
        if (!report.violations.empty()) {
            ++broken;
            for (const auto& v : report.violations) std::cout << "  violation (seed " << report.seed << "): " << v << "\n";
        }
    }
    // The steady clock is not affected by changes to the system time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::sort(turns.begin(), turns.end());
    std::cout << "games: " << games << ", ended: " << ended << ", hit the turn limit: " << limited
              << ", with violations: " << broken << "\n";
    // Sorting puts the shortest first and the longest last. For an even number of games the median
    // is the upper of the two middle values: with 100 games, index 50, the 51st smallest.
    std::cout << "turns: median " << turns[turns.size() / 2] << ", shortest " << turns.front() << ", longest " << turns.back() << "\n";
    std::cout << "outcomes:";
    for (const auto& [what, n] : outcomes) std::cout << " " << what << " " << n;
    std::cout << "\ndecisions taken:";
    for (const auto& [what, n] : choices) std::cout << " " << what << " " << n;
    std::cout << "\nspeed: " << static_cast<double>(games) / seconds << " games/s\n";
    // Both tests matter, since a script reading the exit code should see a game that never ended
    // as well as one that broke a rule.
    return (ended == games && broken == 0) ? 0 : 1;
}
