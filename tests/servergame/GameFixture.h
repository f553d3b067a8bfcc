#pragma once
// Drives one game of the rules engine step by step for the tests: players "p0".."p3", a helper
// that answers every end code owed, scripted dice and cards, and the messages of the last steps
// as the room gets them (their JSON).
#include "server/game/GameRules.h"
#include "server/game/GameWire.h"

#include "core/Action.h"
#include "core/EAction.h"
#include "core/EnumName.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VelmorServerTest {

using namespace VelmorServer;

class GameFixture : public ::testing::Test {
public:
    static constexpr std::int64_t BUYIN = 1000000;

    // A message as it goes on the wire, and a step's messages so.
    struct WireMessage {
        std::string to;
        boost::json::object body;
    };
    struct WireResult {
        std::vector<WireMessage> messages;
        bool refused = false;
    };

    GameFixture() = default;
    // A fixture whose game runs under options of its own.
    explicit GameFixture(const GameOptions& options) : rules{Board::BuiltIn(), options} {}

    GameRules rules{Board::BuiltIn(), GameOptions{}};
    GameState s;
    std::vector<WireMessage> log;   // every message since the last Clear()

    static std::string Id(int p) { return "p" + std::to_string(p); }
    const Board& B() const { return rules.GetBoard(); }
    int Tile(const std::string& id) const { return *B().Find(id); }

    void NewGame(int players, std::uint64_t seed = 7) {
        std::vector<Seat> seats;
        for (int i = 0; i < players; ++i) seats.push_back({Id(i), "Player " + std::to_string(i)});
        s = rules.NewGame(BUYIN, seats, seed);
        log.clear();
    }

    WireResult Feed(const GameInput& input) {
        const auto result = rules.Step(s, input);
        WireResult wire{{}, result.refused};
        for (const auto& m : result.messages) wire.messages.push_back({m.to, GameWire::Body(m)});
        log.insert(log.end(), wire.messages.begin(), wire.messages.end());
        return wire;
    }
    WireResult Send(int p, const std::string& cmd, boost::json::object body = {}) {
        body["cmd"] = cmd;
        return Feed(GameInput::Request(Id(p), cmd, std::move(body)));
    }
    WireResult Code(int p, Velmor::EAction code) {
        return Send(p, "noti_action_end", {{"EAction", std::to_string(Velmor::ToInt(code))}});
    }
    // Sends every end code owed until the game awaits something else.
    void Settle() {
        for (int guard = 0; guard < 100 && s.wait.kind == WaitKind::EndCodes; ++guard) {
            const auto codes = s.wait.codes;
            for (const auto& [p, code] : codes) Code(p, code);
        }
    }
    void Roll(int a, int b) {
        s.scriptedDice.push_back(a);
        s.scriptedDice.push_back(b);
    }
    // Start, loading, ordering (seat order: p0 first) and the order list, up to p0's first dice.
    void ToFirstTurn(int players) {
        NewGame(players);
        Feed(GameInput::Start());
        Settle();
        for (int p = 0; p < players; ++p) {
            Roll(6 - p, 6 - p);
            Send(p, "req_order_dice");
        }
        Settle();
        Settle();
        ASSERT_EQ(s.wait.decision, Decision::TurnDice);
        ASSERT_EQ(s.current, 0);
    }
    // The current player rolls (a, b) and every step's end codes are sent.
    void Turn(int a, int b) {
        Roll(a, b);
        Send(s.current, "req_turn_dice");
        Settle();
    }
    void Own(int p, const std::string& tile, std::vector<int> levels = {0}) {
        auto& t = s.tiles[static_cast<std::size_t>(Tile(tile))];
        t.owner = p;
        t.buildings = {};
        for (int l : levels) t.buildings[static_cast<std::size_t>(l)] = 1;
    }
    // Puts player p at the given board index to move from (the fixture's dice then move it).
    void Place(int p, const std::string& tile) { s.players[static_cast<std::size_t>(p)].position = Tile(tile); }
    PlayerState& P(int p) { return s.players[static_cast<std::size_t>(p)]; }
    TileState& T(const std::string& tile) { return s.tiles[static_cast<std::size_t>(Tile(tile))]; }

    // The last message of `cmd` (and `action` for "bct_action") in the log, or null.
    const boost::json::object* Last(std::string_view cmd, int action = -1) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            const auto& b = it->body;
            if (b.at("cmd").as_string() != cmd) continue;
            if (action >= 0 && b.at("action").as_int64() != action) continue;
            return &b;
        }
        return nullptr;
    }
    const boost::json::object* LastAction(Velmor::Action action) const { return Last("bct_action", Velmor::ToInt(action)); }
    static std::int64_t I(const boost::json::value& v) { return v.as_int64(); }
};

}  // namespace VelmorServerTest
