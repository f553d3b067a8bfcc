#include "server/game/link/BotPlayers.h"

#include "server/lobby/Room.h"

#include "core/PacketNames.h"

#include <boost/json/string.hpp>

namespace VelmorServer {

BotPlayers::BotPlayers(IGameRoom& room, const Board& board, std::uint64_t seed, const MakeGame& makeGame,
                       const History* history)
    : m_Room(room) {
    for (const auto* member : room.GetRoom().Members())
        if (member->bot)
            m_Bots.push_back(std::make_unique<GameBot>(member->userId, board, room.GetRoom().Buyin(),
                                                       seed + static_cast<std::uint64_t>(member->seat)));
    m_Game = makeGame(*this);
    // The room was told "enter_game" before the game existed; the bots hear it now.
    const boost::json::object entered{{"cmd", Velmor::PacketNames::EnterGame}, {"result", 1}};
    for (auto& bot : m_Bots) Hear(*bot, entered);
    if (history != nullptr)
        for (const auto& step : *history) {
            m_Answers.clear();
            for (const auto& [to, body] : step)
                for (auto& bot : m_Bots)
                    if (to.empty() || to == bot->UserId()) Hear(*bot, body);
        }
    Drain();
}

BotPlayers::~BotPlayers() = default;

void BotPlayers::OnRequest(const std::string& userId, std::string_view cmd, const boost::json::object& request) {
    // A person cannot speak for a bot's seat: the lobby only routes a connection's own requests.
    m_Game->OnRequest(userId, cmd, request);
    Drain();
}

void BotPlayers::OnPlayerLeft(const std::string& userId) {
    m_Game->OnPlayerLeft(userId);
    if (GetRoom().Humans() > 0) {
        Drain();
        return;
    }
    // The last person has gone: the bots have nobody to play for (the lobby closes the room), so
    // they leave too, in seat order, and the game ends now with the last of them standing. Played
    // on, it would either run to its end inside this call or be thrown away unrecorded with the
    // room at its next wait.
    m_Answers.clear();
    m_Leaving = true;
    for (auto& bot : m_Bots)
        if (!m_Ended) m_Game->OnPlayerLeft(bot->UserId());
}

void BotPlayers::OnPlayerAway(const std::string& userId) {
    m_Game->OnPlayerAway(userId);
    Drain();
}

void BotPlayers::OnPlayerRejoined(const std::string& userId) {
    m_Game->OnPlayerRejoined(userId);
    Drain();
}

void BotPlayers::OnTick(std::chrono::steady_clock::time_point now) {
    m_Game->OnTick(now);
    Drain();
}

const Room& BotPlayers::GetRoom() const { return m_Room.GetRoom(); }

void BotPlayers::Broadcast(const boost::json::object& message) {
    m_Room.Broadcast(message);
    for (auto& bot : m_Bots) Hear(*bot, message);
}

void BotPlayers::SendTo(const std::string& userId, const boost::json::object& message) {
    if (GameBot* bot = FindBot(userId)) Hear(*bot, message);
    else m_Room.SendTo(userId, message);
}

void BotPlayers::EndGame() {
    m_Ended = true;
    m_Answers.clear();
    m_Room.EndGame();
}

GameBot* BotPlayers::FindBot(const std::string& userId) {
    for (auto& bot : m_Bots)
        if (bot->UserId() == userId) return bot.get();
    return nullptr;
}

void BotPlayers::Hear(GameBot& bot, const boost::json::object& message) {
    if (m_Ended || m_Leaving) return;
    for (auto& request : bot.OnMessage(message)) m_Answers.push_back({bot.UserId(), std::move(request)});
}

void BotPlayers::Drain() {
    while (!m_Answers.empty() && !m_Ended) {
        Answer answer = std::move(m_Answers.front());
        m_Answers.pop_front();
        const auto* cmd = answer.request.if_contains("cmd");
        if (cmd == nullptr || !cmd->is_string()) continue;
        const std::string command(cmd->as_string());
        m_Game->OnRequest(answer.userId, command, answer.request);
    }
}

}  // namespace VelmorServer
