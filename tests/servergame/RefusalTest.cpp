/*
 * Checks that a request the rules refuse leaves the game state exactly as it was. One test plays
 * whole games between random bots and tries altered copies of their requests straight on the rules
 * before the real one goes through. The other takes a table of wrong requests, plays a game to the
 * situation each row names, confirms that the game is waiting for what it should, sends the
 * request and compares the state before and after. That second test also checks what the sender
 * hears: nothing, or a print with a reason, followed by the open question again when its own
 * answer was the one refused.
 */
#include "servergame/GameFixture.h"

#include "server/sim/GameBot.h"

#include "core/CardCode.h"
#include "core/PacketNames.h"
#include "rules/Utility.h"

#include <boost/json/serialize.hpp>

#include <deque>
#include <functional>
#include <map>

namespace VelmorServerTest {
namespace {

using Velmor::CardCode;
namespace json = boost::json;

// The situations a request can come in, each reached by playing the game to it.
enum class At {
    // The start has been fed but nothing settled, so the game still waits for the loading end
    // codes.
    Loading,
    Ordering,      // p0 has rolled, p1 not
    TurnDice,      // p0 to roll
    EndCodes,      // after p0's dice, before the end codes
    Buy,           // p0 offered free Tile04
    Upgrade,       // p0 on own Tile04 with land
    FullUpgrade,   // p0 on own full Tile04
    Takeover,      // p0 offered p1's Tile04
    Resort,        // p0 offered free resort Tile06
    UseCard,       // p0 holding the half-toll card, asked at p1's Tile04
    Jail,          // p0 asked how to leave the island
    Collect,       // p0 drew the Escape card
    Lack,          // p0 short of money, owns nothing
    Olympic,       // p0 to pick an olympic host, owns Tile02
    WorldTour,     // p0 to pick a destination
    AuctionPick,   // p0 to pick the land to auction
    Auction,       // bidding on Tile02; p2 is bankrupt
    Over,
};

// Holds the steps that lead to each situation, so a table row only needs to name one. The game
// itself (s, rules, log) and the helpers that drive it come from GameFixture.
class Refusals : public GameFixture {
public:
    // Plays a three-player game until it waits in the given situation. Players start on Tile01, so
    // a turn of 1 and 2 ends on Tile04 (1 + 3) and one of 2 and 3 on Tile06 (1 + 5). Where the
    // start is too far away, Place first puts p0 four tiles short of the target and the dice 1 and
    // 3 do the rest. The caller checks the wait afterwards, so a change in the rules that leads
    // elsewhere shows up there and not as a false pass.
    void Reach(At at) {
        if (at == At::Loading) {
            NewGame(3);
            Feed(GameInput::Start());
            return;
        }
        // Only p0 rolls, which leaves the ordering open with p0 done and the others still to roll.
        // The rows need both sides: p0 rolling twice, and p1 asking for something else.
        if (at == At::Ordering) {
            NewGame(3);
            Feed(GameInput::Start());
            Settle();
            Roll(6, 6);
            Send(0, "req_order_dice");
            return;
        }
        // Every situation below starts from p0 about to roll for the first time.
        ToFirstTurn(3);
        switch (at) {
        case At::TurnDice: return;
        // The dice are sent directly and not through Turn, so the end codes that the move owes
        // stay outstanding.
        case At::EndCodes:
            Roll(1, 2);
            Send(0, "req_turn_dice");
            return;
        case At::Buy: Turn(1, 2); return;
        case At::Upgrade: Own(0, "Tile04"); Turn(1, 2); return;
        // Levels 0 to 3 are the land and its three buildings. With all of them in place the
        // landmark levels are what remains, which is what the landmark rows ask for.
        case At::FullUpgrade: Own(0, "Tile04", {0, 1, 2, 3}); Turn(1, 2); return;
        case At::Takeover: Own(1, "Tile04", {0, 1}); Turn(1, 2); return;
        case At::Resort: Turn(2, 3); return;
        // The card and the tile's owner must be set before the turn, because the question is
        // raised by the landing on Tile04.
        case At::UseCard:
            P(0).card = CardCode::Tollhalf;
            Own(1, "Tile04");
            Turn(1, 2);
            return;
        // Tile05 plus 4 is Tile09, the island. The question of how to leave comes only on p0's
        // next turn, so p1 and p2 must each play one first.
        case At::Jail:
            Place(0, "Tile05");
            Turn(1, 3);   // p0 onto the island
            // 2 and 5 take each of them from Tile01 to Tile08. If that landing asks something, the
            // timeout answers it; without this the turn would never pass back to p0.
            for (int p = 1; p < 3; ++p) {
                Turn(2, 5);
                if (s.wait.kind == WaitKind::Decision) Feed(GameInput::Timeout(s.wait.seq));
                Settle();
            }
            return;
        // The card is scripted before the roll, since it is drawn during the turn: 1 + 11 is
        // Tile12, a fortune card tile.
        case At::Collect:
            s.scriptedCards.push_back(Velmor::ToInt(CardCode::Escape));
            Turn(5, 6);
            return;
        // p1's fully built Tile04 asks for a toll far above p0's 10. As p0 owns nothing, there is
        // nothing to sell either, and the row that tries a sale depends on that.
        case At::Lack:
            Own(1, "Tile04", {0, 1, 2, 3});
            P(0).cash = 10;
            Turn(1, 2);
            return;
        // Tile13 plus 4 is Tile17. Owning Tile02 gives p0 a valid host, so a row that names Tile02
        // with a bad action is refused for the action and not for the tile.
        case At::Olympic:
            Own(0, "Tile02");
            Place(0, "Tile13");
            Turn(1, 3);
            return;
        // Tile21 plus 4 is Tile25, the tour tile itself, which is why one row tries Tile25 as the
        // destination.
        case At::WorldTour:
            Place(0, "Tile21");
            Turn(1, 3);
            return;
        // p1's Tile04 is there for the row that tries to auction land somebody owns.
        case At::AuctionPick:
            Own(1, "Tile04");
            Place(0, "Tile29");
            Turn(1, 3);
            return;
        // p2 leaves before the auction begins and p1 gives up at once, so p0 is the one bidder
        // left. The rows use all three: p0 still bidding, p1 out of the bidding and p2 out of the
        // game.
        case At::Auction:
            Feed(GameInput::Left("p2"));
            Place(0, "Tile29");
            Turn(1, 3);
            Send(0, "req_select_auction_land", {{"landid", "Tile02"}});
            Send(1, "req_auction", {{"action", "3"}});   // p1 gives up
            return;
        // With p1 and p2 gone the game still has to run to its result. Settle deals with end codes
        // and a timeout with any other wait. The limit of 50 passes keeps a game that never ends
        // from hanging the test, and the caller then fails on the phase.
        case At::Over:
            Feed(GameInput::Left("p1"));
            Feed(GameInput::Left("p2"));
            for (int i = 0; i < 50 && s.phase != Phase::Over; ++i) {
                if (s.wait.kind != WaitKind::EndCodes) Feed(GameInput::Timeout(s.wait.seq));
                Settle();
            }
            return;
        default: return;
        }
    }
};

// One wrong request and the situation it is sent in. The body leaves out "cmd", which is given
// separately.
struct Row {
    const char* name;
    At at;
    // Index of the sender. The games have three players, 0 to 2, so 7 stands for a user with no
    // seat.
    int player;
    const char* cmd;
    json::object body;
    bool answered;                             // a "cmd"/"reason" print to the requester; else dropped
    // Runs after Reach and before the checks on the wait, so it must leave the same question open.
    // Empty when nothing needs changing.
    std::function<void(GameFixture&)> before;  // a last change to the situation
};

// Whole games of random bots, each of their requests also tried spoiled first: sent by the next
// player, each member dropped or set to every small code and to 99, a list member set to every
// level. Whatever the rules refuse must leave the state exactly as it was (they work on it in
// place and refuse before they change anything); a spoiled request they accept is undone here.
TEST_F(Refusals, RefusedVariantsOfEveryRequestOfWholeGamesChangeNothing) {
    // Pairs of player count and seed. The refused and accepted counts start afresh for each game,
    // so both games must reach the minimums on their own.
    for (const auto& game : {std::pair{4, 3u}, std::pair{2, 8u}}) {
        const int players = game.first;
        const unsigned seed = game.second;
        NewGame(players, seed);
        std::vector<GameBot> bots;
        // Each bot gets its own seed, so no two bots in a game make the same choices in step: 93
        // to 96 in the first game, 248 and 249 in the second.
        for (int p = 0; p < players; ++p) bots.emplace_back(Id(p), B(), BUYIN, seed * 31 + static_cast<std::uint64_t>(p), BotPolicy::Random);
        // Requests the bots want to send, each with its sender, in the order they were made.
        std::deque<std::pair<int, json::object>> queue;
        // Passes messages on to the bots and queues what they answer. A message with no addressee
        // goes to every bot, any other only to the player it names.
        auto hear = [&](const std::vector<WireMessage>& messages) {
            for (const auto& m : messages)
                for (int p = 0; p < players; ++p)
                    if (m.to.empty() || m.to == Id(p))
                        for (auto& request : bots[static_cast<std::size_t>(p)].OnMessage(m.body)) queue.emplace_back(p, std::move(request));
        };
        hear(Feed(GameInput::Start()).messages);
        // This message comes from no step of the rules, so it is made by hand and, having no
        // addressee, reaches every bot.
        hear({{{}, json::object{{"cmd", Velmor::PacketNames::EnterGame}, {"result", 1}}}});
        int refused = 0;
        int accepted = 0;
        // The limit only stops a game that never ends; the check on the phase after the loop then
        // reports it.
        for (int guard = 0; guard < 100000 && s.phase != Phase::Over; ++guard) {
            log.clear();
            // No bot has anything to send, so only time can move the game on. A wait of None here
            // would mean a game that is stuck for good.
            if (queue.empty()) {
                ASSERT_NE(s.wait.kind, WaitKind::None);
                hear(Feed(GameInput::Timeout(s.wait.seq)).messages);
                continue;
            }
            // The pair is moved out before pop_front destroys its slot in the queue. Answers to
            // this request are queued behind those already waiting.
            auto [p, request] = std::move(queue.front());
            queue.pop_front();
            // Copied out, because the request itself is moved away when it is finally sent.
            const std::string cmd(request.at("cmd").as_string());
            // The first variant is the untouched request from the next seat, wrapping round: with
            // four players, one by p3 is tried as p0.
            std::vector<std::pair<int, json::object>> spoiled{{(p + 1) % players, request}};
            for (const auto& member : request) {
                // The command stays, so each variant is still tested against the rules for its own
                // kind of request.
                if (member.key() == "cmd") continue;
                auto dropped = request;
                // Variants are built on copies. Changing the request itself would upset the loop
                // that is walking over its members.
                dropped.erase(member.key());
                spoiled.emplace_back(p, std::move(dropped));
                // A plain member gives 13 variants: one without it, 99, -1 and the codes 0 to 9.
                // One of these may be the value it already had, so an accepted variant is no
                // failure.
                std::vector<json::value> values{"99", "-1"};
                for (int code = 0; code < 10; ++code) values.emplace_back(std::to_string(code));
                // A list member gets three lists in place of the codes: land and buildings, the
                // same with level 4 added, and a building without the land. A purchase with a
                // level list and a tile thus yields 18 variants: 1 for the wrong sender, 4 for the
                // list and 13 for the tile.
                if (member.value().is_array()) values = {json::array{"0", "1", "2", "3"}, json::array{"0", "1", "2", "3", "4"}, json::array{"1"}};
                for (auto& value : values) {
                    auto changed = request;
                    changed[member.key()] = std::move(value);
                    spoiled.emplace_back(p, std::move(changed));
                }
            }
            for (auto& [from, body] : spoiled) {
                // Copied for every variant, as the step works on s itself. The copy is what a
                // refusal is compared with and what an accepted variant is rolled back to.
                const GameState before = s;
                // Written out now for the failure message, since the body is moved into the step.
                const auto serialized = json::serialize(body);
                // Goes to the rules directly and its messages are not passed to hear, so the bots
                // never learn of a variant and stay in step with the real game.
                const auto result = rules.Step(s, GameInput::Request(Id(from), cmd, std::move(body)));
                if (result.refused) {
                    ++refused;
                    ASSERT_TRUE(s == before) << "the state changed on a refused " << serialized << " from " << Id(from);
                } else {
                    ++accepted;
                    // Without this the next variants, and the real request, would meet a game that
                    // has already moved on.
                    s = before;
                }
            }
            // Now the real request is played, on the state as it was before any variant. Whether
            // the rules accept it is not checked, as the bots choose at random.
            hear(Feed(GameInput::Request(Id(p), cmd, std::move(request))).messages);
        }
        EXPECT_EQ(s.phase, Phase::Over) << "seed " << seed;
        // Guards against a test that passes because it tried nothing. Some variants must also be
        // accepted, or the rollback above would never have run.
        EXPECT_GT(refused, 1000) << "seed " << seed;
        EXPECT_GT(accepted, 0) << "seed " << seed;
    }
}

// Declared here because rows of the table call it; the definition follows the tests.
void SetCash(GameFixture& f, int p, std::int64_t cash);
// Goes through the rules as a real departure, so the player is no longer connected. That is why
// later requests from this player are dropped without an answer.
void Leave(GameFixture& f, int p) { f.Feed(GameInput::Left(GameFixture::Id(p))); }
// Sets the fields directly with no step of the rules, which gives a player who is bankrupt but has
// not left. Such a player still gets an answer, unlike one who went through Leave.
void MarkBankrupt(GameFixture& f, int p) {
    f.P(p).bankrupt = true;
    f.P(p).bankruptOrder = 0;
}
// Price of one level of a tile at the fixture's buy-in. The row for a landmark beyond the cash
// gives p0 exactly the price of level 4 and then asks for level 6, so it relies on level 6 costing
// more.
std::int64_t LevelPrice(GameFixture& f, const char* tile, int level) {
    return Velmor::Common::Utility::GetPrice(GameFixture::BUYIN, f.B().At(f.Tile(tile)), level);
}

// The answer each situation's question awaits, and the messages that first put the question.
struct Question {
    // Only a refused request with this command brings the question again; any other refused
    // command gets the print alone.
    const char* answer;
    std::vector<std::pair<const char*, int>> messages;   // (cmd, action kind for "bct_action", else -1)
};
// Situations left out, such as the dice, the end codes, the auction and the finished game, have no
// question that is put again. World tour lists two messages, and both must return in this order.
const std::map<At, Question>& Questions() {
    // Free land and the player's own land are offered in the same kind of message and answered by
    // the same command. Only the action code tells the two apart.
    constexpr int OFFER = Velmor::ToInt(Velmor::Action::Buy);
    constexpr int UPGRADE = Velmor::ToInt(Velmor::Action::Upgrade);
    static const std::map<At, Question> questions = {
        {At::Buy, {"req_buy_land", {{"bct_action", OFFER}}}},
        {At::Upgrade, {"req_buy_land", {{"bct_action", UPGRADE}}}},
        {At::FullUpgrade, {"req_buy_land", {{"bct_action", UPGRADE}}}},
        {At::Resort, {"req_buy_land", {{"bct_action", Velmor::ToInt(Velmor::Action::VactionBuy)}}}},
        {At::Takeover, {"req_takeover", {{"bct_action", Velmor::ToInt(Velmor::Action::Takeover)}}}},
        {At::UseCard, {"req_using_card", {{"bct_action", Velmor::ToInt(Velmor::Action::AskUsingItem)}}}},
        {At::Jail, {"req_jail", {{"bct_jail", -1}}}},
        {At::Collect, {"req_collect_card", {{"bct_action", Velmor::ToInt(Velmor::Action::Card)}}}},
        {At::Lack, {"req_lackofmarble", {{"bct_action", Velmor::ToInt(Velmor::Action::LackOfMarble)}}}},
        {At::Olympic, {"req_olympic", {{"bct_action", Velmor::ToInt(Velmor::Action::OLYMPIC)}}}},
        {At::WorldTour, {"req_world_tour", {{"bct_action", Velmor::ToInt(Velmor::Action::WorldTour)}, {"bct_worldtour", -1}}}},
        {At::AuctionPick, {"req_select_auction_land", {{"bct_auction_begin", -1}}}},
    };
    return questions;
}

TEST_F(Refusals, WrongRequestsChangeNothing) {
    using L = json::array;
    // Rows are unanswered in two cases: notices (the noti_ commands), and requests from someone
    // without a seat or who has left. Every other refusal is answered, even for an unknown
    // command. In the rows on malformed choices, 4294967297 is 2^32 + 1, which cut to 32 bits
    // would be 1, the dice.
    const std::vector<Row> rows = {
        {"order dice while loading", At::Loading, 0, "req_order_dice", {}, true, {}},
        {"turn dice while loading", At::Loading, 0, "req_turn_dice", {}, true, {}},
        {"a move end while loading", At::Loading, 0, "noti_action_end", {{"EAction", "608"}}, false, {}},
        {"a purchase while loading", At::Loading, 1, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile02"}}, true, {}},
        {"ordering dice twice", At::Ordering, 0, "req_order_dice", {}, true, {}},
        {"turn dice while ordering", At::Ordering, 1, "req_turn_dice", {}, true, {}},
        {"escape while ordering", At::Ordering, 1, "req_jail", {{"choise", "1"}}, true, {}},
        {"dice out of turn", At::TurnDice, 1, "req_turn_dice", {}, true, {}},
        {"ordering dice in play", At::TurnDice, 0, "req_order_dice", {}, true, {}},
        {"a purchase before moving", At::TurnDice, 0, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile01"}}, true, {}},
        {"a takeover unasked", At::TurnDice, 0, "req_takeover", {{"landid", "Tile04"}, {"action", "0"}}, true, {}},
        {"an escape off the island", At::TurnDice, 0, "req_jail", {{"choise", "2"}}, true, {}},
        {"a card use unasked", At::TurnDice, 0, "req_using_card", {{"action", "0"}}, true, {}},
        {"a card keep unasked", At::TurnDice, 0, "req_collect_card", {{"action", "0"}}, true, {}},
        {"a shortfall answer unasked", At::TurnDice, 0, "req_lackofmarble", {{"action", "8"}}, true, {}},
        {"an olympic unasked", At::TurnDice, 0, "req_olympic", {{"landid", "Tile02"}, {"action", "0"}}, true, {}},
        {"a world tour unasked", At::TurnDice, 0, "req_world_tour", {{"landid", "Tile02"}}, true, {}},
        {"an auction pick unasked", At::TurnDice, 0, "req_select_auction_land", {{"landid", "Tile02"}}, true, {}},
        {"a bid with no auction", At::TurnDice, 0, "req_auction", {{"action", "4"}}, true, {}},
        {"an end code not awaited", At::TurnDice, 0, "noti_action_end", {{"EAction", "603"}}, false, {}},
        {"an end code that is no number", At::TurnDice, 0, "noti_action_end", {{"EAction", "abc"}}, false, {}},
        {"an unknown request", At::TurnDice, 0, "req_fly", {}, true, {}},
        {"dice from a user not seated", At::TurnDice, 7, "req_turn_dice", {}, false, {}},
        {"dice from a bankrupt player still connected", At::TurnDice, 2, "req_turn_dice", {}, true,
         [](GameFixture& f) { MarkBankrupt(f, 2); }},
        {"ordering dice from a bankrupt player still connected", At::Ordering, 2, "req_order_dice", {}, true,
         [](GameFixture& f) { MarkBankrupt(f, 2); }},
        {"the unused purchase end", At::TurnDice, 0, "noti_buy_land_end", {}, false, {}},
        {"dice again before the end codes", At::EndCodes, 0, "req_turn_dice", {}, true, {}},
        {"an end code of another step", At::EndCodes, 1, "noti_action_end", {{"EAction", "608"}}, false, {}},
        // 603 is owed: a code that only narrowing to 32 bits would turn into 603 is no code.
        {"an end code 2^32 above the owed one", At::EndCodes, 0, "noti_action_end", {{"EAction", "4294967899"}}, false, {}},
        {"an end code 2^32 below the owed one", At::EndCodes, 0, "noti_action_end", {{"EAction", "-4294966693"}}, false, {}},
        {"an end code 2^32 above as a JSON number", At::EndCodes, 0, "noti_action_end", {{"EAction", 4294967899LL}}, false, {}},
        {"an end code 2^64 - 2^32 above as a JSON number", At::EndCodes, 0, "noti_action_end",
         {{"EAction", std::uint64_t{18446744069414585019ULL}}}, false, {}},
        {"a purchase by another player", At::Buy, 1, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile04"}}, true, {}},
        {"a purchase of another tile", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile02"}}, true, {}},
        {"a level that does not exist", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"7"}}, {"landid", "Tile04"}}, true, {}},
        {"a level twice", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"0", "0"}}, {"landid", "Tile04"}}, true, {}},
        {"a building without the land", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"1"}}, {"landid", "Tile04"}}, true, {}},
        {"a landmark on bare ground", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"0", "4"}}, {"landid", "Tile04"}}, true, {}},
        {"more than the cash", At::Buy, 0, "req_buy_land", {{"buildinglevel", L{"0", "1", "2", "3"}}, {"landid", "Tile04"}}, true,
         [](GameFixture& f) { SetCash(f, 0, 1000); }},
        {"no level list", At::Buy, 0, "req_buy_land", {{"landid", "Tile04"}}, true, {}},
        {"a level list that is no list", At::Buy, 0, "req_buy_land", {{"buildinglevel", "0,1"}, {"landid", "Tile04"}}, true, {}},
        {"dice during an offer", At::Buy, 0, "req_turn_dice", {}, true, {}},
        {"a takeover of free land", At::Buy, 0, "req_takeover", {{"landid", "Tile04"}, {"action", "0"}}, true, {}},
        {"another's purchase end code during an offer", At::Buy, 1, "noti_action_end", {{"EAction", "305"}}, false, {}},
        {"a purchase by a player who has left", At::Buy, 2, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile04"}}, false,
         [](GameFixture& f) { Leave(f, 2); }},
        {"an end code from a player who has left", At::Buy, 2, "noti_action_end", {{"EAction", "305"}}, false,
         [](GameFixture& f) { Leave(f, 2); }},
        {"the land again", At::Upgrade, 0, "req_buy_land", {{"buildinglevel", L{"0"}}, {"landid", "Tile04"}}, true, {}},
        {"a landmark before the buildings", At::Upgrade, 0, "req_buy_land", {{"buildinglevel", L{"4"}}, {"landid", "Tile04"}}, true, {}},
        {"two landmarks", At::FullUpgrade, 0, "req_buy_land", {{"buildinglevel", L{"4", "6"}}, {"landid", "Tile04"}}, true, {}},
        {"a landmark beyond the cash", At::FullUpgrade, 0, "req_buy_land", {{"buildinglevel", L{"6"}}, {"landid", "Tile04"}}, true,
         [](GameFixture& f) { SetCash(f, 0, LevelPrice(f, "Tile04", 4)); }},
        {"a building on a resort", At::Resort, 0, "req_buy_land", {{"buildinglevel", L{"0", "1"}}, {"landid", "Tile06"}}, true, {}},
        {"a landmark on a resort", At::Resort, 0, "req_buy_land", {{"buildinglevel", L{"0", "4"}}, {"landid", "Tile06"}}, true, {}},
        {"a building alone on a resort", At::Resort, 0, "req_buy_land", {{"buildinglevel", L{"1"}}, {"landid", "Tile06"}}, true, {}},
        {"a takeover of another tile", At::Takeover, 0, "req_takeover", {{"landid", "Tile02"}, {"action", "0"}}, true, {}},
        {"a takeover answer that is no choice", At::Takeover, 0, "req_takeover", {{"landid", "Tile04"}, {"action", "7"}}, true, {}},
        {"a takeover answered by the owner", At::Takeover, 1, "req_takeover", {{"landid", "Tile04"}, {"action", "0"}}, true, {}},
        {"a takeover without the money", At::Takeover, 0, "req_takeover", {{"landid", "Tile04"}, {"action", "0"}}, true,
         [](GameFixture& f) { SetCash(f, 0, 1); }},
        {"another's takeover end code during the offer", At::Takeover, 1, "noti_action_end", {{"EAction", "302"}}, false, {}},
        {"another's card end code during the question", At::UseCard, 1, "noti_action_end", {{"EAction", "303"}}, false, {}},
        {"a card use of no kind", At::UseCard, 0, "req_using_card", {{"action", "4"}}, true, {}},
        {"a purchase during a takeover offer", At::Takeover, 0, "req_buy_land", {{"buildinglevel", L{"2"}}, {"landid", "Tile04"}}, true, {}},
        {"an escape paid without the money", At::Jail, 0, "req_jail", {{"choise", "2"}}, true, [](GameFixture& f) { SetCash(f, 0, 1); }},
        {"an escape card not held", At::Jail, 0, "req_jail", {{"choise", "3"}}, true, {}},
        {"an escape of no kind", At::Jail, 0, "req_jail", {{"choise", "9"}}, true, {}},
        {"an escape without a choice", At::Jail, 0, "req_jail", {}, true, {}},
        // Malformed forms of a choice: none of them may be read as the dice (1) or any way out.
        {"an escape of -1", At::Jail, 0, "req_jail", {{"choise", "-1"}}, true, {}},
        {"an escape of 4.0", At::Jail, 0, "req_jail", {{"choise", "4.0"}}, true, {}},
        {"an escape 2^32 above the dice", At::Jail, 0, "req_jail", {{"choise", "4294967297"}}, true, {}},
        {"an escape given as a boolean", At::Jail, 0, "req_jail", {{"choise", true}}, true, {}},
        {"an escape given as an array", At::Jail, 0, "req_jail", {{"choise", L{"1"}}}, true, {}},
        {"an escape given as a fractional JSON number", At::Jail, 0, "req_jail", {{"choise", 1.5}}, true, {}},
        {"an escape given as a huge JSON number", At::Jail, 0, "req_jail", {{"choise", 4294967297LL}}, true, {}},
        {"an escape by another player", At::Jail, 1, "req_jail", {{"choise", "1"}}, true, {}},
        {"turn dice on the island", At::Jail, 0, "req_turn_dice", {}, true, {}},
        {"an active card used as passive", At::Collect, 0, "req_collect_card", {{"action", "9"}}, true, {}},
        {"a card answer of no kind", At::Collect, 0, "req_collect_card", {{"action", "4"}}, true, {}},
        {"a card kept by another player", At::Collect, 1, "req_collect_card", {{"action", "0"}}, true, {}},
        {"a card answer without a choice", At::Collect, 0, "req_collect_card", {}, true, {}},
        {"a sale with nothing to sell", At::Lack, 0, "req_lackofmarble", {{"action", "7"}}, true, {}},
        {"a loan", At::Lack, 0, "req_lackofmarble", {{"action", "6"}}, true, {}},
        {"a shortfall answered by another", At::Lack, 1, "req_lackofmarble", {{"action", "8"}}, true, {}},
        {"a shortfall answer of no kind", At::Lack, 0, "req_lackofmarble", {{"action", "0"}}, true, {}},
        {"another's shortfall end code during the question", At::Lack, 1, "noti_action_end", {{"EAction", "604"}}, false, {}},
        {"olympics on another's tile", At::Olympic, 0, "req_olympic", {{"landid", "Tile04"}, {"action", "0"}}, true,
         [](GameFixture& f) { f.Own(1, "Tile04"); }},
        {"olympics on no tile", At::Olympic, 0, "req_olympic", {{"landid", "Tile99"}, {"action", "0"}}, true, {}},
        {"olympics with no decision", At::Olympic, 0, "req_olympic", {{"landid", "Tile02"}, {"action", "4"}}, true, {}},
        {"olympics picked by another", At::Olympic, 1, "req_olympic", {{"landid", "Tile02"}, {"action", "0"}}, true, {}},
        {"a tour to the tour tile", At::WorldTour, 0, "req_world_tour", {{"landid", "Tile25"}}, true, {}},
        {"a tour to nowhere", At::WorldTour, 0, "req_world_tour", {{"landid", "Nowhere"}}, true, {}},
        {"a tour without a destination", At::WorldTour, 0, "req_world_tour", {}, true, {}},
        {"a tour by another player", At::WorldTour, 1, "req_world_tour", {{"landid", "Tile02"}}, true, {}},
        {"auctioning the start", At::AuctionPick, 0, "req_select_auction_land", {{"landid", "Tile01"}}, true, {}},
        {"auctioning owned land", At::AuctionPick, 0, "req_select_auction_land", {{"landid", "Tile04"}}, true, {}},
        {"an auction picked by another", At::AuctionPick, 1, "req_select_auction_land", {{"landid", "Tile02"}}, true, {}},
        {"auctioning an owned resort", At::AuctionPick, 0, "req_select_auction_land", {{"landid", "Tile06"}}, true,
         [](GameFixture& f) { f.Own(1, "Tile06"); }},
        {"auctioning a fortune card", At::AuctionPick, 0, "req_select_auction_land", {{"landid", "Tile12"}}, true, {}},
        {"another's auction end code during the pick", At::AuctionPick, 1, "noti_action_end", {{"EAction", "306"}}, false, {}},
        {"a bid during the pick", At::AuctionPick, 1, "req_auction", {{"action", "4"}}, true, {}},
        {"a bid by the picker during the pick", At::AuctionPick, 0, "req_auction", {{"action", "4"}}, true, {}},
        {"a bid beyond the cash", At::Auction, 0, "req_auction", {{"action", "4"}}, true, [](GameFixture& f) { SetCash(f, 0, 1); }},
        {"lowering no bid", At::Auction, 0, "req_auction", {{"action", "5"}}, true, {}},
        {"a bid after giving up", At::Auction, 1, "req_auction", {{"action", "4"}}, true, {}},
        {"a bid of no kind", At::Auction, 0, "req_auction", {{"action", "9"}}, true, {}},
        {"dice during an auction", At::Auction, 0, "req_turn_dice", {}, true, {}},
        {"a second pick", At::Auction, 0, "req_select_auction_land", {{"landid", "Tile03"}}, true, {}},
        {"a bid from a player who has left", At::Auction, 2, "req_auction", {{"action", "4"}}, false, {}},
        {"dice after the result", At::Over, 0, "req_turn_dice", {}, true, {}},
        {"a bid after the result", At::Over, 0, "req_auction", {{"action", "4"}}, true, {}},
        {"an end code after the result", At::Over, 0, "noti_action_end", {{"EAction", "608"}}, false, {}},
    };
    for (const auto& row : rows) {
        // Puts the row's name into any failure message, as all rows share the same lines of code.
        SCOPED_TRACE(row.name);
        Reach(row.at);
        if (row.before) row.before(*this);
        // Checked both ways: only the rows for the finished game may find it over, so no row
        // passes merely because the game had already ended.
        ASSERT_TRUE(row.at != At::Over || s.phase == Phase::Over);
        ASSERT_TRUE(row.at == At::Over || s.phase != Phase::Over);
        // The situation is the one the row names: the wait is what it should be.
        static const std::map<At, std::pair<WaitKind, Decision>> expected = {
            {At::Loading, {WaitKind::EndCodes, Decision::Loading}},
            {At::Ordering, {WaitKind::Decision, Decision::OrderDice}},
            {At::TurnDice, {WaitKind::Decision, Decision::TurnDice}},
            {At::EndCodes, {WaitKind::EndCodes, Decision::None}},
            {At::Buy, {WaitKind::Decision, Decision::Buy}},
            {At::Upgrade, {WaitKind::Decision, Decision::Buy}},
            {At::FullUpgrade, {WaitKind::Decision, Decision::Buy}},
            {At::Takeover, {WaitKind::Decision, Decision::Takeover}},
            {At::Resort, {WaitKind::Decision, Decision::Buy}},
            {At::UseCard, {WaitKind::Decision, Decision::UseTollCard}},
            {At::Jail, {WaitKind::Decision, Decision::Jail}},
            {At::Collect, {WaitKind::Decision, Decision::CollectCard}},
            {At::Lack, {WaitKind::Decision, Decision::LackOfMarble}},
            {At::Olympic, {WaitKind::Decision, Decision::Olympic}},
            {At::WorldTour, {WaitKind::Decision, Decision::WorldTour}},
            {At::AuctionPick, {WaitKind::Decision, Decision::AuctionPick}},
            {At::Auction, {WaitKind::AuctionTick, Decision::None}},
            {At::Over, {WaitKind::None, Decision::None}},
        };
        // at() throws for a situation missing from the table, so a new At value needs an entry
        // there as well as a case in Reach.
        ASSERT_EQ(s.wait.kind, expected.at(row.at).first);
        ASSERT_EQ(s.wait.decision, expected.at(row.at).second);
        // Outside the ordering it is p0 who is asked, and the rows count on that when they send as
        // p0 or as another player. In the ordering p0 has already rolled.
        if (s.wait.kind == WaitKind::Decision && row.at != At::Ordering) {
            ASSERT_EQ(s.wait.player, 0);
        }
        // The asked player's answer to the open question, refused, leaves it open and puts it
        // again at once to that player alone, as it was first put (the same offer or pick; a row
        // that changed the situation by hand is only checked for the kind of the question).
        std::vector<WireMessage> again;
        const auto question = Questions().find(row.at);
        // Three things must hold: the situation has a question, the sender is p0, and the command
        // is the one that answers it. The comparison goes through string_view because two const
        // char* would compare addresses, not text.
        if (question != Questions().end() && row.player == 0 && std::string_view(row.cmd) == question->second.answer)
            for (const auto& [cmd, action] : question->second.messages) {
                // Has to be looked up before the log is cleared below, and is copied for the same
                // reason. A missing message means the question was never put, and the test stops.
                const auto* first = Last(cmd, action);
                ASSERT_NE(first, nullptr) << cmd;
                again.push_back({Id(0), *first});
            }
        // Taken after the row's own change, so that change does not count as one made by the
        // refused request.
        const GameState before = s;
        log.clear();
        const auto result = Send(row.player, row.cmd, row.body);
        EXPECT_TRUE(result.refused);
        EXPECT_TRUE(s == before) << "the state changed";
        // A dropped request must be silent towards everyone, not just the sender. There is then no
        // print to examine.
        if (!row.answered) {
            EXPECT_TRUE(result.messages.empty());
            continue;
        }
        // The print comes first, then the question: 1 message for dice out of turn, 2 for a bad
        // purchase answer, 3 for a bad tour destination. An assertion, because the indexing below
        // relies on the count.
        ASSERT_EQ(result.messages.size(), 1u + again.size());
        for (std::size_t i = 0; i < again.size(); ++i) {
            const auto& put = result.messages[i + 1];
            EXPECT_EQ(put.to, again[i].to);
            EXPECT_EQ(put.body.at("cmd"), again[i].body.at("cmd"));
            // Messages such as bct_jail are listed without an action kind, and at() would throw on
            // a member that is not there.
            if (again[i].body.contains("action")) {
                EXPECT_EQ(put.body.at("action"), again[i].body.at("action"));
            }
            // Comparing the text is stricter than comparing the objects, since it also fixes the
            // order of the members.
            if (!row.before) {
                EXPECT_EQ(json::serialize(put.body), json::serialize(again[i].body));
            }
        }
        const auto& m = result.messages.front();
        EXPECT_EQ(m.to, Id(row.player));
        EXPECT_EQ(m.body.at("cmd").as_string(), "bct_action");
        EXPECT_EQ(m.body.at("action").as_int64(), Velmor::ToInt(Velmor::Action::Print));
        // The print names the command it refuses, so the sender can tell which request it belongs
        // to. The reason must be a number, and no "msg" text may come with it.
        EXPECT_EQ(m.body.at("arg").at("cmd").as_string(), row.cmd);
        EXPECT_TRUE(m.body.at("arg").at("reason").is_int64());
        EXPECT_FALSE(m.body.at("arg").as_object().contains("msg"));
    }
}

// Writes the balance directly without a step of the rules, so the open question stays as it was
// put while the player can no longer afford the answer.
void SetCash(GameFixture& f, int p, std::int64_t cash) { f.P(p).cash = cash; }

}  // namespace
}  // namespace VelmorServerTest
