#pragma once
// Which payload struct goes with which action kind: `PayloadFor<Action::Pay>` is PayPayload, so
// a payload's type follows from its kind on both sides; `VisitPayload` reads the payload of a
// kind known only when the message comes and hands it to a function (kinds the server does not
// send with a payload of their own read as NoPayload).
#include <boost/json/value.hpp>

#include <utility>

#include "core/Action.h"
#include "protocol/ActionPayloads.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

template <Action A>
struct PayloadOf {
    using type = NoPayload;
};

#define VELMOR_PAYLOAD_OF(KIND, PAYLOAD) \
    template <>                          \
    struct PayloadOf<Action::KIND> {     \
        using type = PAYLOAD;            \
    }
VELMOR_PAYLOAD_OF(Move, MovePayload);
VELMOR_PAYLOAD_OF(Buy, BuyOfferPayload);
VELMOR_PAYLOAD_OF(Sell, SellPayload);
VELMOR_PAYLOAD_OF(Pay, PayPayload);
VELMOR_PAYLOAD_OF(LackOfMarble, LackOfMarblePayload);
VELMOR_PAYLOAD_OF(Upgrade, BuyOfferPayload);
VELMOR_PAYLOAD_OF(AskUsingItem, AskUsingItemPayload);
VELMOR_PAYLOAD_OF(Takeover, TakeoverPayload);
VELMOR_PAYLOAD_OF(Jail, JailPayload);
VELMOR_PAYLOAD_OF(Card, CardPayload);
VELMOR_PAYLOAD_OF(Print, PrintPayload);
VELMOR_PAYLOAD_OF(COLLECT_ITEM, CollectItemPayload);
VELMOR_PAYLOAD_OF(Auction, AuctionPayload);
VELMOR_PAYLOAD_OF(VactionBuy, VacationBuyPayload);
VELMOR_PAYLOAD_OF(LandEvent, LandEventPayload);
VELMOR_PAYLOAD_OF(Bankrupt, BankruptPayload);
VELMOR_PAYLOAD_OF(Result, ResultPayload);
VELMOR_PAYLOAD_OF(TileInfo, TileInfoPayload);
VELMOR_PAYLOAD_OF(PlayerInfo, PlayerInfoPayload);
#undef VELMOR_PAYLOAD_OF

template <Action A>
using PayloadFor = typename PayloadOf<A>::type;

namespace Detail {

template <class F, int... I>
void VisitPayloadOf(Action action, const boost::json::value& arg, F& f, std::integer_sequence<int, I...>) {
    const bool known = ((static_cast<int>(action) == I ? (f(Read<PayloadFor<static_cast<Action>(I)>>(arg)), true) : false) || ...);
    if (!known) f(Read<NoPayload>(arg));
}

}  // namespace Detail

// f(payload) with the payload of `action` read from `arg` (NoPayload for None and unknown kinds).
template <class F>
void VisitPayload(Action action, const boost::json::value& arg, F&& f) {
    Detail::VisitPayloadOf(action, arg, f, std::make_integer_sequence<int, static_cast<int>(Action::MAX)>{});
}

}  // namespace Velmor::Protocol
