// The server's messages whose members are there only when they say something: a print is either a
// message or a refused request, and a purchase names the monopoly only when it completed one.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include <string>

#include "protocol/ActionPayloads.h"
#include "protocol/GameEvents.h"

namespace json = boost::json;
using namespace Velmor;
using namespace Velmor::Protocol;

TEST(SparseEvents, APrintCarriesEitherItsMessageOrTheRefusedRequest) {
    PrintPayload message;
    message.msg = CodeText<PrintType>::Of(PrintType::FULL_BUILDING);
    EXPECT_EQ(json::serialize(Write(message)), R"({"msg":)" + std::to_string(static_cast<int>(PrintType::FULL_BUILDING)) + "}");

    PrintPayload refusal;
    refusal.cmd = "req_jail";
    refusal.reason = CodeText<PacketReason>::Of(PacketReason::LackOfMarble);
    EXPECT_EQ(json::serialize(Write(refusal)),
              R"({"cmd":"req_jail","reason":)" + std::to_string(static_cast<int>(PacketReason::LackOfMarble)) + "}");
    // Read back, the missing members are empty: the client tells the two apart by the message.
    EXPECT_TRUE(Read<PrintPayload>(json::value(Write(refusal))).msg.Empty());
}

TEST(SparseEvents, APurchaseNamesTheMonopolyOnlyWhenItCompletedOne) {
    BuyLandEvent buy;
    buy.owner = "u1";
    buy.landid = "Tile02";
    EXPECT_EQ(json::serialize(Write(buy)),
              R"({"cmd":"bct_buy_land","owner":"u1","landid":"Tile02","buildinglevel":[],"assets":{"marble":0,"land":[]},)"
              R"("vaction_list":[],"result":1})");
    buy.monopoly = true;
    buy.monopoly_list.push_back({"Tile02", 2.0f});
    const std::string text = json::serialize(Write(buy));
    EXPECT_NE(text.find(R"("vaction_list":[],"monopoly":true,"monopoly_list":[{"landID":"Tile02","ratio":2E0}],"result":1})"),
              std::string::npos)
        << text;
}
