#pragma once
// A game's record as JSON lines, and its replay: the first line names the seed, the buy-in, the
// seats and the options that change what the rules send (auction length, turn limit); then each accepted input ({"in": ...}) is followed by the messages it produced
// ({"out": ...}); a finished game ends with {"end": ...}. Feeding the inputs to a fresh game of
// the same seed must give the same messages, byte for byte.
#include "server/game/GameRules.h"

#include <boost/json/object.hpp>

#include <istream>
#include <string>
#include <vector>

namespace VelmorServer {

class GameReplay {
public:
    static boost::json::object Header(const GameState& state, const std::string& room, const GameOptions& options);
    static boost::json::object Input(const GameInput& input);
    // The input of an {"in": ...} line's object, as Input wrote it; throws on a malformed one.
    static GameInput ReadInput(const boost::json::object& in);
    // The knobs a record's header keeps (auction, turn limit, the waits' lengths, the edition)
    // into `options`; what an older header lacks stays as it is, but a missing edition is the first.
    static void ReadOptions(const boost::json::object& header, GameOptions& options);
    static boost::json::object Output(const GameMessage& message);
    // The same for a message already written for the wire (`body`), sent to `to`.
    static boost::json::object Output(const std::string& to, const boost::json::object& body);
    static boost::json::object End(const GameState& state, const GameRules& rules);

    // Replays a record through `rules`' board, with the options the record names (a record without
    // them takes `rules`' own). True when every recorded message comes out again in order and
    // nothing else does; `error` says where it first differs.
    static bool Verify(std::istream& lines, const GameRules& rules, std::string& error);
};

}  // namespace VelmorServer
