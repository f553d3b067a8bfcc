/*
 * Turns a game into JSON objects for its record and checks a record by playing it again. The
 * writers each build one object, and the readers turn the header's options and the recorded inputs
 * back into the types the rules take. Verify joins the two directions: it starts a game from the
 * header, steps it with each input and holds the resulting messages in a queue until the recorded
 * ones have matched them. Both sides of that comparison are serialized here, so a change to what a
 * writer puts out also changes which records still match.
 */
#include "server/game/GameReplay.h"

#include "server/game/GameWire.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <deque>
#include <type_traits>

namespace VelmorServer {

namespace json = boost::json;

// The players are written in the order of `state.players`, and Verify seats them in that order
// again, so player indices mean the same in the replay. The edition stands beside "options", not
// inside it, which is why ReadOptions looks for it separately.
json::object GameReplay::Header(const GameState& state, const std::string& room, const GameOptions& options) {
    json::array players;
    for (const auto& p : state.players) players.emplace_back(json::object{{"id", p.id}, {"nickname", p.nickname}});
    // A timeout is recorded as an input of its own, but the waits' lengths are kept too: a
    // silent seat's short decision re-arms a wait only when it is the shorter one, which decides
    // the wait's number.
    const json::object knobs{{"auction_seconds", options.auctionSeconds},
                             {"max_turns", options.maxTurns},
                             {"end_code_timeout_ms", options.endCodeTimeoutMs},
                             {"decision_timeout_ms", options.decisionTimeoutMs},
                             {"silent_decision_timeout_ms", options.silentDecisionTimeoutMs},
                             {"silent_after_missed_waits", options.silentAfterMissedWaits},
                             {"walk_tile_ms", options.walkTileMs},
                             {"loading_timeout_ms", options.loadingTimeoutMs}};
    // The seed goes out as decimal text because it is an unsigned 64-bit number, and a JSON reader
    // that holds numbers as doubles is exact only up to 2^53. Verify reads it back with
    // std::stoull.
    return json::object{{"room", room},       {"seed", std::to_string(state.seed)}, {"buyin", state.buyIn},
                        {"options", knobs}, {"players", std::move(players)}, {"edition", options.edition}};
}

json::object GameReplay::Input(const GameInput& input) {
    json::object in;
    switch (input.kind) {
    case GameInput::Kind::Start: in["kind"] = "start"; break;
    case GameInput::Kind::Request:
        in["kind"] = "request";
        in["user"] = input.userId;
        in["cmd"] = input.cmd;
        in["body"] = input.body;
        break;
    case GameInput::Kind::Timeout:
        in["kind"] = "timeout";
        // The wait's number is kept because a timeout counts only for the wait it was armed for;
        // the replay has to number its waits the same way for this input to take effect again.
        in["seq"] = input.seq;
        break;
    case GameInput::Kind::Left:
    case GameInput::Kind::Away:
    case GameInput::Kind::Back:
        in["kind"] = input.kind == GameInput::Kind::Left ? "left" : input.kind == GameInput::Kind::Away ? "away" : "back";
        in["user"] = input.userId;
        break;
    }
    // The outer key tells Verify what a line is, so it must stay distinct from "out" and "end".
    return json::object{{"in", std::move(in)}};
}

// Once "options" is present, the auction length and turn limit are required and at() throws
// without them; the other knobs may be missing.
void GameReplay::ReadOptions(const json::object& header, GameOptions& options) {
    if (const auto* value = header.if_contains("options")) {
        const auto& knobs = value->as_object();
        options.auctionSeconds = knobs.at("auction_seconds").to_number<int>();
        options.maxTurns = knobs.at("max_turns").to_number<int>();
        // Records from before the waits' lengths were kept replay with the rules' own.
        const auto length = [&knobs](const char* name, auto& member) {
            // Converts to the member's own type, so one lambda serves the int and the 64-bit
            // knobs. A number that does not fit that type throws instead of being cut short.
            if (const auto* v = knobs.if_contains(name)) member = v->to_number<std::remove_reference_t<decltype(member)>>();
        };
        length("end_code_timeout_ms", options.endCodeTimeoutMs);
        length("decision_timeout_ms", options.decisionTimeoutMs);
        length("silent_decision_timeout_ms", options.silentDecisionTimeoutMs);
        length("silent_after_missed_waits", options.silentAfterMissedWaits);
        length("walk_tile_ms", options.walkTileMs);
        length("loading_timeout_ms", options.loadingTimeoutMs);
    }
    // A record without an edition was played under the first.
    const auto* edition = header.if_contains("edition");
    // Set even when the header has no edition: Verify passes in a copy of the current rules'
    // options, whose later edition would otherwise be applied to an old record.
    options.edition = edition != nullptr ? edition->to_number<int>() : 1;
}

GameInput GameReplay::ReadInput(const json::object& in) {
    const auto kind = std::string(in.at("kind").as_string());
    if (kind == "request")
        return GameInput::Request(std::string(in.at("user").as_string()), std::string(in.at("cmd").as_string()),
                                  in.at("body").as_object());
    if (kind == "timeout") return GameInput::Timeout(in.at("seq").to_number<std::uint64_t>());
    if (kind == "left") return GameInput::Left(std::string(in.at("user").as_string()));
    if (kind == "away") return GameInput::Away(std::string(in.at("user").as_string()));
    if (kind == "back") return GameInput::Back(std::string(in.at("user").as_string()));
    return GameInput::Start();
}

// Uses the same GameWire body that a client receives, so the record and the replay compare wire
// JSON and not the typed events.
json::object GameReplay::Output(const GameMessage& message) { return Output(message.to, GameWire::Body(message)); }

json::object GameReplay::Output(const std::string& to, const json::object& body) {
    return json::object{{"out", json::object{{"to", to}, {"body", body}}}};
}

// Ranks count from 0, so the winner's entry has rank 0. Assets are worked out from the state
// passed in, which therefore has to be the final one.
json::object GameReplay::End(const GameState& state, const GameRules& rules) {
    json::array ranking;
    for (std::size_t i = 0; i < state.ranking.size(); ++i) {
        const int p = state.ranking[i];
        ranking.emplace_back(json::object{{"id", state.players[static_cast<std::size_t>(p)].id},
                                          {"rank", static_cast<int>(i)},
                                          {"assets", rules.TotalAssets(state, p)}});
    }
    return json::object{{"end", json::object{{"turns", state.turnCount}, {"result", state.result}, {"ranking", std::move(ranking)}}}};
}

// Suppose an input produces messages A and B but the record holds only A before the next input: A
// is matched and removed, B is still queued when the next input is read, and Verify reports that
// the replay also sends B.
bool GameReplay::Verify(std::istream& lines, const GameRules& rules, std::string& error) {
    std::string line;
    if (!std::getline(lines, line)) {
        error = "empty record";
        return false;
    }
    GameOptions options = rules.Options();
    std::vector<Seat> seats;
    std::int64_t buyIn = 0;
    std::uint64_t seed = 0;
    // One handler covers the whole header, so a missing member, a wrong type or a seed that is not
    // a number all end as "bad header".
    try {
        const auto header = json::parse(line).as_object();
        ReadOptions(header, options);
        for (const auto& p : header.at("players").as_array())
            seats.push_back({std::string(p.at("id").as_string()), std::string(p.at("nickname").as_string())});
        buyIn = header.at("buyin").as_int64();
        seed = std::stoull(std::string(header.at("seed").as_string()));
    } catch (const std::exception& e) {
        error = std::string("bad header: ") + e.what();
        return false;
    }
    const GameRules replay(rules.GetBoard(), options);
    GameState state = replay.NewGame(buyIn, seats, seed);
    std::deque<std::string> expected;   // recorded messages not yet matched
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        json::value entry;
        try {
            entry = json::parse(line);
        } catch (const std::exception& e) {
            error = "line " + std::to_string(number) + ": " + e.what();
            return false;
        }
        const auto& o = entry.as_object();
        if (const auto* out = o.if_contains("out")) {
            // The recorded message is parsed and serialized again, so spacing in the record does
            // not matter, but the order of members does, since Boost.JSON objects keep insertion
            // order.
            if (expected.empty() || expected.front() != json::serialize(*out)) {
                error = "line " + std::to_string(number) + ": the replay does not send " + json::serialize(*out);
                return false;
            }
            expected.pop_front();
            continue;
        }
        // An input or end line closes the previous input's messages, so the queue must be empty
        // before the game moves on.
        if (!expected.empty()) {
            error = "line " + std::to_string(number) + ": the replay also sends " + expected.front();
            return false;
        }
        // The end line is not compared; reaching it with an empty queue is enough.
        if (o.contains("end")) continue;
        const GameInput input = ReadInput(o.at("in").as_object());
        const auto result = replay.Step(state, input);
        // Takes the value inside "out", without its wrapper, to match what the recorded line is
        // compared by.
        for (const auto& m : result.messages) expected.push_back(json::serialize(Output(m).at("out")));
    }
    if (!expected.empty()) {
        error = "the replay sends more at the end: " + expected.front();
        return false;
    }
    return true;
}

}  // namespace VelmorServer
