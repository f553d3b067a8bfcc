#pragma once
// Our own commands beyond the game's wire: taking a running game back after the line dropped.
// The server holds the seat of a player whose connection was lost during a game; when that
// player signs in again it offers the game back ("rejoin_offer"), and the client answers
// ("rejoin"): yes takes the seat back and the game follows as it stands, no gives it up (out of
// the game, as by leaving). A client that does not know these commands ignores them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "protocol/LobbyEvents.h"
#include "protocol/Wire.h"

namespace Velmor::Protocol {

struct RejoinNames {
    static constexpr std::string_view Offer = "rejoin_offer";
    static constexpr std::string_view Rejoin = "rejoin";
    static constexpr std::string_view Done = "rejoin_done";
};

// After "login", to a player whose seat is held: the room of the running game and how many
// seconds the seat is still held.
struct RejoinOffer : Answer {
    static constexpr std::string_view CMD = RejoinNames::Offer;
    std::string room;
    std::string title;
    std::int64_t seconds = 0;
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(), std::tuple{Member("room", &RejoinOffer::room), Member("title", &RejoinOffer::title),
                                                           Member("seconds", &RejoinOffer::seconds)});
    }
};

// The player's answer to the offer: accept 1 takes the seat back, 0 gives it up.
struct RejoinRequest {
    static constexpr std::string_view CMD = RejoinNames::Rejoin;
    static constexpr Style STYLE = Style::Request;
    std::optional<std::int64_t> accept;
    static constexpr auto Fields() { return std::tuple{Member("accept", &RejoinRequest::accept)}; }
};

// The server's answer: with accept 1, "enter_game" follows and then the game as it stands, in the
// game's own messages, up to "rejoin_done"; then the question open for the player, if any, and the
// game goes on. A failure (no seat held) carries the reason.
struct RejoinAnswer : Answer {
    static constexpr std::string_view CMD = RejoinNames::Rejoin;
    std::int64_t accept = 0;
    std::string room;
    static constexpr auto Fields() {
        return std::tuple_cat(Answer::Fields(), std::tuple{Member("accept", &RejoinAnswer::accept), Member("room", &RejoinAnswer::room)});
    }
};

// The end of the game as it stands: the client has every piece, tile and amount now.
struct RejoinDone : Answer {
    static constexpr std::string_view CMD = RejoinNames::Done;
};

}  // namespace Velmor::Protocol
