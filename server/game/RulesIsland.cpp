// The desert island: landing on it, and the three ways off (dice, money, the escape card).
#include "server/game/RulesWorker.h"

#include "server/game/RulesHelpers.h"

#include "core/JailSolution.h"

namespace VelmorServer {

using Velmor::JailSolution;

void RulesWorker::EnterIsland(int p) {
    SendAction<Action::EnterJail>(p);
    WaitCodes(EAction::EnterJail);
    Player(p).jailTurns = JAIL_ATTEMPTS;
    m_State.doubleTurn = false;
}

// A turn on the island begins with the question how to leave it.
void RulesWorker::AskJailEscape(int p) {
    Ask(Decision::Jail, p);
    PoseJail();
}

void RulesWorker::PoseJail() {
    const int p = m_State.wait.player;
    Protocol::JailOffer offer{.owner = Id(p),
                              .solution = {.dice = std::to_string(Player(p).jailTurns),   // the attempts left, as a text
                                           .marble = Utility::GetJailEscapeCost(m_State.buyIn),
                                           .card = std::nullopt}};
    if (Player(p).card == CardCode::Escape) offer.solution.card = Protocol::CodeText<CardCode>::Of(CardCode::Escape);
    Send(std::move(offer));
}

bool RulesWorker::OnJail(const PlayerRequest& request) {
    const int p = request.player;
    const auto choice = Protocol::Read<Protocol::JailRequest>(request.body).choise;
    if (!choice) return Refused(request, PacketReason::Unknown);
    if (*choice == JailSolution::DICE) {
        EscapeByDice(p);
        return true;
    }
    if (*choice == JailSolution::USING_MARBLE) {
        if (Player(p).cash < Utility::GetJailEscapeCost(m_State.buyIn)) return Refused(request, PacketReason::LackOfMarble);
        EscapeByMarble(p);
        return true;
    }
    if (*choice == JailSolution::USING_ITEM) {
        if (Player(p).card != CardCode::Escape) return Refused(request, PacketReason::Unknown);
        EscapeByCard(p);
        return true;
    }
    return Refused(request, PacketReason::Unknown);
}

void RulesWorker::EscapeByDice(int p) {
    const auto dice = RollDice(p);
    m_State.lastDice = dice;
    auto ack = JailAck(p, JailSolution::DICE);
    ack.dice = {dice[0], dice[1]};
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
    auto ack = JailAck(p, JailSolution::USING_MARBLE);
    ack.marble = cost;
    ack.asset = Protocol::JailAsset{.marble = Player(p).cash};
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
    auto ack = JailAck(p, JailSolution::USING_ITEM);
    ack.card = {Names::ToInt(CardCode::Escape)};
    ClearWait();
    Send(std::move(ack));
    WaitCodes(EAction::JailCardEnd);
    m_State.sameTurn = true;
    DoNext({Step{StepKind::BeginTurn}});
}

// The outcome of a way out; the members of that way are filled by its caller.
Protocol::JailOutcome RulesWorker::JailAck(int p, JailSolution solution) const {
    Protocol::JailOutcome ack;
    ack.owner = Id(p);
    ack.solution = solution;
    return ack;
}

}  // namespace VelmorServer
