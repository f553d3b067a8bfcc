// The in-game messages: the wire forms the server and the client use today, and the table of
// action kinds to payloads.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <string>
#include <typeinfo>

#include "protocol/ActionPayload.h"
#include "protocol/GameEvents.h"
#include "protocol/GameRequests.h"

namespace json = boost::json;
using namespace Velmor;
using namespace Velmor::Protocol;

TEST(GameMessages, RequestsGoOutAsText) {
    struct Case {
        json::object written;
        const char* text;
    };
    // Whole strings are compared, so member order is fixed along with the values. A purchase
    // without a list sends the text "[]", while the list 0, 1 goes out as a real array whose
    // entries are texts.
    const Case cases[] = {
        {Write(ActionEndNotice{EAction::MoveEnd}), R"({"cmd":"noti_action_end","EAction":"608"})"},
        {Write(BuyLandRequest{{}, "Tile05"}), R"({"cmd":"req_buy_land","buildinglevel":"[]","landid":"Tile05"})"},
        {Write(BuyLandRequest{{std::vector<std::int32_t>{0, 1}}, "Tile05"}),
         R"({"cmd":"req_buy_land","buildinglevel":["0","1"],"landid":"Tile05"})"},
        {Write(OlympicRequest{"Tile07", UserAction::OK}), R"({"cmd":"req_olympic","landid":"Tile07","action":"0"})"},
        {Write(JailRequest{JailSolution::USING_MARBLE}), R"({"cmd":"req_jail","choise":"2"})"},
        {Write(AuctionRequest{UserAction::UpPrice}), R"({"cmd":"req_auction","action":"4"})"},
        {Write(OrderDiceRequest{}), R"({"cmd":"req_order_dice"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::serialize(c.written), c.text);
}

TEST(GameMessages, EventsAsTheServerWritesThem) {
    ActionEvent action;
    action.owner = "u1";
    action.action = Action::Move;
    action.target = ActionTarget::Every;
    // The payload is written first and stored in arg as a finished JSON object. Its second member
    // is none and so leaves no key behind, not even a null.
    action.arg = Write(MovePayload{json::array{"Tile02", "Tile03"}, std::nullopt});
    EXPECT_EQ(json::serialize(Write(action)),
              R"({"cmd":"bct_action","owner":"u1","action":0,"target":2,"arg":{"moveList":["Tile02","Tile03"]},"result":1})");

    JailOffer offer;
    offer.owner = "u2";
    // The dice value was given as text and stays quoted beside the numeric marble. The unset card
    // is left out until it is assigned below, and then appears last as 6.
    offer.solution = {"3", 50000, std::nullopt};
    EXPECT_EQ(json::serialize(Write(offer)), R"({"cmd":"bct_jail","owner":"u2","solution":{"dice":"3","marble":50000},"result":1})");
    offer.solution.card = CodeText<CardCode>::Of(CardCode::Escape);
    EXPECT_EQ(json::serialize(Write(offer)),
              R"({"cmd":"bct_jail","owner":"u2","solution":{"dice":"3","marble":50000,"card":6},"result":1})");

    // An empty receiver is still written as "", and the EMPTY card goes out as its code -1.
    // Neither counts as absent here.
    PayPayload pay{"u1", 900, "", Amount{100}, 0, CodeText<CardCode>::Of(CardCode::EMPTY)};
    EXPECT_EQ(json::serialize(Write(pay)),
              R"({"from":"u1","from_marble":900,"to":"","marble":100,"to_marble":0,"card":-1})");
}

TEST(GameMessages, EachActionKindReadsItsOwnPayload) {
    struct Case {
        Action action;
        // This is a reference because std::type_info cannot be copied. The objects typeid refers
        // to last until the program ends, so the table can hold them safely.
        const std::type_info& payload;
    };
    const Case cases[] = {
        {Action::Move, typeid(MovePayload)},          {Action::Buy, typeid(BuyOfferPayload)},
        {Action::Upgrade, typeid(BuyOfferPayload)},   {Action::Pay, typeid(PayPayload)},
        {Action::Print, typeid(PrintPayload)},        {Action::PlayerInfo, typeid(PlayerInfoPayload)},
        {Action::WorldTour, typeid(NoPayload)},       {Action::EnterStartCell, typeid(NoPayload)},
        {Action::None, typeid(NoPayload)},            {static_cast<Action>(99), typeid(NoPayload)},
    };
    // The same node is given to each kind of action, so the type chosen can depend on the action
    // alone and not on which members came. The unlisted kind 99 must end in NoPayload.
    const json::value arg = json::parse(R"({"moveList":["Tile02"],"info":[]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // Starting from null shows whether the visitor was called at all, and the assertion has to
        // come before the pointer is followed.
        const std::type_info* read = nullptr;
        VisitPayload(c.action, arg, [&](const auto& payload) { read = &typeid(payload); });
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, c.payload);
    }
    VisitPayload(Action::Move, arg, [](const auto& payload) {
        // The generic lambda is compiled for each payload type VisitPayload may pass, so the
        // member access must sit behind if constexpr. For another type the body does nothing; the
        // loop above is what proves that Move yields a MovePayload.
        if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, MovePayload>) {
            EXPECT_EQ(payload.moveList, json::parse(R"(["Tile02"])"));
            EXPECT_FALSE(payload.salary);
        }
    });
}
