#include "server/sim/HumanPace.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>

namespace VelmorServer {

namespace P = Velmor::Protocol;
using Velmor::Action;

namespace {

constexpr double THINK = HumanPace::THINK_SECONDS;

// Seconds an action costs at the table, beyond a walk (its own rule) and prints (below).
constexpr std::array<std::pair<Action, double>, 20> ACTION_SECONDS{{
    {Action::Buy, THINK},             // the purchase panel, read and answered
    {Action::Upgrade, THINK},
    {Action::VactionBuy, THINK},
    {Action::Takeover, THINK},
    {Action::LackOfMarble, THINK},
    {Action::AskUsingItem, THINK},
    {Action::OLYMPIC, THINK},         // the host picked on the board
    {Action::WorldTour, THINK},       // the destination picked on the board
    {Action::Card, 2.0 + THINK},      // the card popup's animation, then keep or drop
    {Action::Auction, 8.0},           // people raising against each other, less than the full clock
    {Action::Pay, 1.5},               // the money animation, the payer's and payee's clips
    {Action::Sell, 1.6},              // the demolition
    {Action::Bankrupt, 1.6 + 0.5},    // the demolition, the buildings raised again grey
    {Action::EnterJail, 1.4},         // the sad clip
    {Action::EnterCruise, 1.2},       // the happy clip
    {Action::EnterStartCell, 1.2},
    {Action::LandEvent, 2.0},         // a card's effect shown on its tile
    {Action::COLLECT_ITEM, 0.5},
    {Action::Result, 0.0},
    {Action::Jail, 0.0},
}};

// A print shown (not a refused request) stays 3 seconds before the client reports it.
constexpr double PRINT_SECONDS = 3.0;

double ActionSeconds(const GameAction& action) {
    if (action.action == Action::Move) {
        const auto* move = std::get_if<P::MovePayload>(&action.arg);
        return move != nullptr && move->moveList.is_array() ? HumanPace::WalkSeconds(static_cast<int>(move->moveList.as_array().size())) : 0.0;
    }
    if (action.action == Action::Print) {
        const auto* print = std::get_if<P::PrintPayload>(&action.arg);
        return print != nullptr && !print->msg.Empty() ? PRINT_SECONDS : 0.0;
    }
    const auto* row = std::find_if(ACTION_SECONDS.begin(), ACTION_SECONDS.end(), [&](const auto& r) { return r.first == action.action; });
    return row != ACTION_SECONDS.end() ? row->second : 0.0;
}

// The other messages, each by its type.
struct EventSeconds {
    double operator()(const GameAction& action) const { return ActionSeconds(action); }
    double operator()(const P::OrderingStart&) const { return HumanPace::LOADING_SECONDS + THINK; }   // everyone rolls
    double operator()(const P::OrderDiceRoll&) const { return 0.0; }     // the rolls play together
    double operator()(const P::OrderList&) const { return 2.5 + 4 * 0.5; }   // the dice, the panels filled 0.5 s apart
    double operator()(const P::TurnStart&) const { return 1.0 + 1.5; }       // the turn notice, the press of the roll button
    double operator()(const P::TurnDice&) const { return 2.5; }              // the throw and the total
    double operator()(const P::JailOffer&) const { return THINK; }
    double operator()(const P::JailOutcome&) const { return 2.5; }
    double operator()(const P::WorldTourEvent&) const { return 0.0; }        // counted with its action
    double operator()(const P::BuyLandEvent&) const { return 0.3 + 0.9 + 0.5; }   // payment, buildings 0.3 s apart, 0.5 s
    double operator()(const P::TakeoverEvent&) const { return 2.0; }
    double operator()(const P::OlympicEvent&) const { return 2.0; }
    double operator()(const P::AuctionBegin&) const { return THINK; }        // the pick of the land
    double operator()(const P::AuctionBid&) const { return 0.0; }
    double operator()(const P::AuctionClock&) const { return 1.0; }         // a second of the clock, really waited
    double operator()(const P::AuctionEnd&) const { return 3.0; }           // the winner's mark
    double operator()(const P::AuctionGiveup&) const { return 0.0; }
};

}  // namespace

double HumanPace::WalkSeconds(int tiles) {
    return tiles <= 0 ? 0.0 : WALK_START_SECONDS + WALK_TILE_SECONDS * tiles + WALK_END_SECONDS;
}

double HumanPace::Seconds(const GameMessage& message) { return std::visit(EventSeconds{}, message.event); }

double HumanPace::Seconds(const std::vector<GameMessage>& messages) {
    double seconds = 0.0;
    for (const auto& m : messages) seconds += Seconds(m);
    return seconds;
}

}  // namespace VelmorServer
