// The server's pieces that need no socket: rate buckets, request reading, the command line,
// the store data.
#include "server/account/SqliteDatabase.h"
#include "server/account/SqliteError.h"
#include "server/core/AddressLimiter.h"
#include "server/core/Envelope.h"
#include "server/core/Printable.h"
#include "server/core/ServerOptions.h"
#include "server/core/TokenBucket.h"
#include "server/game/link/BidAllowance.h"
#include "server/lobby/Room.h"
#include "server/store/StoreCatalog.h"

#include "core/JsonRead.h"
#include "protocol/AsSent.h"
#include "protocol/LobbyEvents.h"
#include "protocol/LobbyRequests.h"

#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

namespace VelmorServer {
namespace {

using namespace std::chrono_literals;

TEST(ServerParts, TokenBucketRefillsAtItsRate) {
    // Starting an hour past the clock's zero keeps the step back at the end, t0 - 10s, at a
    // positive time.
    const auto t0 = TokenBucket::Clock::time_point{} + 1h;
    // Two tokens at most, half a token gained each second, and full at the start: the first two
    // takes pass at t0 with no time gone by.
    TokenBucket bucket(2, 0.5, t0);
    EXPECT_TRUE(bucket.Take(t0));
    EXPECT_TRUE(bucket.Take(t0));
    EXPECT_FALSE(bucket.Take(t0));
    // One second has earned only half a token, and a take needs a whole one. The refusal costs
    // nothing, so at t0 + 2s the halves add up to one token, and the next take spends it.
    EXPECT_FALSE(bucket.Take(t0 + 1s));
    EXPECT_TRUE(bucket.Take(t0 + 2s));
    EXPECT_FALSE(bucket.Full(t0 + 3s));
    // Empty since t0 + 2s, the bucket gains 4 s x 0.5 = 2 tokens by now, its whole capacity; at t0
    // + 3s it held only half a token.
    EXPECT_TRUE(bucket.Full(t0 + 6s));
    // The last successful take left the bucket empty, so this is refused only if a negative span
    // of time adds no tokens.
    EXPECT_FALSE(bucket.Take(t0 - 10s)) << "a clock step back gives nothing";
}

TEST(ServerParts, AddressLimiterKeepsAddressesApartAndForgetsIdleOnes) {
    const auto t0 = TokenBucket::Clock::time_point{} + 1h;
    // Each address gets a burst of one and earns one token a second, so a second take at the same
    // instant is refused while another address still passes.
    AddressLimiter limiter(1, 1);
    EXPECT_TRUE(limiter.Take("127.0.0.1", t0));
    EXPECT_FALSE(limiter.Take("127.0.0.1", t0));
    EXPECT_TRUE(limiter.Take("::1", t0));
    // The strings are only distinct keys, not real addresses. Taking at t0 + 5s makes all of them
    // busy at one instant, while the two addresses from t0 have had time to refill.
    for (std::size_t i = 0; i < AddressLimiter::MAX_ADDRESSES; ++i) limiter.Take("10.0." + std::to_string(i), t0 + 5s);
    // With the two earlier addresses, MAX_ADDRESSES + 2 different keys have been offered, so the
    // table has to drop or refuse some to stay within its bound.
    EXPECT_LE(limiter.Size(), AddressLimiter::MAX_ADDRESSES);
    EXPECT_FALSE(limiter.Take("192.0.2.1", t0 + 5s)) << "a full table of busy addresses refuses newcomers";
    // Five seconds at one token a second refills every bucket. A full bucket behaves like a new
    // one, so dropping it to make room gives no address an extra take.
    EXPECT_TRUE(limiter.Take("192.0.2.1", t0 + 10s)) << "once they are idle they are forgotten";
}

TEST(ServerParts, RequestsReadScalarsLeniently) {
    std::string error;
    const auto request = Envelope::Parse(R"({"cmd":"makeroom","buyin":"1000","n":4,"big":"99999999999999999999",)"
                                         R"("f":1.5,"flag":true,"obj":{},"neg":"-3","plus":"+7","sp":" 1"})",
                                         error);
    ASSERT_TRUE(request) << error;
    EXPECT_EQ(request->Command(), "makeroom");
    // A request's numbers as the server reads them (AsSent::Whole), its texts as any optional text.
    const auto integer = [&](std::string_view name) {
        // AsSent takes in the member as it came, and Whole then gives an integer or nothing. A
        // missing member takes the same path and ends as nothing.
        Velmor::Protocol::AsSent value;
        ReadWire(Velmor::JsonRead::Find(&request->Body(), name), value);
        return value.Whole();
    };
    const auto text = [&](std::string_view name) {
        return Velmor::Protocol::TryReadValue<std::string>(Velmor::JsonRead::Find(&request->Body(), name), 0);
    };
    // The typed request gives the same result as the lambda: buyin sent as the text "1000" reads
    // as the number 1000.
    EXPECT_EQ(Velmor::Protocol::Read<Velmor::Protocol::MakeRoomRequest>(request->Body()).buyin.Whole(), 1000);
    EXPECT_EQ(integer("n"), 4);
    // A leading sign is accepted in a text, so "-3" gives -3 and "+7" gives 7.
    EXPECT_EQ(integer("neg"), -3);
    EXPECT_EQ(integer("plus"), 7);
    // Twenty nines do not fit in 64 bits. The value is refused, not clamped or wrapped; the
    // fraction 1.5 and the text with a leading space are refused as well, not rounded or trimmed.
    EXPECT_FALSE(integer("big"));
    EXPECT_FALSE(integer("f"));
    EXPECT_FALSE(integer("sp"));
    EXPECT_FALSE(integer("missing"));
    // Reading as text is looser than reading as a number: 4 becomes "4" and true becomes "true",
    // but an object has no text form and gives nothing.
    EXPECT_EQ(text("n"), "4");
    EXPECT_EQ(text("flag"), "true");
    EXPECT_FALSE(text("obj"));
    // These cover no input, cut-off JSON, valid JSON that is not an object, a null cmd and a
    // missing cmd.
    for (const char* bad : {"", "{", "null", "\"cmd\"", "{\"cmd\":null}", "{\"x\":1}"}) {
        EXPECT_FALSE(Envelope::Parse(bad, error)) << bad;
        // Only the input with a null cmd contains this fragment, so that is the row where an error
        // quoting its input would be caught.
        EXPECT_EQ(error.find("cmd\":"), std::string::npos) << "the error never quotes the text";
    }
    // The literal is split because a \x escape takes every hex digit that follows: unsplit, the b
    // would become part of the escape.
    EXPECT_EQ(Printable("a\x01" "b\nc"), "a?b?c");
    // The limit counts the kept characters only; the three dots come on top, so a limit of 10
    // gives 13 characters.
    EXPECT_EQ(Printable(std::string(100, 'x'), 10), "xxxxxxxxxx...");
}

// The room object goes out with its members in the order and of the JSON kinds the clients have
// always been sent: texts for the state and the stake, numbers for the counts.
TEST(ServerParts, RoomObjectsAreWrittenAsTheyHaveAlwaysBeen) {
    Room room("7", "Fun", 2500, 3, "Basic");
    RoomMember member;
    member.userId = "u1";
    member.nickname = "Ash";
    member.charId = "Momo001";
    member.charLevel = 2;
    member.marble = 9000;
    // Seat returns the index of the seat taken. The rest of the test needs the member seated,
    // hence an assertion that stops here.
    ASSERT_EQ(room.Seat(member), 0);
    // The closing brace is left off so that the same text can also serve as the start of the
    // longer Info object below.
    const std::string summary =
        R"({"roomState":"0","id":"7","title":"Fun","owner":"u1","buyin":"2500","level":1,"maximum":3,"current":1)";
    // Boost.JSON objects keep insertion order, so comparing the serialized text pins the order of
    // the members as well as their values and kinds.
    EXPECT_EQ(boost::json::serialize(Velmor::Protocol::Write(room.Summary())), summary + "}");
    // Info repeats the summary and adds the stage, the entering user passed as the argument, and
    // the players. The member set no state or position, so "init" and "Tile01" are what a newly
    // seated player starts with.
    EXPECT_EQ(boost::json::serialize(Velmor::Protocol::Write(room.Info("u1"))),
              summary + R"(,"stage":"0","enterid":"u1","currentuser":1,"map":"Basic","players":[{"Index":0,"id":"u1",)"
                        R"("nickname":"Ash","charInfo":{"charid":"Momo001","level":2},"marble":9000,"state":"init",)"
                        R"("currentPos":"Tile01","items":[]}]})");
    Velmor::Protocol::MakeRoomAnswer refused;
    refused.result = Velmor::PacketResult::FAILED;
    refused.reason = Velmor::PacketReason::LackOfMarble;
    // A refusal carries just the command, the result and the reason; the room fields stay out of
    // the JSON instead of being sent empty.
    EXPECT_EQ(boost::json::serialize(Velmor::Protocol::Write(refused)), R"({"cmd":"makeroom","result":-1,"reason":7})");
}

TEST(ServerParts, CommandLine) {
    const auto defaults = ServerOptions::Parse({});
    EXPECT_TRUE(defaults.error.empty());
    EXPECT_EQ(defaults.config.bindAddress, "127.0.0.1");
    EXPECT_EQ(defaults.config.port, 8081);
    EXPECT_EQ(defaults.config.dataDir, "velmor-data");
    EXPECT_TRUE(defaults.config.freeGems);
    EXPECT_FALSE(defaults.config.fillBots);
    EXPECT_EQ(defaults.config.signInWait, std::chrono::minutes(10));

    // Port 0 is accepted, which by socket convention lets the system choose a free port. The
    // certificate and key are given together; a certificate alone is among the refused lines
    // below.
    const auto set = ServerOptions::Parse({"--bind", "::1", "--port", "0", "--data", "d", "--cert", "c.pem", "--key",
                                           "k.pem", "--bundles-dir", "b", "--free-gems", "off", "--fill-bots", "on"});
    EXPECT_TRUE(set.error.empty()) << set.error;
    EXPECT_EQ(set.config.bindAddress, "::1");
    EXPECT_EQ(set.config.port, 0);
    EXPECT_EQ(set.config.certFile, "c.pem");
    EXPECT_EQ(set.config.bundlesDir, "b");
    EXPECT_FALSE(set.config.freeGems);
    EXPECT_TRUE(set.config.fillBots);
    EXPECT_TRUE(ServerOptions::Parse({"--help"}).help);
    // Zero is the default but is refused on the command line, so a seed of 0 in the config can
    // only mean that none was given.
    EXPECT_EQ(defaults.config.gameSeed, 0u);
    EXPECT_EQ(defaults.config.maxTurns, 400);
    // The seed is the largest unsigned 64-bit value, 2^64 - 1, which a signed or narrower parse
    // would reject or change.
    const auto game = ServerOptions::Parse({"--game-seed", "18446744073709551615", "--auction-seconds", "2", "--max-turns", "60"});
    EXPECT_TRUE(game.error.empty()) << game.error;
    EXPECT_EQ(game.config.gameSeed, 18446744073709551615u);
    EXPECT_EQ(game.config.auctionSeconds, 2);
    EXPECT_EQ(game.config.maxTurns, 60);
    EXPECT_EQ(ServerOptions::Parse({"--signin-wait-seconds", "3"}).config.signInWait, std::chrono::seconds(3));
    EXPECT_EQ(defaults.config.auctionBidsPerSecond, 5);
    EXPECT_EQ(ServerOptions::Parse({"--auction-bids-per-second", "8"}).config.auctionBidsPerSecond, 8);

    // The first row spells out its type so that the list's element type can be deduced; the bare
    // braces after it convert to that type. Rows cover values out of range, trailing characters,
    // fractions, a missing value, unknown options and stray words.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--port", "70000"}, {"--port", "80x"}, {"--port"}, {"--free-gems", "yes"},
          {"--fill-bots", "1"}, {"--cert", "c.pem"}, {"--frobnicate", "1"}, {"stray"}, {"--signin-rate", "0"},
          {"--game-seed", "0"}, {"--game-seed", "-1"}, {"--auction-seconds", "0"}, {"--auction-seconds", "61"},
          {"--max-turns", "0"}, {"--max-turns", "x"}, {"--signin-wait-seconds", "0"},
          {"--signin-wait-seconds", "86401"}, {"--signin-wait-seconds", "2.5"}, {"--auction-bids-per-second", "0"},
          {"--auction-bids-per-second", "101"}, {"--auction-bids-per-second", "2.5"}}) {
        EXPECT_FALSE(ServerOptions::Parse(bad).error.empty()) << bad[0];
    }
}

// Raises and lowerings count against their player's allowance (a burst of twice the rate, then
// the rate); the other answers of an auction and other requests never do, nor are they refused.
TEST(ServerParts, BidAllowanceCountsEachPlayersRaisesAndLowerings) {
    const auto t0 = TokenBucket::Clock::time_point{} + 1h;
    const auto body = [](const char* action) { return boost::json::value(boost::json::object{{"action", action}}); };
    // Two bids a second allow a burst of four, so four pass at t0 and the fifth is refused.
    BidAllowance bids(2);
    const boost::json::value up = body("4"), down = body("5");
    // Raises and lowerings alternate to show that they draw on one shared allowance; with separate
    // ones, the two refusals below would not happen.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(bids.Admit("a", "req_auction", i % 2 ? down : up, t0)) << i;
    EXPECT_FALSE(bids.Admit("a", "req_auction", up, t0));
    EXPECT_FALSE(bids.Admit("a", "req_auction", down, t0));
    EXPECT_TRUE(bids.Admit("b", "req_auction", up, t0)) << "each player has an allowance of their own";
    struct NotABid {
        const char* cmd;
        boost::json::value body;
    };
    // The rows miss being a bid in different ways: another action, no action, an action that is no
    // number, or a bid's action under another command.
    const NotABid others[] = {{"req_auction", body("0")},         {"req_auction", body("3")},
                              {"req_auction", boost::json::object{}}, {"req_auction", body("x")},
                              {"req_turn_dice", body("4")},        {"noti_action_end", boost::json::object{{"code", "615"}}}};
    for (const auto& other : others) {
        EXPECT_FALSE(BidAllowance::IsBid(other.cmd, other.body)) << other.cmd << " " << boost::json::serialize(other.body);
        // Player a has no allowance left at t0, so admission here shows that these requests are
        // not counted at all.
        EXPECT_TRUE(bids.Admit("a", other.cmd, other.body, t0)) << other.cmd << " " << boost::json::serialize(other.body);
    }
    // At 2 a second, 400 ms earn 0.8 of a bid, which is not enough; 500 ms earn exactly one, and
    // the bid at that instant spends it.
    EXPECT_FALSE(bids.Admit("a", "req_auction", up, t0 + 400ms));
    EXPECT_TRUE(bids.Admit("a", "req_auction", up, t0 + 500ms)) << "one more bid each half second at 2 a second";
    EXPECT_FALSE(bids.Admit("a", "req_auction", up, t0 + 500ms));
}

TEST(ServerParts, StoreDataIsCheckedWhenRead) {
    const auto catalog = StoreCatalog::BuiltIn();
    for (const char* id : {"Dodo001", "Tiki001", "Zevoze001", "Nina001", "Boing001"})
        EXPECT_TRUE(catalog.IsStartCharacter(id)) << id;
    EXPECT_FALSE(catalog.IsStartCharacter("Pepe001"));
    for (const char* id : {"cs1", "cs2", "cs3", "cs4"}) EXPECT_NE(catalog.FindCoin(id), nullptr) << id;
    for (const char* id : {"j1.m", "j2.m", "j3.m", "j4.m"}) EXPECT_NE(catalog.FindGem(id), nullptr) << id;
    EXPECT_THROW(StoreCatalog::FromJsonText("{}"), std::runtime_error);
    EXPECT_THROW(StoreCatalog::FromJsonText("not json"), std::runtime_error);
    // This text is valid JSON with a negative gem count, so its refusal has to come from the
    // catalog's own checks and not from the JSON parser.
    EXPECT_THROW(StoreCatalog::FromJsonText(R"({"start":{"gem":-1,"coin":0,"marble":0},"startCharacters":["A"],)"
                                            R"("coin":[],"gem":[],"characters":[]})"),
                 std::runtime_error);
}

TEST(ServerParts, SchemaMigrationsRunOnceAndKeepTheData) {
    // The process id keeps test processes running at the same time from sharing one database file.
    const auto file = std::filesystem::temp_directory_path() / ("velmor-migrate-" + std::to_string(::getpid()) + ".db");
    // A file left by an earlier run would already have a schema version, and the first migration
    // would then be skipped.
    std::filesystem::remove(file);
    const std::vector<const char*> v1 = {"CREATE TABLE t (a INTEGER)"};
    {
        // The inner scope closes the database, so the next block has to find the version and the
        // row on disk.
        SqliteDatabase db(file);
        db.Migrate(v1);
        EXPECT_EQ(db.SchemaVersion(), 1);
        db.Prepare("INSERT INTO t (a) VALUES (?1)").Bind(1, std::int64_t{7}).Run();
        // The statement has no IF NOT EXISTS, so running it a second time would fail on the
        // existing table.
        db.Migrate(v1);   // already there: nothing runs again
    }
    {
        SqliteDatabase db(file);
        // The list only grows at its end: its position gives the version, so one step is skipped
        // and one runs. SQLite needs a non-null default to add a NOT NULL column, and existing
        // rows read it as their value.
        db.Migrate({v1[0], "ALTER TABLE t ADD COLUMN b TEXT NOT NULL DEFAULT 'x'"});
        EXPECT_EQ(db.SchemaVersion(), 2);
        auto row = db.Prepare("SELECT a, b FROM t");
        ASSERT_TRUE(row.Step());
        EXPECT_EQ(row.Int(0), 7);
        EXPECT_EQ(row.Text(1), "x");
        // A failing step leaves the schema at the version before it.
        EXPECT_THROW(db.Migrate({v1[0], "SELECT 1", "CREATE TABLE broken ("}), SqliteError);
        // The second step was skipped because the version was already 2, even though its text
        // differs from the one applied. Only the cut-off third step ran, and its failure must not
        // move the version to 3.
        EXPECT_EQ(db.SchemaVersion(), 2);
    }
    std::filesystem::remove(file);
    // SQLite keeps these two side files next to the database in write-ahead mode. Removing a file
    // that is not there is no error.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

}  // namespace
}  // namespace VelmorServer
