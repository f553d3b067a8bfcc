#pragma once
// "bct_action" as the rules engine sends it: the owner of the turn, the action's kind, whom it
// concerns and the payload of that kind. Made through `Of<Action::X>`, which takes the payload
// struct of its kind (`PayloadFor`), so a kind always goes out with its own payload.
#include "protocol/ActionPayload.h"

#include "core/Action.h"
#include "core/ActionTarget.h"

#include <string>
#include <utility>
#include <variant>

namespace VelmorServer {

struct GameAction {
    // Every payload struct an action can carry, each once (the kinds without one carry NoPayload;
    // a sale and a takeover offer share LandPricePayload).
    using Payload = std::variant<Velmor::Protocol::NoPayload, Velmor::Protocol::MovePayload, Velmor::Protocol::BuyOfferPayload,
                                 Velmor::Protocol::LandPricePayload, Velmor::Protocol::PayPayload,
                                 Velmor::Protocol::LackOfMarblePayload, Velmor::Protocol::AskUsingItemPayload,
                                 Velmor::Protocol::JailPayload, Velmor::Protocol::CardPayload, Velmor::Protocol::PrintPayload,
                                 Velmor::Protocol::CollectItemPayload, Velmor::Protocol::AuctionPayload,
                                 Velmor::Protocol::VacationBuyPayload, Velmor::Protocol::LandEventPayload,
                                 Velmor::Protocol::BankruptPayload, Velmor::Protocol::ResultPayload,
                                 Velmor::Protocol::TileInfoPayload, Velmor::Protocol::PlayerInfoPayload>;

    std::string owner;  // empty when the action belongs to no player's turn
    Velmor::Action action = Velmor::Action::None;
    Velmor::ActionTarget target = Velmor::ActionTarget::Every;
    Payload arg;

    template <Velmor::Action A>
    static GameAction Of(std::string owner, Velmor::ActionTarget target, Velmor::Protocol::PayloadFor<A> arg) {
        return GameAction{std::move(owner), A, target, Payload(std::move(arg))};
    }
};

}  // namespace VelmorServer
