#pragma once
// The question the server has put to a player and not yet seen settled: an offer to build, buy a
// landmark or a resort or take a tile over, the desert-island escape, a card, the auction, and
// the picks of a world-tour destination, an olympic host or the land to auction. The server may
// decide for a player who does not answer in time; then what arrives next (a turn, the server's
// own outcome of the question, another action for that player) says the question is over. This
// is the one place that decides it, and that closes the question's panel, pick mode, fog and
// banner; opening a question closes the one still open first, so every offer gets a fresh panel
// with its own record.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Action.h"

namespace Velmor {

class IMap;

enum class QuestionKind { Build, Landmark, Resort, Takeover, Escape, Card, Auction, WorldTourPick, OlympicPick, AuctionPick };

// The server's messages that settle a question by their own outcome.
enum class Outcome { Turn, Purchase, Takeover, Olympic, JailAnswer };

class OpenQuestion {
public:
    // Records the question now put to `owner` (closing one still open) and returns its ticket: a
    // pick raised after a notice checks the ticket is still open before it shows.
    std::uint64_t Open(QuestionKind kind, std::string owner, IMap* map);
    bool IsOpen(std::uint64_t ticket) const { return m_Kind.has_value() && ticket == m_Ticket; }
    std::optional<QuestionKind> Kind() const { return m_Kind; }
    const std::string& Owner() const { return m_Owner; }

    // An action for `owner` arrived: a step of the game (not an information update) for the
    // question's player ends it. True when a pick was closed.
    bool OnAction(Action kind, const std::string& owner, IMap* map);
    // A broadcast that settles questions of its kind arrived (a turn settles every one).
    bool OnOutcome(Outcome outcome, IMap* map);
    // The question is over, whatever it was (the end of the game). True when a pick was closed.
    bool Close(IMap* map);

    // Whether `outcome` settles a question of `kind`.
    static bool Settles(Outcome outcome, QuestionKind kind);
    // Whether an action of this kind moves the game on (information updates and prints do not).
    static bool MovesOn(Action kind);
    static bool IsPick(QuestionKind kind);

private:
    std::optional<QuestionKind> m_Kind;
    std::string m_Owner;
    std::uint64_t m_Ticket = 0;
};

}  // namespace Velmor
