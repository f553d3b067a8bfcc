// The desert island: landing on it, and the three ways off (dice, money, the escape card).
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include "core/JailSolution.h"
#include "core/PacketNames.h"

namespace VelmorServer {

using Velmor::JailSolution;

void RulesWorker::EnterIsland(int p) {
    SendAction(p, Action::EnterJail, ActionTarget::Every, {});
    WaitCodes(EAction::EnterJail);
    Player(p).jailTurns = JAIL_ATTEMPTS;
    m_State.doubleTurn = false;
}

// A turn on the island begins with the question how to leave it.
void RulesWorker::AskJailEscape(int p) {
    json::object solution;
    solution["dice"] = std::to_string(Player(p).jailTurns);
    solution["marble"] = Utility::GetJailEscapeCost(m_State.buyIn);
    if (Player(p).card == CardCode::Escape) solution["card"] = Names::ToInt(CardCode::Escape);
    json::object body;
    body["cmd"] = Names::PacketNames::Jail;
    body["owner"] = Id(p);
    body["solution"] = std::move(solution);
    Send(std::move(body));
    Ask(Decision::Jail, p);
}

bool RulesWorker::OnJail(const PlayerRequest& request) {
    const int p = request.player;
    const auto choice = ReadInt(request.body, "choise");
    if (!choice) return Refused(request, PacketReason::Unknown);
    if (*choice == Names::ToInt(JailSolution::DICE)) {
        EscapeByDice(p);
        return true;
    }
    if (*choice == Names::ToInt(JailSolution::USING_MARBLE)) {
        if (Player(p).cash < Utility::GetJailEscapeCost(m_State.buyIn)) return Refused(request, PacketReason::LackOfMarble);
        EscapeByMarble(p);
        return true;
    }
    if (*choice == Names::ToInt(JailSolution::USING_ITEM)) {
        if (Player(p).card != CardCode::Escape) return Refused(request, PacketReason::Unknown);
        EscapeByCard(p);
        return true;
    }
    return Refused(request, PacketReason::Unknown);
}

void RulesWorker::EscapeByDice(int p) {
    const auto dice = RollDice(p);
    m_State.lastDice = dice;
    auto ack = JailAck(p);
    ack["solution"] = Names::ToInt(JailSolution::DICE);
    ack["dice"] = json::array{dice[0], dice[1]};
    ClearWait();
    Send(std::move(ack));
    WaitCodes(EAction::JailDiceEnd);
    auto& player = Player(p);
    if (dice[0] == dice[1] || --player.jailTurns <= 0) {
        // Free: by a double, or after the last attempt; the dice move the piece.
        player.jailTurns = 0;
        DoNext({Step{StepKind::Move, p, -1, -1, 0, dice[0] + dice[1]}, Step{StepKind::ResolveLanding, p}});
    }
}

void RulesWorker::EscapeByMarble(int p) {
    const auto cost = Utility::GetJailEscapeCost(m_State.buyIn);
    PayBank(p, cost);
    Player(p).jailTurns = 0;
    auto ack = JailAck(p);
    ack["solution"] = Names::ToInt(JailSolution::USING_MARBLE);
    ack["marble"] = cost;
    ack["asset"] = json::object{{"marble", Player(p).cash}};
    ClearWait();
    Send(std::move(ack));
    WaitCodes(EAction::JailMarbleEnd);
    SendPlayerInfo();
    m_State.sameTurn = true;   // the turn goes on with the dice
    DoNext({Step{StepKind::BeginTurn}});
}

void RulesWorker::EscapeByCard(int p) {
    Player(p).card = CardCode::EMPTY;
    Player(p).jailTurns = 0;
    auto ack = JailAck(p);
    ack["solution"] = Names::ToInt(JailSolution::USING_ITEM);
    ack["card"] = json::array{Names::ToInt(CardCode::Escape)};
    ClearWait();
    Send(std::move(ack));
    WaitCodes(EAction::JailCardEnd);
    m_State.sameTurn = true;
    DoNext({Step{StepKind::BeginTurn}});
}

json::object RulesWorker::JailAck(int p) const {
    json::object ack;
    ack["cmd"] = Names::PacketNames::AckJail;
    ack["owner"] = Id(p);
    return ack;
}

}  // namespace VelmorServer
