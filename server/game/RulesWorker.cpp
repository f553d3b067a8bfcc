// The step loop of the rules engine: an input in, then the agenda run until something is awaited;
// the waits; and the one table of the requests of play, checked at the door.
#include "server/game/RulesWorker.h"

#include "core/PacketNames.h"

#include <algorithm>

namespace VelmorServer {

bool RulesWorker::Handle(const GameInput& input) {
    switch (input.kind) {
    case GameInput::Kind::Start:
        if (m_State.phase != Phase::Loading || m_State.wait.kind != WaitKind::None) return false;
        NewWait(WaitKind::EndCodes, m_Options.loadingTimeoutMs);
        m_State.wait.decision = Decision::Loading;
        WaitCodes(EAction::LoadingComplete);
        DoNext({Step{StepKind::StartOrdering}});
        Run();
        return true;
    case GameInput::Kind::Timeout:
        if (m_State.phase == Phase::Over || input.seq != m_State.wait.seq || m_State.wait.kind == WaitKind::None) return false;
        Timeout();
        Run();
        return true;
    case GameInput::Kind::Left: {
        const int p = m_Rules.PlayerIndex(m_State, input.userId);
        // After the result nothing a departure could change is left.
        if (p < 0 || Player(p).left || m_State.phase == Phase::Over) return false;
        PlayerLeft(p);
        Run();
        return true;
    }
    case GameInput::Kind::Away:
    case GameInput::Kind::Back: {
        const int p = m_Rules.PlayerIndex(m_State, input.userId);
        const bool away = input.kind == GameInput::Kind::Away;
        if (p < 0 || Player(p).left || m_State.phase == Phase::Over || Player(p).silent == away) return false;
        SetSilent(p, away);
        Run();
        return true;
    }
    case GameInput::Kind::Request: {
        const int p = m_Rules.PlayerIndex(m_State, input.userId);
        if (p < 0 || Player(p).left) return false;
        if (m_State.phase == Phase::Over) {
            if (input.cmd.rfind("req_", 0) == 0) Refuse(input.userId, input.cmd, PacketReason::Unknown);
            return false;
        }
        if (!Request(PlayerRequest{input.userId, p, input.cmd, input.body})) return false;
        Player(p).missedWaits = 0;
        ShortenForSilent();   // the ordering dice may now wait for silent players alone
        Run();
        return true;
    }
    }
    return false;
}

void RulesWorker::Run() {
    for (int guard = 0; guard < RUN_LIMIT; ++guard) {
        if (m_State.phase == Phase::Over) {
            ClearWait();
            m_State.agenda.clear();
            return;
        }
        if (m_State.wait.kind == WaitKind::EndCodes && m_State.wait.codes.empty()) ClearWait();
        if (DecisionMakerGone()) {
            DefaultDecision();
            continue;
        }
        if (m_State.wait.kind != WaitKind::None) return;
        if (m_State.agenda.empty()) {
            if (m_State.phase != Phase::Play) return;
            m_State.agenda.push_back(Step{StepKind::EndTurn});
        }
        const Step step = m_State.agenda.front();
        m_State.agenda.pop_front();
        Execute(step);
    }
    RunAway();
}

// The agenda ran RUN_LIMIT steps without coming to a wait: a fault of the rules. Rather than leave
// the game awaiting nothing, the turn ends there (the next player is asked for the dice), or a
// game not yet in play ends, and the step says what happened for the log.
void RulesWorker::RunAway() {
    const int p = m_State.current;
    m_Error = "the rules ran " + std::to_string(RUN_LIMIT) + " steps without waiting for anything; ";
    m_State.agenda.clear();
    ClearWait();
    m_State.doubleTurn = false;
    m_State.sameTurn = false;
    if (m_State.phase != Phase::Play) {
        m_Error += "the game ends";
        Finish(Velmor::eGameResult::None, -1);
        return;
    }
    m_Error += "the turn of " + (p >= 0 ? Id(p) : std::string("nobody")) + " ends";
    BeginTurn();
}

void RulesWorker::Execute(const Step& step) {
    m_StepFrom = m_Out.size();
    const bool playerGone = step.player >= 0 && !Player(step.player).Active();
    switch (step.kind) {
    case StepKind::StartOrdering: StartOrdering(); return;
    case StepKind::SendOrderList: SendOrderList(); return;
    case StepKind::BeginTurn: BeginTurn(); return;
    case StepKind::EndTurn: EndTurn(); return;
    case StepKind::CheckWin: CheckWin(); return;
    case StepKind::Bankrupt: Bankrupt(step.player, static_cast<Velmor::eBankruptReason>(step.value)); return;
    default: break;
    }
    if (playerGone) return;
    switch (step.kind) {
    case StepKind::ResolveLanding: ResolveLanding(step.player); return;
    case StepKind::OfferBuy: OfferBuy(step.player, step.tile); return;
    case StepKind::OfferUseTollCard: OfferUseTollCard(step.player, step.tile, step.other); return;
    case StepKind::PayToll: PayToll(step.player, step.other, step.amount, step.value); return;
    case StepKind::OfferTakeover: OfferTakeover(step.player, step.tile, step.other); return;
    case StepKind::DrawCard: DrawCard(step.player); return;
    case StepKind::ApplyCard: ApplyCard(step.player, static_cast<CardCode>(step.value)); return;
    case StepKind::StartWorldTour: StartWorldTour(step.player); return;
    case StepKind::StartOlympic: StartOlympic(step.player); return;
    case StepKind::StartAuction: StartAuction(step.player); return;
    case StepKind::Move: Walk(step.player, step.value); return;
    case StepKind::Travel: TravelTo(step.player, step.tile, step.value == 0); return;
    default: return;
    }
}

bool RulesWorker::DecisionMakerGone() const {
    const auto& wait = m_State.wait;
    if (wait.kind != WaitKind::Decision) return false;
    if (wait.decision == Decision::OrderDice) {
        for (const auto& p : m_State.players)
            if (!p.left && p.orderRoll == 0) return false;
        return true;
    }
    return wait.player >= 0 && !m_State.players[static_cast<std::size_t>(wait.player)].Active();
}

// --- waits and the agenda ---------------------------------------------------------------------------

void RulesWorker::NewWait(WaitKind kind, std::int64_t timeoutMs) {
    m_State.wait = Wait{};
    m_State.wait.kind = kind;
    m_State.wait.timeoutMs = timeoutMs;
    m_State.wait.seq = m_State.nextSeq++;
}

void RulesWorker::WaitCodes(EAction code, int times) {
    if (m_State.wait.kind != WaitKind::EndCodes) NewWait(WaitKind::EndCodes, m_Options.endCodeTimeoutMs);
    for (int p = 0; p < PlayerCount(); ++p)
        if (OwesCodes(p))
            for (int i = 0; i < times; ++i) m_State.wait.codes.emplace_back(p, code);
}

void RulesWorker::WaitCodeFrom(int p, EAction code) {
    if (m_State.wait.kind != WaitKind::EndCodes) NewWait(WaitKind::EndCodes, m_Options.endCodeTimeoutMs);
    if (OwesCodes(p)) m_State.wait.codes.emplace_back(p, code);
}

void RulesWorker::Ask(Decision decision, int player, int tile, std::int64_t amount, int other, int value) {
    NewWait(WaitKind::Decision, m_Options.decisionTimeoutMs);
    auto& wait = m_State.wait;
    wait.decision = decision;
    wait.player = player;
    wait.tile = tile;
    wait.amount = amount;
    wait.other = other;
    wait.value = value;
    wait.timeoutMs = DecisionTimeout();
    m_Question = {m_StepFrom, wait.seq};
}

// The decision awaited is taken after the short timeout when everyone it waits for is silent.
std::int64_t RulesWorker::DecisionTimeout() const {
    const auto& wait = m_State.wait;
    bool silent = true;
    if (wait.decision == Decision::OrderDice) {
        for (const auto& p : m_State.players)
            if (p.Active() && p.orderRoll == 0) silent = silent && p.silent;
    } else {
        silent = wait.player >= 0 && m_State.players[static_cast<std::size_t>(wait.player)].silent;
    }
    return silent ? std::min(m_Options.silentDecisionTimeoutMs, m_Options.decisionTimeoutMs) : m_Options.decisionTimeoutMs;
}

// Player `p` goes silent (owes no end codes, its decisions time out soon) or is heard from again.
// Going silent also frees the current wait of its codes, and a decision of its that is awaited
// is re-armed with the short timeout; coming back changes no wait already running.
void RulesWorker::SetSilent(int p, bool silent) {
    auto& player = Player(p);
    player.silent = silent;
    player.missedWaits = 0;
    if (!silent) return;
    std::erase_if(m_State.wait.codes, [p](const auto& c) { return c.first == p; });
    ShortenForSilent();
}

// A decision that now waits for silent players alone is re-armed with the short timeout.
void RulesWorker::ShortenForSilent() {
    auto& wait = m_State.wait;
    if (wait.kind != WaitKind::Decision) return;
    const std::int64_t timeout = DecisionTimeout();
    if (timeout >= wait.timeoutMs) return;
    wait.timeoutMs = timeout;
    wait.seq = m_State.nextSeq++;
}

// The rest of the turn is void; departures still to be handled are not part of the turn.
void RulesWorker::VoidTurn() {
    std::erase_if(m_State.agenda, [](const Step& step) { return step.kind != StepKind::Bankrupt && step.kind != StepKind::CheckWin; });
}

// --- requests -------------------------------------------------------------------------------------

const std::vector<RulesWorker::RequestRoute>& RulesWorker::Requests() {
    using N = Names::PacketNames;
    constexpr auto D = WaitKind::Decision;
    constexpr auto UNKNOWN = PacketReason::Unknown;
    // Every request of play, once: the decision it answers and its handler.
    static const std::vector<RequestRoute> routes = {
        {N::ReqOrderDice, D, Decision::OrderDice, UNKNOWN, &RulesWorker::OnOrderDice},
        {N::ReqTurnDice, D, Decision::TurnDice, UNKNOWN, &RulesWorker::OnTurnDice},
        {N::ReqJail, D, Decision::Jail, PacketReason::NOT_JAIL, &RulesWorker::OnJail, &RulesWorker::PoseJail},
        {N::ReqBuyLand, D, Decision::Buy, UNKNOWN, &RulesWorker::OnBuyLand, &RulesWorker::PoseBuy},
        {N::ReqTakeOver, D, Decision::Takeover, UNKNOWN, &RulesWorker::OnTakeover, &RulesWorker::PoseTakeover},
        {N::ReqUsingCard, D, Decision::UseTollCard, UNKNOWN, &RulesWorker::OnUsingCard, &RulesWorker::PoseUseTollCard},
        {N::ReqCollectCard, D, Decision::CollectCard, UNKNOWN, &RulesWorker::OnCollectCard, &RulesWorker::PoseCollectCard},
        {N::ReqLackOfMarble, D, Decision::LackOfMarble, UNKNOWN, &RulesWorker::OnLackOfMarble, &RulesWorker::PoseLackOfMarble},
        {N::ReqOlympic, D, Decision::Olympic, UNKNOWN, &RulesWorker::OnOlympic, &RulesWorker::PoseOlympic},
        {N::ReqWorldTour, D, Decision::WorldTour, UNKNOWN, &RulesWorker::OnWorldTour, &RulesWorker::PoseWorldTour},
        {N::ReqSelectAuctionLand, D, Decision::AuctionPick, UNKNOWN, &RulesWorker::OnSelectAuctionLand, &RulesWorker::PoseAuctionPick},
        {N::ReqAuction, WaitKind::AuctionTick, Decision::None, UNKNOWN, &RulesWorker::OnAuctionBid},
    };
    return routes;
}

bool RulesWorker::Request(const PlayerRequest& request) {
    const std::string& cmd = request.cmd;
    // The end codes of the steps; other notices are dropped unanswered.
    if (cmd == Names::PacketNames::NotiActionEnd) {
        const auto notice = Protocol::Read<Protocol::ActionEndNotice>(request.body);
        if (!notice.code) return false;
        return EndCode(request.player, *notice.code);
    }
    if (cmd.rfind("noti_", 0) == 0) return false;
    const auto& routes = Requests();
    const auto route = std::find_if(routes.begin(), routes.end(), [&](const RequestRoute& r) { return r.cmd == cmd; });
    if (route == routes.end()) return Refused(request);
    if (!Awaits(*route, request.player)) return Refused(request, route->notAwaited);
    if ((this->*route->handle)(request)) return true;
    // A refused answer leaves the question open; it is put again at once (see AskAgain), so the
    // player's client, whose panel or pick closed with the answer, can answer again.
    m_AnswerRefused = route->pose != nullptr;
    return false;
}

void RulesWorker::AskAgain(const std::string& to) {
    const auto& routes = Requests();
    const auto route = std::find_if(routes.begin(), routes.end(), [&](const RequestRoute& r) {
        return r.pose != nullptr && r.kind == m_State.wait.kind && r.decision == m_State.wait.decision;
    });
    if (route == routes.end()) return;
    const auto first = m_Out.size();
    (this->*route->pose)();
    for (auto i = first; i < m_Out.size(); ++i) m_Out[i].to = to;
}

// Whether the game awaits this route's answer of player `p`.
bool RulesWorker::Awaits(const RequestRoute& route, int p) const {
    const auto& wait = m_State.wait;
    if (wait.kind != route.kind) return false;
    if (route.kind == WaitKind::AuctionTick) {
        const auto& auction = m_State.auction;
        return auction.running && !auction.out[static_cast<std::size_t>(p)];
    }
    if (wait.decision != route.decision) return false;
    // The ordering dice are owed by every player still in who has not rolled; any other decision
    // is asked of one player.
    if (route.decision == Decision::OrderDice) {
        const auto& player = m_State.players[static_cast<std::size_t>(p)];
        return player.orderRoll == 0 && player.Active();
    }
    return wait.player == p;
}

bool RulesWorker::Refused(const PlayerRequest& request, PacketReason reason) {
    Refuse(request.userId, request.cmd, reason);
    return false;
}

bool RulesWorker::EndCode(int p, EAction code) {
    auto& wait = m_State.wait;
    // A roller's client reports its ordering dice while the others may still be rolling.
    if (wait.kind == WaitKind::Decision && wait.decision == Decision::OrderDice && code == EAction::OrderDiceEnd &&
        Player(p).orderRoll != 0 && !Player(p).orderShown) {
        Player(p).orderShown = true;
        return true;
    }
    if (wait.kind == WaitKind::Decision && wait.decision == Decision::Buy && wait.player == p && code == EAction::AskBuyBuilding) {
        ClearWait();   // the owner closed the build panel: no purchase
        return true;
    }
    if (wait.kind != WaitKind::EndCodes) return false;
    auto& codes = wait.codes;
    const auto it = std::find(codes.begin(), codes.end(), std::pair<int, EAction>{p, code});
    if (it == codes.end()) return false;
    codes.erase(it);
    return true;
}

}  // namespace VelmorServer
