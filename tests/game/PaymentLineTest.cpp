// Every payment puts one line on the HUD's notice: who paid whom how much, "you" for the local
// player, the amount with thousands separators, in the table's language; a waived toll pays
// nothing and says nothing here (its own notice shows).
#include <gtest/gtest.h>

#include "GameFlowWorld.h"
#include "ui/UIEvent/InGameUIMessage.h"

using namespace Velmor;
using VelmorTest::GameFlowWorld;

namespace {

struct Case {
    const char* name;
    const char* from;
    const char* to;
    long long amount;
    int card;
    const char* line;  // empty: no line
};

TEST(PaymentLine, EveryPaymentSaysWhoPaidWhomHowMuch) {
    const Case cases[] = {
        {"toll to me", "p2", "me", 48000, -1, "Bot2 paid 48,000 to you"},
        {"toll from me", "me", "p3", 1250000, -1, "You paid 1,250,000 to Bot3"},
        {"between two others", "p2", "p3", 900, -1, "Bot2 paid 900 to Bot3"},
        {"half toll", "p3", "me", 24000, 5, "Bot3 paid 24,000 to you"},
        {"waived toll", "p2", "me", 48000, 4, ""},
        {"nothing paid", "p2", "me", 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlowWorld w;
        auto& strings = TableManager::Instance().Strings;
        strings["{0}님이 나에게 {1} 지불"] = "{0} paid {1} to you";
        strings["내가 {0}님에게 {1} 지불"] = "You paid {1} to {0}";
        strings["{0}님이 {1}님에게 {2} 지불"] = "{0} paid {2} to {1}";
        w.EnterGame();
        w.game->GetUserDataReferUID("p2")->Nickname = "Bot2";
        w.game->GetUserDataReferUID("p3")->Nickname = "Bot3";
        VelmorTest::NotiCounter<UIEvent::InGameUIMessage> lines;
        VelmorTest::UITestWorld::Feed(GameFlowWorld::Action(c.from, 3,
                                                  std::string(R"({"from":")") + c.from + R"(","from_marble":0,"to":")" + c.to +
                                                      R"(","to_marble":0,"marble":)" + std::to_string(c.amount) +
                                                      R"(,"card":)" + std::to_string(c.card) + "}"));
        w.world.engine.Frame();
        if (*c.line == '\0') {
            EXPECT_EQ(lines.count, 0);
            continue;
        }
        ASSERT_EQ(lines.count, 1);
        EXPECT_EQ(lines.last->Desc, c.line);
        EXPECT_TRUE(lines.last->AutoDeActive);
        EXPECT_FLOAT_EQ(lines.last->Time, GameManager::PAYMENT_LINE_SECONDS);
    }
    for (const char* key : {"{0}님이 나에게 {1} 지불", "내가 {0}님에게 {1} 지불", "{0}님이 {1}님에게 {2} 지불"})
        TableManager::Instance().Strings.erase(key);
}

}  // namespace
