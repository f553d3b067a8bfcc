/*
 * Brings games back from their logs by playing them again under the rules. Rebuild makes the
 * starting state from the header, feeds it each logged input and compares each step's digest with
 * the stored one, so a log that no longer plays the same is refused rather than continued.
 * RestoreAll first writes replay files that finished games lack, then rebuilds the running games
 * and hands each with its room to the lobby. A refused game is logged and the next one is tried.
 */
#include "server/game/link/GameRestore.h"

#include "server/game/GameReplay.h"
#include "server/game/GameWire.h"
#include "server/game/link/BotPlayers.h"
#include "server/game/link/GameRecorder.h"
#include "server/game/link/GameRecords.h"
#include "server/game/link/RoomSnapshot.h"
#include "server/game/link/RulesGame.h"
#include "server/lobby/Lobby.h"

#include "engine/log/Log.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <algorithm>
#include <stdexcept>

namespace VelmorServer {

namespace json = boost::json;

std::optional<RebuiltGame> GameRestore::Rebuild(const LoggedGame& log, const Board& board, const GameOptions& options,
                                                std::string& error) {
    RebuiltGame game;
    game.options = options;
    try {
        const auto header = json::parse(log.header).as_object();
        if (!header.contains("options")) throw std::runtime_error("the header keeps no options");
        GameReplay::ReadOptions(header, game.options);   // the game goes on with its own knobs
        std::vector<Seat> seats;
        for (const auto& p : header.at("players").as_array())
            seats.push_back({std::string(p.at("id").as_string()), std::string(p.at("nickname").as_string())});
        const GameRules rules(board, game.options);
        game.start = rules.NewGame(header.at("buyin").to_number<std::int64_t>(), seats,
                                   std::stoull(std::string(header.at("seed").as_string())));
        // The start is kept apart from the state that moves on, because the recorder needs the
        // state before any input to replay from.
        game.state = game.start;
        game.lines.push_back(log.header);
        for (std::size_t i = 0; i < log.inputs.size(); ++i) {
            const auto& logged = log.inputs[i];
            const std::string where = "step " + std::to_string(i);
            // Steps must run 0, 1, 2 without a gap. With steps 0, 1 and 3 stored, i = 2 meets step
            // 3, and the error says that step 2 is missing.
            if (logged.step != static_cast<std::int64_t>(i)) {
                error = where + " is missing (the log goes on with step " + std::to_string(logged.step) + ")";
                return std::nullopt;
            }
            if (game.state.phase == Phase::Over) {
                error = "the game is over before " + where;
                return std::nullopt;
            }
            const auto input = GameReplay::ReadInput(json::parse(logged.line).as_object().at("in").as_object());
            // True in both bad cases: a first input that is not Start, and a Start that comes
            // later.
            if ((i == 0) != (input.kind == GameInput::Kind::Start)) {
                error = where + ": only the first step starts the game";
                return std::nullopt;
            }
            const auto result = rules.Step(game.state, input);
            if (result.refused) {
                error = where + " is refused by the rules";
                return std::nullopt;
            }
            std::vector<json::object> bodies;
            auto& messages = game.steps.emplace_back();
            for (const auto& m : result.messages) {
                bodies.push_back(GameWire::Body(m));
                messages.emplace_back(m.to, bodies.back());
            }
            // The rules took the input, but the players may have been told something else at the
            // time, for instance if the rules have changed since. Going on would leave them with a
            // different game from the one they saw.
            if (GameRecorder::Digest(bodies) != logged.digest) {
                error = where + " sends other messages than it did";
                return std::nullopt;
            }
            // result.question is the index of the message where the open question begins: with 5
            // messages and index 3, the last two are kept. A step that asks nothing new while a
            // decision is still awaited keeps the earlier question, since it is still open.
            if (result.question) game.question.assign(messages.begin() + static_cast<std::ptrdiff_t>(*result.question), messages.end());
            else if (game.state.wait.kind != WaitKind::Decision) game.question.clear();
            game.inputs.push_back(input);
            game.lines.push_back(logged.line);
            for (const auto& [to, body] : messages) game.lines.push_back(json::serialize(GameReplay::Output(to, body)));
        }
        const bool over = game.state.phase == Phase::Over;
        if (over != log.finished) {
            error = over ? "the replay ends the game, the store has it running" : "the replay does not end the game";
            return std::nullopt;
        }
        if (over) {
            const auto outcome = json::serialize(GameReplay::End(game.state, rules));
            // Compared as text, so the final state must match in every value that the outcome line
            // holds, and in their order.
            if (outcome != log.outcome) {
                error = "the replay ends with " + outcome + ", the store says " + log.outcome;
                return std::nullopt;
            }
            game.lines.push_back(outcome);
        }
    } catch (const std::exception& e) {
        error = std::string("unreadable: ") + e.what();
        return std::nullopt;
    }
    return game;
}

std::size_t GameRestore::RestoreAll(Lobby& lobby, const GameOptions& options, const std::shared_ptr<GameRecords>& records) {
    const Board& board = Board::BuiltIn();
    std::string error;
    for (const auto& log : records->Logs(true)) {
        // The log is replayed only when its file is missing, so a start with all files in place
        // skips that work for finished games.
        if (log.replay.empty() || std::filesystem::exists(records->Folder() / log.replay)) continue;
        if (const auto game = Rebuild(log, board, options, error)) {
            GameRecorder::WriteFile(records->Folder(), log.replay, game->lines);
            Engine::Log::Info("wrote the missing replay file " + log.replay + " from the log of game " + std::to_string(log.id));
        } else {
            Engine::Log::Error("the finished game " + std::to_string(log.id) + " of room " + log.room +
                               " is refused: " + error + "; its log is left as it is and no replay file is written");
        }
    }
    std::size_t restored = 0;
    for (auto& log : records->Logs(false)) {
        // Not const, because makeGame moves the inputs out of it.
        auto game = Rebuild(log, board, options, error);
        std::unique_ptr<Room> room;
        if (game) {
            try {
                room = RoomSnapshot::Read(log.seats);
            } catch (const std::exception& e) {
                error = std::string("its room is unreadable: ") + e.what();
            }
        }
        const auto refuse = [&](const std::string& why) {
            Engine::Log::Error("the running game " + std::to_string(log.id) + " of room " + log.room +
                               " is not restored: " + why + "; its log is left as it is");
        };
        if (!room) {
            refuse(error);
            continue;
        }
        // Shared, as the game made below keeps using the rules after this round of the loop is
        // over.
        auto rules = std::make_shared<const GameRules>(board, game->options);
        const std::uint64_t seed = game->start.seed;
        const auto members = room->Members();
        const bool bots = std::any_of(members.begin(), members.end(), [](const RoomMember* m) { return m->bot; });
        // Takes the locals of this round by reference and moves the inputs away, so it must run at
        // most once and before the round ends.
        const auto makeGame = [&](IGameRoom& table) -> std::unique_ptr<IGame> {
            // The recorder goes on with the same log: with 12 inputs stored, the next one is
            // written as step 12.
            auto recorder = std::make_unique<GameRecorder>(records, log.id, log.room, game->start, std::move(game->inputs));
            return std::make_unique<RulesGame>(table, rules, game->state, std::move(recorder), game->question);
        };
        // With bots at the table, BotPlayers stands between the room and the game and gets the
        // messages of all steps, so that the bots know what has happened; without them the game
        // speaks to the room directly.
        const bool adopted = lobby.AdoptGame(std::move(room), [&](IGameRoom& link) -> std::unique_ptr<IGame> {
            if (bots) return std::make_unique<BotPlayers>(link, board, seed, makeGame, &game->steps);
            return makeGame(link);
        });
        if (!adopted) {
            refuse("its room's number is taken by another restored game");
            continue;
        }
        // Counts the running games that the lobby took, not the replay files written above.
        ++restored;
    }
    return restored;
}

}  // namespace VelmorServer
