/*
 * Plays the rules engine through ordering, turns, cards, auctions, bankruptcies and departures,
 * and checks both the messages it sends and the state it leaves. A typical test goes to the first
 * turn, sets owners, cash and positions directly in the state, scripts the dice, answers the
 * decision the game waits for and settles the end codes. The fixture's log keeps growing, so tests
 * clear it where an older message of the same kind could satisfy a check. The last test lets bots
 * play a whole game and replays its written record.
 */
#include "servergame/GameFixture.h"

#include "server/game/GameReplay.h"
#include "server/sim/GameBot.h"

#include "core/CardCode.h"
#include "core/PrintType.h"
#include "core/eGameResult.h"
#include "rules/Utility.h"

#include <boost/json/serialize.hpp>

#include <deque>
#include <functional>
#include <sstream>

namespace VelmorServerTest {
namespace {

using Velmor::Action;
using Velmor::CardCode;
using Velmor::EAction;
using Velmor::ToInt;
using Velmor::Common::Utility;
namespace json = boost::json;

std::vector<std::string> Texts(const json::value& array) {
    std::vector<std::string> out;
    for (const auto& v : array.as_array()) out.emplace_back(v.as_string());
    return out;
}

// The price of one level alone, where level 0 is the land, so a purchase of several levels costs
// the sum of the calls. The tile must exist on the board, because the result of the search is used
// unchecked.
std::int64_t Price(const GameRules& rules, const std::string& tile, int level) {
    return Utility::GetPrice(GameFixture::BUYIN, rules.GetBoard().At(*rules.GetBoard().Find(tile)), level);
}

class GameFlow : public GameFixture {};

TEST_F(GameFlow, OrderingThenTheFirstTurn) {
    ToFirstTurn(4);
    int acks = 0;
    // The scripted ordering dice are 12, 10, 8 and 6 for p0 to p3, so there is no tie and each
    // roll gives one acknowledgement, which also makes the order that of the seats.
    for (const auto& m : log) acks += m.body.at("cmd") == "ack_order_dice" ? 1 : 0;
    EXPECT_EQ(acks, 4);
    const auto* order = Last("bct_order_list");
    ASSERT_NE(order, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(order->at("order_list").at(std::to_string(i)).as_string(), Id(i));
    const auto* turn = Last("bct_turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->at("turn_owner").as_string(), "p0");
    EXPECT_FALSE(turn->at("DoubleTurn").as_bool());
    EXPECT_EQ(Last("bct_ordering_start")->at("result").as_int64(), 1);
}

TEST_F(GameFlow, AnOrderingTieIsRolledAgain) {
    NewGame(2);
    Feed(GameInput::Start());
    Settle();
    Roll(3, 3);
    Send(0, "req_order_dice");
    Roll(2, 4);   // the same sum as p0: rolled again from the generator
    Send(1, "req_order_dice");
    // p0's 3 + 3 = 6 stands and the later 2 + 4 = 6 is replaced. The acknowledgement must carry
    // the dice that counted in the end, so their sum is compared with p1's stored roll.
    EXPECT_NE(P(0).orderRoll, P(1).orderRoll);
    EXPECT_EQ(P(0).orderRoll, 6);
    const auto* ack = Last("ack_order_dice");
    EXPECT_EQ(ack->at("owner").as_string(), "p1");
    EXPECT_EQ(I(ack->at("dice").at(0)) + I(ack->at("dice").at(1)), P(1).orderRoll);
}

TEST_F(GameFlow, OrderingDiceReportedBeforeTheOthersRollStillCount) {
    NewGame(3);
    Feed(GameInput::Start());
    Settle();
    for (int p = 0; p < 3; ++p) {
        Send(p, "req_order_dice");
        // p0 and p1 report their dice finished while others have still to roll. The rules must
        // accept and remember such a code, or the ordering would wait for one that has been sent
        // already.
        EXPECT_FALSE(Code(p, EAction::OrderDiceEnd).refused) << p;
    }
    // No end codes are settled after the loop, so the order list can only have come from the codes
    // sent inside it.
    EXPECT_NE(Last("bct_order_list"), nullptr) << "no wait for codes already in";
}

TEST_F(GameFlow, MoveBuyLandAndBuildingsThenTheNextTurn) {
    ToFirstTurn(2);
    log.clear();
    Turn(1, 2);
    const auto* move = LastAction(Action::Move);
    ASSERT_NE(move, nullptr);
    // The start is index 0, so a roll of 3 ends on Tile04. The list leaves out the tile the piece
    // stood on and includes the one it lands on.
    EXPECT_EQ(Texts(move->at("arg").at("moveList")), (std::vector<std::string>{"Tile02", "Tile03", "Tile04"}));
    EXPECT_FALSE(move->at("arg").as_object().contains("salary"));
    const auto* offer = LastAction(Action::Buy);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->at("arg").at("tileID").as_string(), "Tile04");
    EXPECT_EQ(s.wait.decision, Decision::Buy);
    // The client writes the levels as strings, and the broadcast must give them back as numbers.
    // Level 0 buys the land, 1 and 2 the first two buildings.
    Send(0, "req_buy_land", {{"buildinglevel", json::array{"0", "1", "2"}}, {"landid", "Tile04"}});
    const auto* buy = Last("bct_buy_land");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(json::serialize(buy->at("buildinglevel")), "[0,1,2]");
    const auto spent = Price(rules, "Tile04", 0) + Price(rules, "Tile04", 1) + Price(rules, "Tile04", 2);
    EXPECT_EQ(P(0).cash, BUYIN - spent);
    EXPECT_EQ(I(buy->at("assets").at("marble")), BUYIN - spent);
    EXPECT_EQ(Texts(buy->at("assets").at("land")), std::vector<std::string>{"Tile04"});
    EXPECT_EQ(s.wait.codes.size(), 4u) << "PaymentEnd and BuyLandEnd from both clients";
    EXPECT_NE(LastAction(Action::PlayerInfo), nullptr);
    Settle();
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p1");
    EXPECT_EQ(s.paidToBank, spent);
}

TEST_F(GameFlow, PassingTheStartPaysTheSalary) {
    ToFirstTurn(2);
    // Tile30 is index 29, and 29 + 5 = 34 wraps round the 32 tiles to index 2, which is Tile03.
    Place(0, "Tile30");
    Turn(2, 3);   // Tile30 → Tile03, through Tile01
    const auto* move = LastAction(Action::Move);
    EXPECT_EQ(Texts(move->at("arg").at("moveList")), (std::vector<std::string>{"Tile31", "Tile32", "Tile01", "Tile02", "Tile03"}));
    EXPECT_EQ(I(move->at("arg").at("salary")), Utility::GetSalary(BUYIN));
    EXPECT_EQ(P(0).cash, BUYIN + Utility::GetSalary(BUYIN));
}

TEST_F(GameFlow, ADoubleGivesAnotherTurnAndTheThirdGoesToTheIsland) {
    ToFirstTurn(2);
    Turn(3, 3);   // Tile07: a purchase offer
    // An empty level list declines the offer. It has to be answered before the game can go on to
    // the extra turn that the double earned.
    Send(0, "req_buy_land", {{"buildinglevel", "[]"}, {"landid", "Tile07"}});
    Settle();
    const auto* turn = Last("bct_turn");
    EXPECT_EQ(turn->at("turn_owner").as_string(), "p0");
    EXPECT_TRUE(turn->at("DoubleTurn").as_bool());
    Turn(2, 2);   // Tile11
    Send(0, "req_buy_land", {{"buildinglevel", "[]"}, {"landid", "Tile11"}});
    Settle();
    log.clear();
    // The dice alone would lead two tiles past Tile11 to Tile13. The third double in a row sends
    // the piece to Tile09 instead and also takes away the extra turn, so p1 is next.
    Turn(1, 1);   // third double: straight to the desert island
    EXPECT_EQ(B().At(P(0).position).ObjectID, "Tile09");
    EXPECT_EQ(P(0).jailTurns, 3);
    EXPECT_NE(LastAction(Action::EnterJail), nullptr);
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p1");
}

// One toll to check: what stands on Tile04 and the factor expected over the plain formula. Levels
// index the tile's buildings: 0 is the land, 1 to 3 are buildings and 4 to 6 landmarks. The
// factors multiply, so a group (2) with the olympics (2) gives 4.
struct TollCase {
    const char* name;
    std::vector<int> levels;
    bool monopoly;   // the owner also holds Tile02, the rest of the group
    bool olympic;
    double ratio;
};

TEST_F(GameFlow, TollsAreTheFormulaTimesTheTileMultiplier) {
    const std::vector<TollCase> cases = {
        {"land", {0}, false, false, 1},
        {"land and building A", {0, 1}, false, false, 1},
        {"full", {0, 1, 2, 3}, false, false, 1},
        {"landmark A", {0, 1, 2, 3, 4}, false, false, 1},
        {"landmark C", {0, 1, 2, 3, 6}, false, false, 1},
        {"colour group", {0}, true, false, 2},
        {"olympics", {0, 1}, false, true, 2},
        {"olympics on a group", {0, 1, 2, 3}, true, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new game, so owners, cash and olympics of the case before do not
        // carry over.
        ToFirstTurn(2);
        P(0).cash = 100 * BUYIN;   // enough for any toll
        Own(1, "Tile04", c.levels);
        if (c.monopoly) Own(1, "Tile02");
        if (c.olympic) {
            // The olympics are held in two places, the factor on the tile and the index of the
            // hosting tile in the game state, and both are set here to agree.
            T("Tile04").olympicRatio = 2;
            s.olympicTile = Tile("Tile04");
        }
        const auto& tile = B().At(Tile("Tile04"));
        // Worked out from the tile as it stands before the roll. The cast drops any fraction, and
        // the same whole amount must leave p0 and reach p1.
        const auto expected = static_cast<std::int64_t>(
            static_cast<double>(Utility::GetTollPrice(BUYIN, tile, T("Tile04").buildings)) * c.ratio);
        log.clear();
        Turn(1, 2);
        const auto* pay = LastAction(Action::Pay);
        ASSERT_NE(pay, nullptr) << c.name;
        EXPECT_EQ(I(pay->at("arg").at("marble")), expected) << c.name;
        EXPECT_EQ(pay->at("arg").at("from").as_string(), "p0") << c.name;
        EXPECT_EQ(pay->at("arg").at("to").as_string(), "p1") << c.name;
        EXPECT_EQ(P(0).cash, 100 * BUYIN - expected) << c.name;
        EXPECT_EQ(P(1).cash, BUYIN + expected) << c.name;
        // A takeover is offered unless a landmark stands.
        const bool landmark = c.levels.size() > 4;
        // A case with a landmark lists five levels, the land, three buildings and the landmark, so
        // a size above 4 picks out exactly those. The full tile lists four and can still be taken
        // over.
        EXPECT_EQ(s.wait.decision == Decision::Takeover, !landmark) << c.name;
    }
}

TEST_F(GameFlow, ResortTollsDoubleWithEachResortOfTheOwner) {
    const std::vector<std::string> resorts = {"Tile06", "Tile14", "Tile22"};
    for (std::size_t owned = 1; owned <= 3; ++owned) {
        ToFirstTurn(2);
        for (std::size_t i = 0; i < owned; ++i) Own(1, resorts[i]);
        const auto value = Utility::GetTollPrice(BUYIN, B().At(Tile("Tile06")), T("Tile06").buildings);
        // The product is taken in float before it is widened. Multiplying in double could leave a
        // slightly different fraction and truncate to another whole number.
        EXPECT_EQ(value, static_cast<std::int64_t>(static_cast<double>(static_cast<float>(Price(rules, "Tile06", 0)) * 1.2f)));
        Turn(2, 3);
        const auto* pay = LastAction(Action::Pay);
        ASSERT_NE(pay, nullptr);
        // The shift doubles the toll for each resort beyond the first: one resort gives the plain
        // value, two give 2 times and three give 4 times.
        EXPECT_EQ(I(pay->at("arg").at("marble")), value << (owned - 1)) << owned;
    }
}

TEST_F(GameFlow, TakeoverMovesTheTileAndThenOffersTheUpgrade) {
    ToFirstTurn(2);
    Own(1, "Tile04", {0, 1});
    Turn(1, 2);
    ASSERT_EQ(s.wait.decision, Decision::Takeover);
    const auto price = Utility::GetTakeOverPrice(BUYIN, B().At(Tile("Tile04")), T("Tile04").buildings);
    EXPECT_EQ(I(LastAction(Action::Takeover)->at("arg").at("price")), price);
    // The balances are read after the toll has been paid, so the differences checked below are the
    // takeover price alone.
    const auto before0 = P(0).cash;
    const auto before1 = P(1).cash;
    // Action 0 accepts the takeover. The price goes to the former owner, not to the bank.
    Send(0, "req_takeover", {{"landid", "Tile04"}, {"action", "0"}});
    const auto* take = Last("bct_takeover");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->at("to").at("owner").as_string(), "p0");
    EXPECT_EQ(take->at("from").at("owner").as_string(), "p1");
    EXPECT_EQ(take->at("from").at("landid").as_string(), "Tile04");
    EXPECT_EQ(T("Tile04").owner, 0);
    EXPECT_EQ(P(0).cash, before0 - price);
    EXPECT_EQ(P(1).cash, before1 + price);
    Settle();
    EXPECT_NE(LastAction(Action::Upgrade), nullptr);
    // Building on a tile just taken over is asked through the same decision as a purchase, so it
    // is answered with the same request.
    EXPECT_EQ(s.wait.decision, Decision::Buy);
}

TEST_F(GameFlow, ALandmarkOnlyOnAFullTileAndThenTheTileIsFull) {
    ToFirstTurn(2);
    Own(0, "Tile04", {0, 1, 2, 3});
    Turn(1, 2);
    ASSERT_NE(LastAction(Action::Upgrade), nullptr);
    // Two landmarks in one request are refused as a whole. The offer stays open after the refusal,
    // which is why the next request with a single landmark can succeed.
    EXPECT_TRUE(Send(0, "req_buy_land", {{"buildinglevel", json::array{"4", "5"}}, {"landid", "Tile04"}}).refused) << "one landmark";
    EXPECT_FALSE(Send(0, "req_buy_land", {{"buildinglevel", json::array{"5"}}, {"landid", "Tile04"}}).refused);
    EXPECT_EQ(T("Tile04").buildings[5], 1);
    Settle();
    Turn(3, 4);   // p1 somewhere else
    // p1 may or may not be asked something where it lands. The timeout answers with the default
    // and must carry the current sequence number, since an old one is refused.
    if (s.wait.kind == WaitKind::Decision && s.wait.player == 1) Feed(GameInput::Timeout(s.wait.seq));
    Settle();
    // Back on the start, the same 1 + 2 leads to Tile04 again. With the log cleared, the print
    // message found must come from this landing, where nothing is left to build.
    Place(0, "Tile01");
    log.clear();
    Turn(1, 2);
    const auto* print = LastAction(Action::Print);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(I(print->at("arg").at("msg")), ToInt(Velmor::PrintType::FULL_BUILDING));
}

// p0 lands on the island, p1 declines a purchase, and p0's turn opens with the escape question.
class Island : public GameFixture {
protected:
    // Tile05 is index 4, and 1 + 3 leads to index 8, the island. The roll is no double, so p1
    // plays in between. The log is cleared at the end, so messages that a test finds afterwards
    // follow from its own answer to the question.
    void ToJailQuestion() {
        ToFirstTurn(2);
        Place(0, "Tile05");
        Turn(1, 3);
        ASSERT_EQ(P(0).jailTurns, 3);
        Turn(1, 2);   // p1: Tile04
        Send(1, "req_buy_land", {{"buildinglevel", "[]"}, {"landid", "Tile04"}});
        Settle();
        ASSERT_EQ(s.wait.decision, Decision::Jail);
        ASSERT_NE(Last("bct_jail"), nullptr);
        EXPECT_EQ(I(Last("bct_jail")->at("solution").at("marble")), Utility::GetJailEscapeCost(BUYIN));
        log.clear();
    }
};

TEST_F(Island, EscapeByMoneyThenTheDice) {
    ToJailQuestion();
    // The answers are 1 for the dice, 2 for money and 3 for the card, and the member is spelt
    // "choise" on the wire.
    Send(0, "req_jail", {{"choise", "2"}});
    const auto* ack = Last("ack_jail");
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(I(ack->at("solution")), 2);
    EXPECT_EQ(I(ack->at("marble")), Utility::GetJailEscapeCost(BUYIN));
    EXPECT_EQ(P(0).cash, BUYIN - Utility::GetJailEscapeCost(BUYIN));
    EXPECT_EQ(I(ack->at("asset").at("marble")), P(0).cash);
    Settle();
    // Paying does not use up the turn: the same player gets a new turn message, not marked as a
    // double, and may roll at once.
    const auto* turn = Last("bct_turn");
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->at("turn_owner").as_string(), "p0");
    EXPECT_FALSE(turn->at("DoubleTurn").as_bool());
    EXPECT_EQ(s.wait.decision, Decision::TurnDice);
    EXPECT_EQ(P(0).jailTurns, 0);
}

TEST_F(Island, EscapeByCard) {
    ToJailQuestion();
    // The refusal leaves the question open, so the same answer works once the card is put into
    // p0's hand.
    EXPECT_TRUE(Send(0, "req_jail", {{"choise", "3"}}).refused) << "no card held";
    P(0).card = CardCode::Escape;
    Send(0, "req_jail", {{"choise", "3"}});
    const auto* ack = Last("ack_jail");
    ASSERT_NE(ack, nullptr);
    EXPECT_EQ(json::serialize(ack->at("card")), "[6]");
    EXPECT_EQ(P(0).card, CardCode::EMPTY);
    Settle();
    EXPECT_EQ(s.wait.decision, Decision::TurnDice);
}

TEST_F(Island, DiceFreeOnADoubleOrAfterTheThirdTry) {
    ToJailQuestion();
    // 1 and 2 are no double, so p0 stays, its count falls from 3 to 2 and the turn passes to p1.
    Roll(1, 2);
    Send(0, "req_jail", {{"choise", "1"}});
    EXPECT_EQ(json::serialize(Last("ack_jail")->at("dice")), "[1,2]");
    Settle();
    EXPECT_EQ(P(0).jailTurns, 2) << "still on the island";
    EXPECT_EQ(B().At(P(0).position).ObjectID, "Tile09");
    Turn(2, 3);   // p1
    // p1 stands on Tile04, index 3, and five steps lead to index 8, the island. The timeout is
    // sent only if p1 has been asked something, so the test does not depend on what that landing
    // brings.
    if (s.wait.kind == WaitKind::Decision && s.wait.player == 1) Feed(GameInput::Timeout(s.wait.seq));
    Settle();
    ASSERT_EQ(s.wait.decision, Decision::Jail);
    // The dice that free the player also move it: from index 8, 4 + 4 leads to index 16, which is
    // Tile17.
    Roll(4, 4);
    Send(0, "req_jail", {{"choise", "1"}});
    Settle();
    EXPECT_EQ(P(0).jailTurns, 0);
    EXPECT_EQ(B().At(P(0).position).ObjectID, "Tile17") << "the double moves the piece";
}

// One fortune card with the state it needs and the effect it must have. The setup runs before the
// card is drawn and may be empty; the check runs after the card has been collected and the end
// codes are settled.
struct CardCase {
    CardCode card;
    std::function<void(GameFixture&)> setup;
    std::function<void(GameFixture&)> check;
};

// The card cases take the base fixture and cast it down to this class. That holds because they are
// run from a test of this class, which passes itself.
class Cards : public GameFixture {
public:
    using GameFixture::Own;
    using GameFixture::P;
    using GameFixture::T;
    using GameFixture::s;
    using GameFixture::B;
    using GameFixture::Tile;
};

TEST_F(Cards, EachCardDoesWhatItSays) {
    // A twentieth of the buy-in, 50000 here, is the sum that the gamble, donation and help cards
    // move.
    constexpr std::int64_t small = BUYIN / 20;
    const std::vector<CardCase> cases = {
        {CardCode::Worldtravel, nullptr, [](GameFixture& f) {
             EXPECT_EQ(static_cast<Cards&>(f).B().At(static_cast<Cards&>(f).P(0).position).ObjectID, "Tile25");
             EXPECT_EQ(static_cast<Cards&>(f).s.wait.decision, Decision::WorldTour);
         }},
        {CardCode::Olympic, [](GameFixture& f) { static_cast<Cards&>(f).Own(0, "Tile02"); },
         [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).s.wait.decision, Decision::Olympic); }},
        {CardCode::Gostart, nullptr, [](GameFixture& f) {
             auto& c = static_cast<Cards&>(f);
             EXPECT_EQ(c.P(0).position, 0);
             EXPECT_EQ(c.P(0).cash, BUYIN + Utility::GetSalary(BUYIN));
             EXPECT_EQ(c.s.wait.decision, Decision::AuctionPick) << "landing on the start opens an auction";
         }},
        {CardCode::Gojail, nullptr, [](GameFixture& f) {
             auto& c = static_cast<Cards&>(f);
             EXPECT_EQ(c.B().At(c.P(0).position).ObjectID, "Tile09");
             EXPECT_EQ(c.P(0).jailTurns, 3);
             EXPECT_EQ(c.P(0).cash, BUYIN) << "no salary on the way";
         }},
        {CardCode::Tollexemption, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).card, CardCode::Tollexemption); }},
        {CardCode::Tollhalf, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).card, CardCode::Tollhalf); }},
        {CardCode::Escape, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).card, CardCode::Escape); }},
        {CardCode::__Reflect, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).card, CardCode::__Reflect); }},
        {CardCode::__Defense, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).card, CardCode::__Defense); }},
        {CardCode::__Swop,
         [](GameFixture& f) {
             // Each player owns a single tile, so there is no choice about which two are
             // exchanged.
             static_cast<Cards&>(f).Own(0, "Tile02");
             static_cast<Cards&>(f).Own(1, "Tile13", {0, 1});
         },
         [](GameFixture& f) {
             auto& c = static_cast<Cards&>(f);
             EXPECT_EQ(c.T("Tile13").owner, 0);
             EXPECT_EQ(c.T("Tile02").owner, 1);
         }},
        {CardCode::__Sale, [](GameFixture& f) { static_cast<Cards&>(f).Own(1, "Tile13", {0, 1}); },
         [](GameFixture& f) {
             auto& c = static_cast<Cards&>(f);
             EXPECT_EQ(c.T("Tile13").owner, -1);
             const auto& tile = c.B().At(c.Tile("Tile13"));
             // The former owner is paid the sale price, although p0 drew the card. The flags are
             // written out because the check runs after the sale; they stand for the land and the
             // first building given in the setup.
             EXPECT_EQ(c.P(1).cash, BUYIN + Utility::GetSalePrice(BUYIN, tile, std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}));
         }},
        {CardCode::__Gamble, nullptr, [](GameFixture& f) {
             // The card wins or loses the same sum by chance, so either outcome passes and
             // anything between them fails.
             const auto cash = static_cast<Cards&>(f).P(0).cash;
             EXPECT_TRUE(cash == BUYIN + small || cash == BUYIN - small) << cash;
         }},
        {CardCode::__Doubletoll, [](GameFixture& f) { static_cast<Cards&>(f).Own(0, "Tile02"); },
         [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).T("Tile02").eventRatio, 2.0); }},
        {CardCode::__Donate, nullptr, [](GameFixture& f) {
             EXPECT_EQ(static_cast<Cards&>(f).P(0).cash, BUYIN - small);
             EXPECT_EQ(static_cast<Cards&>(f).P(1).cash, BUYIN + small);
         }},
        {CardCode::__Help, nullptr, [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).P(0).cash, BUYIN + small); }},
        {CardCode::__Olympichelp,
         [](GameFixture& f) {
             auto& c = static_cast<Cards&>(f);
             c.Own(1, "Tile02");
             // The tile already has the factor 2 of an olympics in progress, and the card doubles
             // it to 4.
             c.T("Tile02").olympicRatio = 2;
             c.s.olympicTile = c.Tile("Tile02");
         },
         [](GameFixture& f) { EXPECT_EQ(static_cast<Cards&>(f).T("Tile02").olympicRatio, 4.0); }},
        {CardCode::__Lotto, nullptr, [](GameFixture& f) {
             const auto cash = static_cast<Cards&>(f).P(0).cash;
             // The prize lies between one and ten per cent of the buy-in, that is from 10000 to
             // 100000, with both ends allowed.
             EXPECT_GE(cash, BUYIN + BUYIN / 100);
             EXPECT_LE(cash, BUYIN + BUYIN / 10);
         }},
        {CardCode::__Magicbuild, [](GameFixture& f) { static_cast<Cards&>(f).Own(0, "Tile02"); },
         [](GameFixture& f) {
             // p0 owns only the land of one tile, so the free building must be its first, level 1.
             EXPECT_EQ(static_cast<Cards&>(f).T("Tile02").buildings[1], 1);
             EXPECT_EQ(static_cast<Cards&>(f).P(0).cash, BUYIN) << "free";
         }},
        {CardCode::__Gogobless, nullptr, [](GameFixture& f) { EXPECT_TRUE(static_cast<Cards&>(f).P(0).blessed); }},
    };
    // A case added to the table or taken from it must be counted here too, so none gets lost
    // unnoticed.
    ASSERT_EQ(cases.size(), 19u);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Velmor::EnumName(c.card)));
        ToFirstTurn(2);
        if (c.setup) c.setup(*this);
        // Scripted after the setup and before the roll, so that the draw on landing gives this
        // card and not one from the generator.
        s.scriptedCards.push_back(ToInt(c.card));
        log.clear();
        Turn(5, 6);   // Tile12, a fortune card
        const auto* drawn = LastAction(Action::Card);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(I(drawn->at("arg").at("card")), ToInt(c.card));
        ASSERT_EQ(s.wait.decision, Decision::CollectCard);
        // These five are kept in the hand until a situation calls for them, and action 0 keeps
        // them. The others take effect when collected, which action 9 asks for.
        const bool active = c.card == CardCode::Tollexemption || c.card == CardCode::Tollhalf || c.card == CardCode::Escape ||
                            c.card == CardCode::__Reflect || c.card == CardCode::__Defense;
        Send(0, "req_collect_card", {{"action", active ? "0" : "9"}});
        ASSERT_NE(LastAction(Action::COLLECT_ITEM), nullptr);
        Settle();
        Settle();
        c.check(*this);
    }
}

TEST_F(Cards, DroppingAPassiveCardHasNoEffectAndAnActiveOneIsNotUsedAsPassive) {
    ToFirstTurn(2);
    s.scriptedCards.push_back(ToInt(CardCode::__Help));
    Turn(5, 6);
    // Action 1 drops the card. Used, it would have brought 50000, so the unchanged cash shows that
    // it had no effect.
    Send(0, "req_collect_card", {{"action", "1"}});
    EXPECT_EQ(json::serialize(LastAction(Action::COLLECT_ITEM)->at("arg").at("card")), "[]");
    Settle();
    EXPECT_EQ(P(0).cash, BUYIN);
}

TEST_F(Cards, TollCardsAreOfferedAtTheTollAndHalveOrCancelIt) {
    for (const auto card : {CardCode::Tollhalf, CardCode::Tollexemption}) {
        ToFirstTurn(2);
        Own(1, "Tile04", {0, 1, 2, 3});
        P(0).card = card;
        // The full toll is read before the move. The question must show it unreduced beside the
        // amount that remains with the card.
        const auto toll = rules.Toll(s, Tile("Tile04"));
        Turn(1, 2);
        const auto* ask = LastAction(Action::AskUsingItem);
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(I(ask->at("arg").at("toll")), toll);
        // The half is a whole-number division, so an odd toll is rounded down. The exemption
        // leaves 0, and even then a payment message is expected, with the amount 0 and the card
        // used.
        const auto reduced = card == CardCode::Tollhalf ? toll / 2 : 0;
        EXPECT_EQ(I(ask->at("arg").at("useItemtoll")), reduced);
        Send(0, "req_using_card", {{"action", "0"}});
        Settle();
        const auto* pay = LastAction(Action::Pay);
        EXPECT_EQ(I(pay->at("arg").at("marble")), reduced);
        EXPECT_EQ(I(pay->at("arg").at("card")), ToInt(card));
        EXPECT_EQ(P(0).cash, BUYIN - reduced);
        EXPECT_EQ(P(0).card, CardCode::EMPTY);
    }
}

TEST_F(Cards, ADefenceCardStopsATakeAwayCard) {
    ToFirstTurn(2);
    Own(1, "Tile13", {0, 1});
    // p1 is never asked about this card: it is spent by itself when the sale card strikes, and the
    // tile stays with its owner.
    P(1).card = CardCode::__Defense;
    s.scriptedCards.push_back(ToInt(CardCode::__Sale));
    Turn(5, 6);
    Send(0, "req_collect_card", {{"action", "9"}});
    Settle();
    Settle();
    EXPECT_EQ(T("Tile13").owner, 1);
    EXPECT_EQ(P(1).card, CardCode::EMPTY);
}

class Auction : public GameFixture {
protected:
    // Ten seconds of bidding, which the count-down below counts.
    Auction() : GameFixture(GameOptions{.auctionSeconds = 10}) {}

    // p0 lands exactly on the start and picks Tile02.
    void ToAuction() {
        ToFirstTurn(2);
        // Tile29 is index 28, and 28 + 4 = 32 wraps to 0, an exact landing on the start.
        Place(0, "Tile29");
        Turn(1, 3);
        ASSERT_NE(LastAction(Action::EnterStartCell), nullptr);
        ASSERT_NE(Last("bct_auction_begin"), nullptr);
        ASSERT_EQ(s.wait.decision, Decision::AuctionPick);
        // The start cannot be auctioned. The refusal keeps the question open for the valid pick
        // that follows.
        EXPECT_TRUE(Send(0, "req_select_auction_land", {{"landid", "Tile01"}}).refused);
        Send(0, "req_select_auction_land", {{"landid", "Tile02"}});
        ASSERT_NE(LastAction(Action::Auction), nullptr);
    }
};

TEST_F(Auction, TheHighestBidWinsWhenEveryoneHasConfirmed) {
    ToAuction();
    const auto* open = LastAction(Action::Auction);
    const auto opening = I(open->at("arg").at("opening_price"));
    const auto call = I(open->at("arg").at("call_price"));
    // The opening price is half the price of the land, and each raise adds one call price to it.
    EXPECT_EQ(opening, Price(rules, "Tile02", 0) / 2);
    // Action 4 raises the sender's own count by one, 5 lowers it and 0 confirms. p1 goes to 2, p0
    // to 1, then p1 steps down to 1 and up to 2 again, so it wins at the opening price plus two
    // calls.
    Send(1, "req_auction", {{"action", "4"}});
    Send(1, "req_auction", {{"action", "4"}});
    EXPECT_EQ(I(Last("ack_auction")->at("count")), 2);
    Send(0, "req_auction", {{"action", "4"}});
    Send(1, "req_auction", {{"action", "5"}});
    Send(1, "req_auction", {{"action", "4"}});   // back to 2, after p0's 1
    Send(0, "req_auction", {{"action", "0"}});
    // One confirmation is not enough; the auction stays open until the other player confirms as
    // well.
    EXPECT_EQ(Last("bct_auction_end"), nullptr);
    Send(1, "req_auction", {{"action", "0"}});
    const auto* end = Last("bct_auction_end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->at("owner").as_string(), "p1");
    EXPECT_EQ(I(end->at("price")), opening + 2 * call);
    EXPECT_EQ(T("Tile02").owner, 1);
    EXPECT_EQ(P(1).cash, BUYIN - opening - 2 * call);
    Settle();
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p1");
}

TEST_F(Auction, TheCountDownEndsAnAuctionWithoutBids) {
    ToAuction();
    std::vector<std::int64_t> times;
    for (int i = 0; i < 20 && s.wait.kind == WaitKind::AuctionTick; ++i) {
        // Cleared before each tick, so the last tick, which ends the auction without announcing a
        // time, does not record the previous one again.
        log.clear();
        Feed(GameInput::Timeout(s.wait.seq));
        if (const auto* t = Last("bct_auction_time")) times.push_back(I(t->at("time")));
    }
    // Ten seconds take ten timeouts: nine announce the time left, from 9 down to 1, and the tenth
    // closes the auction.
    EXPECT_EQ(times, (std::vector<std::int64_t>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    const auto* end = Last("bct_auction_end");
    ASSERT_NE(end, nullptr);
    // An empty owner means that nobody won, and the land stays with the bank.
    EXPECT_EQ(end->at("owner").as_string(), "");
    EXPECT_EQ(T("Tile02").owner, -1);
}

TEST_F(GameFlow, AShortfallSellsThenBankruptsAndTheLastPlayerWins) {
    ToFirstTurn(2);
    // A landmark on a full tile makes the toll far more than p0's 1000 and the price of its one
    // tile together, so both the sale and the bankruptcy are reached.
    Own(1, "Tile04", {0, 1, 2, 3, 6});
    Own(0, "Tile13");
    P(0).cash = 1000;
    const auto toll = rules.Toll(s, Tile("Tile04"));
    Turn(1, 2);
    const auto* lack = LastAction(Action::LackOfMarble);
    ASSERT_NE(lack, nullptr);
    // The three flags match the actions 6, 7 and 8 sent below: a loan is not offered, while
    // selling and bankruptcy are.
    EXPECT_EQ(json::serialize(lack->at("arg").at("solution")), "[false,true,true]");
    EXPECT_EQ(I(lack->at("arg").at("toll")), toll);
    EXPECT_EQ(I(lack->at("arg").at("lackingMarble")), toll - 1000);
    EXPECT_TRUE(Send(0, "req_lackofmarble", {{"action", "6"}}).refused) << "no loans";
    Send(0, "req_lackofmarble", {{"action", "7"}});
    EXPECT_EQ(T("Tile13").owner, -1) << "sold to the bank";
    ASSERT_NE(LastAction(Action::Sell), nullptr);
    Settle();
    // After a sale that is not enough the same question comes again, now with nothing left to
    // sell.
    ASSERT_EQ(s.wait.decision, Decision::LackOfMarble) << "the sale did not cover the toll";
    // Read after the sale and before giving up, because this remainder is all the creditor
    // receives, not the full toll.
    const auto cash = P(0).cash;
    Send(0, "req_lackofmarble", {{"action", "8"}});
    Settle();
    EXPECT_TRUE(P(0).bankrupt);
    EXPECT_EQ(P(1).cash, BUYIN + cash) << "what was left goes to the creditor";
    EXPECT_NE(LastAction(Action::Bankrupt), nullptr);
    const auto* result = LastAction(Action::Result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->at("arg").at("win").as_string(), "p1");
    EXPECT_EQ(s.result, ToInt(Velmor::eGameResult::Bankrupt));
    const auto& rank = result->at("arg").at("Rank").as_array();
    ASSERT_EQ(rank.size(), 2u);
    EXPECT_EQ(rank[0].at("id").as_string(), "p1");
    // Ranks count from 0, so the winner has rank 0.
    EXPECT_EQ(I(rank[0].at("rank")), 0);
    EXPECT_EQ(rank[1].at("id").as_string(), "p0");
    EXPECT_EQ(s.phase, Phase::Over);
    EXPECT_TRUE(Send(1, "req_turn_dice").refused) << "nothing after the result";
}

TEST_F(GameFlow, WinsByColourGroupsAndByResorts) {
    struct Case {
        Velmor::eGameResult result;
        std::vector<std::string> owned;
        const char* from;
        int a, b;
        const char* target;
    };
    // In the first case p0 holds two whole groups and lacks Tile16 for a third; in the second it
    // holds three resorts and lacks Tile06. Each roll leads from the given tile to the missing
    // one, for example index 12 + 3 = 15, which is Tile16.
    const std::vector<Case> cases = {
        {Velmor::eGameResult::Monopoly_Color, {"Tile02", "Tile04", "Tile05", "Tile07", "Tile08", "Tile13", "Tile15"}, "Tile13", 1, 2, "Tile16"},
        {Velmor::eGameResult::Monopoly_Vaction, {"Tile14", "Tile22", "Tile30"}, "Tile01", 2, 3, "Tile06"},
    };
    for (const auto& c : cases) {
        ToFirstTurn(2);
        // Setting owners directly does not end the game. The win is found when the last tile is
        // bought, and the land alone is enough for it.
        for (const auto& t : c.owned) Own(0, t);
        Place(0, c.from);
        Turn(c.a, c.b);
        ASSERT_EQ(s.wait.decision, Decision::Buy) << c.target;
        Send(0, "req_buy_land", {{"buildinglevel", json::array{"0"}}, {"landid", c.target}});
        Settle();
        const auto* result = LastAction(Action::Result);
        ASSERT_NE(result, nullptr) << c.target;
        EXPECT_EQ(result->at("arg").at("win").as_string(), "p0");
        EXPECT_EQ(s.result, ToInt(c.result));
    }
}

TEST_F(GameFlow, SilentClientsNeverStallTheGame) {
    NewGame(2);
    Feed(GameInput::Start());
    ASSERT_EQ(s.wait.kind, WaitKind::EndCodes);
    Feed(GameInput::Timeout(s.wait.seq));   // nobody reported loading
    ASSERT_NE(Last("bct_ordering_start"), nullptr);
    Feed(GameInput::Timeout(s.wait.seq));   // nobody rolled: rolled for them
    EXPECT_NE(P(0).orderRoll, 0);
    EXPECT_NE(P(1).orderRoll, 0);
    // The sequence number is read anew for every timeout, because each step may start a new wait.
    // The bound turns a game that never ends into a failed check instead of a hanging test.
    for (int i = 0; i < 5000 && s.phase != Phase::Over; ++i) Feed(GameInput::Timeout(s.wait.seq));
    EXPECT_EQ(s.phase, Phase::Over) << "a game of timeouts alone still ends";
    EXPECT_NE(LastAction(Action::Result), nullptr);
}

TEST_F(GameFlow, AStaleTimeoutChangesNothing) {
    ToFirstTurn(2);
    // A timer may fire after its wait has been answered. The whole state is copied and compared,
    // so a refused step that changed any part of it would show.
    const auto before = s;
    EXPECT_TRUE(Feed(GameInput::Timeout(s.wait.seq - 1)).refused);
    EXPECT_TRUE(s == before);
}

TEST_F(GameFlow, APlayerWhoLeavesIsBankruptAndTheOthersPlayOn) {
    ToFirstTurn(3);
    Own(1, "Tile13");
    Feed(GameInput::Left("p1"));
    // The bankruptcy follows the step in hand (p0's turn), then the game goes on without p1.
    Turn(1, 2);
    Send(0, "req_buy_land", {{"buildinglevel", "[]"}, {"landid", "Tile04"}});
    Settle();
    EXPECT_TRUE(P(1).bankrupt);
    // The land of a player who left goes back to the bank, as no creditor is involved, and the
    // bankruptcy message lists it.
    EXPECT_EQ(T("Tile13").owner, -1);
    const auto* bankrupt = LastAction(Action::Bankrupt);
    ASSERT_NE(bankrupt, nullptr);
    EXPECT_EQ(bankrupt->at("owner").as_string(), "p1");
    EXPECT_EQ(bankrupt->at("arg").at("landinfo").at(0).at("id").as_string(), "Tile13");
    EXPECT_EQ(s.phase, Phase::Play);
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p2") << "p1's seat is skipped";
    // One player left: the game ends with a result.
    Feed(GameInput::Left("p0"));
    for (int i = 0; i < 100 && s.phase != Phase::Over; ++i) {
        // Timeouts stand in for the answers to decisions, and end codes are settled separately.
        // The loop is bounded because the departure may first have to wait for a step in hand.
        if (s.wait.kind != WaitKind::EndCodes) Feed(GameInput::Timeout(s.wait.seq));
        Settle();
    }
    const auto* result = LastAction(Action::Result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->at("arg").at("win").as_string(), "p2");
}

TEST_F(GameFlow, EveryoneLeavingBeforeTheFirstTurnEndsTheGame) {
    NewGame(2);
    Feed(GameInput::Start());
    Feed(GameInput::Left("p0"));
    Feed(GameInput::Left("p1"));
    EXPECT_EQ(s.phase, Phase::Over);
    EXPECT_EQ(s.turnCount, 0) << "no empty turns are played";
}

TEST_F(GameFlow, WhenEveryoneLeavesTheLastToLeaveWinsWithTheAssetsHeld) {
    // Departures arrive one by one, also when a room empties at once: the earlier leavers'
    // bankruptcies are still waiting on the others' end codes when the last one goes.
    struct Case {
        int players;
        std::vector<int> leaving;
    };
    // The orders vary whether the player whose turn it is, p0, leaves first, in the middle or
    // last. No end codes are sent between the departures.
    for (const auto& c : std::vector<Case>{{3, {0, 1, 2}}, {3, {2, 0, 1}}, {4, {1, 3, 0, 2}}, {2, {1, 0}}}) {
        SCOPED_TRACE(::testing::PrintToString(c.leaving));
        ToFirstTurn(c.players);
        const std::vector<std::string> tiles{"Tile04", "Tile07", "Tile13", "Tile15"};
        // One tile each makes the total assets exceed the buy-in, so the check on what the
        // survivor holds covers land as well as cash.
        for (int p = 0; p < c.players; ++p) Own(p, tiles[static_cast<std::size_t>(p)]);
        const int last = c.leaving.back();
        const auto held = rules.TotalAssets(s, last);
        ASSERT_GT(held, BUYIN);
        log.clear();
        for (int p : c.leaving) Feed(GameInput::Left(Id(p)));
        ASSERT_EQ(s.phase, Phase::Over);
        EXPECT_EQ(s.winner, last);
        EXPECT_EQ(s.result, ToInt(Velmor::eGameResult::Bankrupt));
        EXPECT_FALSE(P(last).bankrupt);
        EXPECT_EQ(rules.TotalAssets(s, last), held) << "the survivor's money and land stay as they were";
        // The ranking is the leaving order reversed: when p2, p0 and p1 leave in that order, it
        // reads p1, p0, p2.
        EXPECT_EQ(s.ranking, std::vector<int>(c.leaving.rbegin(), c.leaving.rend())) << "the later a player left, the higher";
        for (int p : c.leaving)
            if (p != last) {
                EXPECT_TRUE(P(p).bankrupt) << Id(p);
                EXPECT_EQ(rules.TotalAssets(s, p), 0) << Id(p);
            }
        const auto* result = LastAction(Action::Result);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->at("arg").at("win").as_string(), Id(last));
        EXPECT_EQ(result->at("arg").at("Rank").at(0).at("marble").as_int64(), held);
    }
}

TEST_F(GameFlow, TwoLeavingInOneTurnAreBothBankruptAndTheOthersPlayOn) {
    // p1 leaves while p0 is asked for the dice, then p0 leaves: voiding p0's turn must not drop
    // p1's bankruptcy, or p1's land would stay owned by a player who is gone.
    ToFirstTurn(4);
    Own(0, "Tile04");
    Own(1, "Tile13");
    Feed(GameInput::Left("p1"));
    Feed(GameInput::Left("p0"));
    Settle();
    EXPECT_TRUE(P(0).bankrupt);
    EXPECT_TRUE(P(1).bankrupt);
    EXPECT_EQ(T("Tile04").owner, -1);
    EXPECT_EQ(T("Tile13").owner, -1);
    EXPECT_EQ(s.phase, Phase::Play);
    // p0 and p1 are both gone, so the turn skips to p2, and the two players left keep the game in
    // play.
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p2");
}

TEST_F(GameFlow, ThePlayerOfTheTurnLeavingEndsTheTurnAtOnce) {
    ToFirstTurn(3);
    log.clear();
    // No dice are requested and no timeout is sent: the departure itself gives up the turn, and
    // settling the end codes is enough to reach p1.
    Feed(GameInput::Left("p0"));
    Settle();
    EXPECT_TRUE(P(0).bankrupt);
    EXPECT_EQ(Last("bct_turn")->at("turn_owner").as_string(), "p1");
}

TEST_F(GameFlow, TheSeedAndTheInputsReplayTheGame) {
    // Played under options of its own: the record alone must say what the replay needs.
    GameOptions options;
    options.auctionSeconds = 3;
    options.maxTurns = 12;
    // A separate set of rules carries these options. The fixture's own rules keep the defaults, so
    // the replay further down can only match if it takes the options from the record.
    const GameRules played(B(), options);
    std::vector<Seat> seats;
    for (int i = 0; i < 3; ++i) seats.push_back({Id(i), "Player " + std::to_string(i)});
    s = played.NewGame(BUYIN, seats, 99);
    std::stringstream record;
    record << json::serialize(GameReplay::Header(s, "7", options)) << '\n';
    std::vector<GameBot> bots;
    // Each bot gets a fixed seed of its own, 500 to 502, so the bots' choices are the same on
    // every run.
    for (int i = 0; i < 3; ++i) bots.emplace_back(Id(i), B(), BUYIN, 500 + static_cast<std::uint64_t>(i));
    std::deque<std::pair<std::string, json::object>> queue;
    // Plays one input and writes it with its messages, in the order in which they happened.
    // Refused inputs are left out of the record. The bots' requests are queued and not played
    // here, since a nested step would change the state and write to the record while this step's
    // messages are still being written.
    auto step = [&](const GameInput& input) {
        const auto result = played.Step(s, input);
        if (result.refused) return;
        record << json::serialize(GameReplay::Input(input)) << '\n';
        for (const auto& m : result.messages) {
            record << json::serialize(GameReplay::Output(m)) << '\n';
            // A message without a recipient goes to every bot, one with a recipient only to that
            // bot, as the clients would hear them.
            for (auto& bot : bots)
                if (m.to.empty() || m.to == bot.UserId())
                    for (auto& r : bot.OnMessage(GameWire::Body(m))) queue.emplace_back(bot.UserId(), std::move(r));
        }
    };
    step(GameInput::Start());
    for (auto& bot : bots)
        for (auto& r : bot.OnMessage({{"cmd", "enter_game"}})) queue.emplace_back(bot.UserId(), std::move(r));
    for (int i = 0; i < 200000 && s.phase != Phase::Over; ++i) {
        // With no request queued, no bot has anything to say to the current wait, so a timeout
        // moves the game on.
        if (queue.empty()) {
            step(GameInput::Timeout(s.wait.seq));
            continue;
        }
        auto [user, body] = std::move(queue.front());
        queue.pop_front();
        // The command is copied out before the body is moved into the request.
        const std::string cmd(body.at("cmd").as_string());
        step(GameInput::Request(user, cmd, std::move(body)));
    }
    ASSERT_EQ(s.phase, Phase::Over);
    EXPECT_EQ(s.turnCount, options.maxTurns);   // ended by the turn limit
    // The closing entry comes last, because it is made from the finished state.
    record << json::serialize(GameReplay::End(s, played)) << '\n';
    const std::string text = record.str();

    std::string error;
    std::istringstream same(text);
    EXPECT_TRUE(GameReplay::Verify(same, rules, error)) << error;   // default options, overridden by the record's

    // Without its options the record does not reproduce the game.
    std::string bare = text;
    const auto from = bare.find(R"("options":{"auction_seconds":3,"max_turns":12,)");
    ASSERT_NE(from, std::string::npos);
    // Cuts the whole options member with its closing brace and the comma, which are the two
    // characters added, so the header remains valid JSON and the replay runs under the default
    // options.
    bare.erase(from, bare.find("},", from) + 2 - from);
    std::istringstream withoutOptions(bare);
    EXPECT_FALSE(GameReplay::Verify(withoutOptions, rules, error));

    // Another seed does not reproduce it.
    std::string other = text;
    // The quoted name, the colon and the quoted number are 11 characters. The new seed is as long
    // as the old one, so nothing else in the record changes.
    other.replace(other.find("\"seed\":\"99\""), 11, "\"seed\":\"98\"");
    std::istringstream wrong(other);
    EXPECT_FALSE(GameReplay::Verify(wrong, rules, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace VelmorServerTest
