// What of a message reaches the log: the player's own identifier never does.
#include "net/PacketLog.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <string>
#include <vector>

#include "NetTestUtil.h"
#include "engine/log/Log.h"
#include "net/records/BctAcutionEnd.h"

using Velmor::PacketLog;

namespace {

constexpr const char* CODE = "48213390571";

// Each text with the code spliced in where it says @.
std::string With(std::string text) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) text.replace(at, 1, CODE);
    return text;
}

// The log text of a text, read as JSON when it is JSON.
std::string Logged(const std::string& text) {
    boost::system::error_code ec;
    const boost::json::value packet = boost::json::parse(text, ec);
    return ec ? PacketLog::LogText(text) : PacketLog::LogText(packet, text);
}

struct Case {
    const char* text;      // @ stands for the code
    const char* expected;  // the log text
};

class PacketLogTest : public ::testing::Test {
protected:
    void TearDown() override { PacketLog::SetOwnIdProvider(nullptr); }
    static void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(Logged(With(c.text)), c.expected);
        }
    }
};

}  // namespace

TEST_F(PacketLogTest, TheMessagesThatNameThePlayerHideItsIdentifierByPosition) {
    // The identifier is not known here: only where a message puts it can hide it.
    Check({
        {R"({"cmd":"login","id":"@"})", R"({"cmd":"login","id":"***"})"},
        {R"({"cmd":"signup","id":"@","nickname":"Mina","charid":"c2"})",
         R"({"cmd":"signup","id":"***","nickname":"Mina","charid":"c2"})"},
        {R"({"cmd":"enterlobby","id":"@"})", R"({"cmd":"enterlobby","id":"***"})"},
        {R"({"cmd":"makeroom","id":"@","title":"T","buyin":"100","maximumUser":"4","map":"Basic"})",
         R"({"cmd":"makeroom","id":"***","title":"T","buyin":"100","maximumUser":"4","map":"Basic"})"},
        {R"({"cmd":"login","result":1,"user":"{\"id\":\"@\",\"gem\":5}"})",
         R"({"cmd":"login","result":1,"user":"{\"id\":\"***\",\"gem\":5}"})"},
        {R"({"cmd":"update_account_info","result":1,"user":{"ID":"@","gem":5}})",
         R"({"cmd":"update_account_info","result":1,"user":{"ID":"***","gem":5}})"},
        {R"({"cmd":"update_account_info","result":1,"user":"not an account @"})",
         R"({"cmd":"update_account_info","result":1,"user":"***"})"},
        // The room's identifier is no credential; texts without the player's position stay as sent.
        {R"({"cmd":"joinroom","id":"r-9"})", R"({"cmd":"joinroom","id":"r-9"})"},
        {R"({"cmd":"bct_turn", "turn_owner":"u7"})", R"({"cmd":"bct_turn", "turn_owner":"u7"})"},
    });
}

TEST_F(PacketLogTest, OnceKnownTheIdentifierIsHiddenWhereverItShows) {
    PacketLog::SetOwnIdProvider([] { return std::string(CODE); });
    Check({
        {R"({"cmd":"bct_turn", "turn_owner":"@"})", R"({"cmd":"bct_turn", "turn_owner":"***"})"},
        {R"({"cmd":"makeroom","result":1,"roominfo":{"owner":"@","id":"r1","players":[{"Index":0,"id":"@"}]}})",
         R"({"cmd":"makeroom","result":1,"roominfo":{"owner":"***","id":"r1","players":[{"Index":0,"id":"***"}]}})"},
        {R"({"cmd":"bct_noti_ready","result":1,"id":@,"state":"set"})",
         R"({"cmd":"bct_noti_ready","result":1,"id":***,"state":"set"})"},
        // A text cut short is no JSON, and still shows nothing of the code.
        {R"({"cmd":"login","result":1,"user":"{\"id\":\"@)", R"({"cmd":"login","result":1,"user":"{\"id\":\"***)"},
        {R"({"cmd":"enterlobby","id":"@","rooms":[{"owner":"@"}]})",
         R"({"cmd":"enterlobby","id":"***","rooms":[{"owner":"***"}]})"},
        {R"({"cmd":"bct_turn","turn_owner":"u7"})", R"({"cmd":"bct_turn","turn_owner":"u7"})"},
    });

    // A short identifier is left alone: hiding it inside every line would garble the log.
    PacketLog::SetOwnIdProvider([] { return std::string("u7"); });
    Check({{R"({"cmd":"bct_turn","turn_owner":"u7"})", R"({"cmd":"bct_turn","turn_owner":"u7"})"}});
}

TEST_F(PacketLogTest, ARecordThatLogsItsWholeMessageHidesTheIdentifierToo) {
    PacketLog::SetOwnIdProvider([] { return std::string(CODE); });
    Engine::LogCapture log;
    const auto end = Read<Velmor::BctAcutionEnd>(With(R"({"cmd":"bct_auction_end","owner":"@","landid":"Tile08","price":"42"})"));
    EXPECT_EQ(end.Owner, CODE);   // the record keeps the real identifier
    EXPECT_TRUE(log.Has(R"({"cmd":"bct_auction_end","owner":"***","landid":"Tile08","price":"42"})"));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(CODE), std::string::npos) << line;
}
