#pragma once
// One message of the rules engine, typed: an action (GameAction) or one of the in-game messages of
// the protocol's catalogue. GameWire turns it into the JSON a client receives.
#include "server/game/GameAction.h"

#include "protocol/GameEvents.h"

#include <variant>

namespace VelmorServer {

using GameEvent =
    std::variant<GameAction, Velmor::Protocol::OrderingStart, Velmor::Protocol::OrderDiceRoll, Velmor::Protocol::OrderList,
                 Velmor::Protocol::TurnStart, Velmor::Protocol::TurnDice, Velmor::Protocol::JailOffer, Velmor::Protocol::JailOutcome,
                 Velmor::Protocol::WorldTourEvent, Velmor::Protocol::BuyLandEvent, Velmor::Protocol::TakeoverEvent,
                 Velmor::Protocol::OlympicEvent, Velmor::Protocol::AuctionBegin, Velmor::Protocol::AuctionBid,
                 Velmor::Protocol::AuctionClock, Velmor::Protocol::AuctionEnd, Velmor::Protocol::AuctionGiveup>;

}  // namespace VelmorServer
