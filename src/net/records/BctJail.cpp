#include "net/records/BctJail.h"

#include "protocol/GameEvents.h"

namespace Velmor {

BctJail::BctJail(boost::json::value packet) : GameEvent(std::move(packet)) {
    ReadMembers("", [&] {
        auto offer = Protocol::Read<Protocol::JailOffer>(_packet);
        _turn_owner = std::move(offer.owner);
        _dice = std::move(offer.solution.dice);
        _escapeMarble = offer.solution.marble;
        _card = offer.solution.card ? offer.solution.card->Lenient(CardCode::EMPTY) : CardCode::EMPTY;
    });
}

}  // namespace Velmor
