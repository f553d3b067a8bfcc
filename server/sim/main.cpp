// velmor-sim: plays games with built-in bots through the rules engine, with no network, and
// prints each game's turns, length at a human pace, outcome and the rules that fired, then a
// summary. Exits 1 when an invariant broke or a game did not end.
#include "server/sim/BotPolicy.h"
#include "server/sim/RuleTally.h"
#include "server/sim/Simulator.h"

#include "core/CommandLine.h"
#include "core/EnumName.h"
#include "core/eGameResult.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The 100.0 makes the division a floating one: 1 of 3 gives 33.3, where integers would give 0. An
// empty whole gives 0 instead of dividing by zero.
double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// The rows of a tally: the fixed rules, then the cards in name order.
std::vector<std::string> TallyRows(const std::map<std::string, int>& counts) {
    // Starts from a copy of the fixed rows, so they show even at 0, while a card gets a row only
    // if it was drawn. The map is sorted by key, which puts the cards in name order. The space in
    // the prefix matters: without it the fixed row "cards" would be added twice.
    auto rows = VelmorServer::RuleTally::Rules();
    for (const auto& [rule, n] : counts)
        if (rule.starts_with("card ")) rows.push_back(rule);
    return rows;
}

// Looks up without inserting, since a rule or choice that never came up has no entry.
int CountOf(const std::map<std::string, int>& counts, const std::string& key) {
    const auto at = counts.find(key);
    return at == counts.end() ? 0 : at->second;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace VelmorServer;
    // These values stand when an option is not given. The help texts below repeat them, so change
    // both together.
    int games = 100;
    int players = 4;
    std::uint64_t seed = 1;
    bool quiet = false;
    std::string botsText = "careful";
    std::string boardFile;
    Velmor::CommandLine line("usage: velmor-sim [options]\n"
                             "Plays N games of bots through the rules engine; game i uses seed S+i.\n");
    // The summary reads the first, middle and last elements of the sorted results, so it needs at
    // least one game.
    line.Number("games", "N", games, 1, INT_MAX, "how many games (default 100)")
        .Number("players", "N", players, 2, 4, "players in each game, 2 to 4 (default 4)")
        .Number<std::uint64_t>("seed", "S", seed, 0, UINT64_MAX, "the first game's seed (default 1)")
        .Text("bots", "LIST", botsText,
              "how the bots play: careful or random, one for every seat or one per seat separated by commas "
              "(careful,random,careful,careful); the list repeats over the seats (default careful)")
        .Text("board", "FILE", boardFile, "play on this board file instead of the built-in one (to try prices)")
        .Flag("quiet", quiet, "print only the summary, not each game");
    // Skips the program's name. A bad command line exits with 2, which keeps it apart from the 1
    // of games that went wrong.
    const std::string error = line.Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!error.empty()) {
        std::cerr << "velmor-sim: " << error << "\n" << line.Usage();
        return 2;
    }
    // Help that was asked for goes to standard output with exit code 0; the usage after an error
    // goes to standard error.
    if (line.Help()) {
        std::cout << line.Usage();
        return 0;
    }
    const auto policies = ParseBotPolicies(botsText);
    if (!policies) {
        std::cerr << "velmor-sim: --bots '" << botsText << "': must be careful or random, or a list of them separated by commas\n";
        return 2;
    }
    Board board = Board::BuiltIn();
    if (!boardFile.empty()) {
        std::ifstream in(boardFile);
        std::stringstream text;
        text << in.rdbuf();
        try {
            // Thrown inside the try so that an unreadable file and a board that does not parse end
            // in the same message and exit code. Copying from rdbuf() does not set the end-of-file
            // flag on the stream, so this test sees a failed open and not the normal end of the
            // text.
            if (!in) throw std::runtime_error("cannot be read");
            board = Board::FromJson(text.str());
        } catch (const std::exception& e) {
            std::cerr << "velmor-sim: --board '" << boardFile << "': " << e.what() << "\n";
            return 2;
        }
    }
    const GameRules rules(board, GameOptions{});
    // The simulator keeps only a reference to the rules, so they must outlive it.
    const Simulator simulator(rules);
    std::vector<int> turns;
    std::vector<double> minutes;
    std::map<std::string, int> outcomes;
    std::map<std::string, int> choices;
    std::map<std::string, int> fired;
    int ended = 0;
    int limited = 0;
    int broken = 0;
    int withLandmark = 0;
    int needless = 0;   // games with a bankruptcy that had tiles to sell
    const auto start = std::chrono::steady_clock::now();
    std::cout << std::fixed << std::setprecision(1);
    for (int g = 0; g < games; ++g) {
        // Each game has its own seed, so one game can be replayed alone: with --seed 1 the third
        // game runs on seed 3, and --seed 3 --games 1 plays it again if the players, bots and
        // board are the same.
        const auto report = simulator.Play(seed + static_cast<std::uint64_t>(g), players, *policies);
        turns.push_back(report.turns);
        minutes.push_back(report.seconds / 60.0);
        ended += report.ended ? 1 : 0;
        limited += report.turnLimit ? 1 : 0;
        withLandmark += CountOf(report.rules, "landmarks") > 0 ? 1 : 0;
        // Counts games, not bankruptcies: two in one game still add 1.
        needless += CountOf(report.choices, "bankrupt_with_tiles") > 0 ? 1 : 0;
        // A game ended by the turn limit has the result None, so it gets a label of its own here.
        const std::string outcome = report.turnLimit ? std::string("TurnLimit")
                                                     : std::string(Velmor::EnumName(static_cast<Velmor::eGameResult>(report.result)));
        ++outcomes[outcome];
        for (const auto& [what, n] : report.choices) choices[what] += n;
        for (const auto& [what, n] : report.rules) fired[what] += n;
        if (!quiet) {
            std::cout << "game " << g + 1 << " seed " << report.seed << ": " << report.turns << " turns, " << report.seconds / 60.0
                      << " min, " << outcome << ", winner " << report.winner << "; rules:";
            for (const auto& rule : TallyRows(report.rules)) std::cout << " " << rule << " " << CountOf(report.rules, rule);
            std::cout << "\n";
        }
        // Printed even with --quiet, with the seed needed to replay the game. A game counts as
        // broken once, however many violations it has.
        if (!report.violations.empty()) {
            ++broken;
            for (const auto& v : report.violations) std::cout << "  violation (seed " << report.seed << "): " << v << "\n";
        }
    }
    // The time includes printing the games, so the speed at the end is higher with --quiet. A
    // steady clock is not moved by changes of the system time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Sorted, the front is the shortest, the back the longest and the middle the median; for an
    // even number it is the upper of the two middle ones, so the 51st of 100. The two lists are
    // sorted apart, so equal positions no longer mean the same game.
    std::sort(turns.begin(), turns.end());
    std::sort(minutes.begin(), minutes.end());
    std::cout << "games: " << games << ", ended: " << ended << ", hit the turn limit: " << limited
              << ", with violations: " << broken << "\n";
    std::cout << "turns: median " << turns[turns.size() / 2] << ", shortest " << turns.front() << ", longest " << turns.back() << "\n";
    std::cout << "human pace (min): median " << minutes[minutes.size() / 2] << ", shortest " << minutes.front() << ", longest "
              << minutes.back() << "\n";
    std::cout << "outcomes:";
    for (const auto& [what, n] : outcomes) std::cout << " " << what << " " << n << " (" << Percent(n, games) << " %)";
    std::cout << "\ngames with a landmark: " << withLandmark << " (" << Percent(withLandmark, games) << " %)";
    std::cout << "\ngames with a bankruptcy that had tiles to sell: " << needless << " (" << Percent(needless, games) << " %)";
    std::cout << "\nrules fired per game:" << std::setprecision(2);
    // An average over all games, in two decimals because rare rules are small: 3 in 100 games
    // shows as 0.03.
    for (const auto& rule : TallyRows(fired))
        std::cout << " " << rule << " " << static_cast<double>(CountOf(fired, rule)) / games;
    std::cout << std::setprecision(1);
    std::cout << "\ndecisions taken:";
    for (const auto& [what, n] : choices) std::cout << " " << what << " " << n;
    std::cout << "\nspeed: " << static_cast<double>(games) / seconds << " games/s\n";
    return (ended == games && broken == 0) ? 0 : 1;
}
