// Sign-in: unknown identifier, sign-up, login, nickname clash, duplicate login, restart, and the
// guest code never stored or logged.
#include "server/TestServer.h"

#include "engine/log/Log.h"
#include "engine/net/SelfSignedCertificate.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace VelmorServerTest {
namespace {

// Both at() and as_int64() throw on a missing member or another type, so an answer that carries a
// number as text fails the test instead of being compared.
std::int64_t Int(const boost::json::object& o, const char* name) { return o.at(name).as_int64(); }

// The first login has to come before the sign-up, because it shows the refusal of an identifier
// that has no account yet. That refusal leaves the connection open, and the sign-up only creates
// the account, so a second login on the same connection fetches it.
TEST(ServerSignIn, UnknownIdentifierIsBlockedThenSignUpAndLogin) {
    TestServer server;
    server.Start();
    auto client = server.Connect();
    client->Expect("connected");

    client->Send(Msg("login", {{"id", "12345678901"}}));
    const auto blocked = client->Expect("loginblocked");
    EXPECT_EQ(Int(blocked, "result"), -1);
    EXPECT_EQ(Int(blocked, "reason"), 1);

    client->Send(Msg("signup", {{"id", "12345678901"}, {"nickname", "Amber"}, {"charid", "Nina001"}}));
    EXPECT_EQ(Int(client->Expect("signup"), "result"), 1);

    client->Send(Msg("login", {{"id", "12345678901"}}));
    const auto login = client->Expect("login");
    ASSERT_EQ(Int(login, "result"), 1);
    ASSERT_TRUE(login.at("user").is_string()) << "the account travels as a JSON text";
    const auto user = boost::json::parse(login.at("user").as_string()).as_object();
    EXPECT_EQ(user.at("nickname").as_string(), "Amber");
    EXPECT_EQ(user.at("main_character").as_string(), "Nina001");
    // Other tests count from these starting balances: one cs1 pack costs 10 gems and gives 1000
    // coins, which turns 50 and 5000 into 40 and 6000.
    EXPECT_EQ(user.at("gem").as_int64(), 50);
    EXPECT_EQ(user.at("coin").as_int64(), 5000);
    EXPECT_EQ(user.at("marble").as_int64(), 10000000);
    EXPECT_NE(user.at("id").as_string(), "12345678901") << "the public id is not the guest code";
    EXPECT_EQ(user.at("id").as_string().size(), 16u);
    EXPECT_FALSE(user.at("create").as_string().empty());
    EXPECT_FALSE(user.at("last").as_string().empty());
    // A new account owns just the character chosen at sign-up, at level 1.
    const auto& owned = user.at("inventory").at("character").as_array();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0].at("id").as_string(), "Nina001");
    EXPECT_EQ(owned[0].at("uuid").as_string(), "Nina001");
    EXPECT_EQ(owned[0].at("level").as_int64(), 1);
    EXPECT_TRUE(user.at("inventory").at("item").as_array().empty());
}

// Each refused sign-up must answer with its own reason and write no row, which is checked by
// comparing dumps of the database taken before and after.
TEST(ServerSignIn, NicknameTakenAndBadSignUpsCreateNothing) {
    // The second connection makes seven attempts, six sign-ups and one login, so a burst of 10
    // keeps the limiter from swallowing one of them.
    TestServer server([](VelmorServer::ServerConfig& config) { config.signInPerConnectionBurst = 10; });
    server.Start();
    SignIn(server, "11111111111", "Basil");
    const std::string before = server.DumpDatabase();

    auto client = server.Connect();
    client->Expect("connected");
    struct Case {
        const char* nickname;
        const char* charId;
        std::int64_t reason;
    };
    // A taken nickname gives reason 2 even when only the letter case differs, as with BASIL
    // against Basil. A nickname that is empty or has a space gives 0, and a character that cannot
    // be picked gives 11.
    for (const Case& c : {Case{"Basil", "Tiki001", 2}, Case{"BASIL", "Tiki001", 2}, Case{"Ba sil", "Tiki001", 0},
                          Case{"", "Tiki001", 0}, Case{"Cedar", "Rex001", 11}, Case{"Cedar", "", 11}}) {
        client->Send(Msg("signup", {{"id", "22222222222"}, {"nickname", c.nickname}, {"charid", c.charId}}));
        const auto answer = client->Expect("signup");
        EXPECT_EQ(Int(answer, "result"), -1) << c.nickname;
        EXPECT_EQ(Int(answer, "reason"), c.reason) << c.nickname << " " << c.charId;
    }
    EXPECT_EQ(server.DumpDatabase(), before);
    // Reason 1 is the answer for an identifier with no account, so none of the six tries left one
    // behind.
    client->Send(Msg("login", {{"id", "22222222222"}}));
    EXPECT_EQ(Int(client->Expect("loginblocked"), "reason"), 1);
}

// The same account signs in twice. The older connection must get an error and be closed, its seat
// in the room must be given up, and the newer connection must work normally.
TEST(ServerSignIn, SecondLoginKicksTheOlderConnection) {
    TestServer server;
    server.Start();
    auto [older, user] = SignIn(server, "33333333333", "Dune");
    auto [friendClient, friendUser] = SignIn(server, "44444444444", "Elm");
    // Both sit in one room so the kick is seen by the other player too.
    friendClient->Send(Msg("enterlobby", {{"id", "44444444444"}}));
    friendClient->Expect("enterlobby");
    // The friend makes the room and so owns it, which is why the owner is expected to be unchanged
    // after the kick.
    friendClient->Send(Msg("makeroom", {{"id", "44444444444"}, {"title", "t"}, {"buyin", "1000"},
                                        {"maximumUser", "2"}, {"map", "Basic"}}));
    const auto made = friendClient->Expect("makeroom");
    older->Send(Msg("enterlobby", {{"id", "33333333333"}}));
    older->Expect("enterlobby");
    older->Send(Msg("joinroom", {{"id", std::string(made.at("roominfo").at("id").as_string())}}));
    older->Expect("joinroom");
    // Expect takes the next message whatever it is, so this one has to be consumed here or the
    // later wait for leaveroom would fail on it.
    friendClient->Expect("enterroom");

    // With signUp false the account must exist already, and the nickname and character passed here
    // are not sent.
    auto [newer, sameUser] = SignIn(server, "33333333333", "Dune", "Dodo001", false);
    EXPECT_EQ(sameUser.at("id"), user.at("id"));
    const auto error = older->Expect("error");
    EXPECT_EQ(Int(error, "reason"), 12);
    EXPECT_TRUE(older->WaitClosed());
    const auto left = friendClient->Expect("leaveroom");
    // The room names players by their public id, not by the code they signed in with.
    EXPECT_EQ(left.at("userid"), user.at("id"));
    EXPECT_EQ(left.at("owner"), friendUser.at("id"));

    // The new connection is fully usable.
    newer->Send(Msg("enterlobby"));
    EXPECT_EQ(Int(newer->Expect("enterlobby"), "result"), 1);
}

// The folder is passed in, so neither server deletes it and the test removes it at the end.
TEST(ServerSignIn, AccountsSurviveARestart) {
    const auto dir = MakeTempDir("velmor-restart");
    std::string publicId;
    {
        // The inner block ends the first server's life: its destructor stops it, which frees the
        // folder before the next one starts there.
        TestServer server({}, dir);
        server.Start();
        auto [client, user] = SignIn(server, "55555555555", "Fern", "Boing001");
        // A purchase moves the balances away from their starting values, so the restart is shown
        // to keep later changes and not just the new account.
        client->Send(Msg("buy_coin", {{"product_id", "cs1"}}));
        client->Expect("update_account_info");
        publicId = std::string(user.at("id").as_string());
    }
    TestServer again({}, dir);
    again.Start();
    auto [client, user] = SignIn(again, "55555555555", "Fern", "Boing001", false);
    EXPECT_EQ(user.at("id").as_string(), publicId);
    EXPECT_EQ(user.at("nickname").as_string(), "Fern");
    EXPECT_EQ(user.at("main_character").as_string(), "Boing001");
    // 50 gems less 10 for the pack, and below 5000 coins plus 1000.
    EXPECT_EQ(user.at("gem").as_int64(), 40);
    EXPECT_EQ(user.at("coin").as_int64(), 6000);
    // The server is stopped first so that its files are no longer in use when the folder goes.
    again.Stop();
    std::filesystem::remove_all(dir);
}

TEST(ServerSignIn, OneServerPerDataFolder) {
    const auto dir = MakeTempDir("velmor-one-folder");
    {
        TestServer server({}, dir);
        server.Start();
        // Constructing the second server only prepares its configuration and folders; the refusal
        // comes from Start.
        TestServer second({}, dir);
        try {
            second.Start();
            ADD_FAILURE() << "a second server started on " << dir;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("is in use by another velmor-server"), std::string::npos) << e.what();
        }
        auto [client, user] = SignIn(server, "55555555556", "Gale");   // the first one is untouched
        EXPECT_EQ(user.at("nickname").as_string(), "Gale");
        server.Stop();
    }
    TestServer after({}, dir);   // free again once the first has stopped
    after.Start();
    after.Stop();
    std::filesystem::remove_all(dir);
}

TEST(ServerSignIn, GuestCodeIsNeverStoredNorLogged) {
    // The capture begins before the server exists, so its startup lines are searched too.
    Engine::LogCapture log;
    const std::string code = "90817263549";
    TestServer server;
    server.Start();
    {
        auto [client, user] = SignIn(server, code, "Gale");
        client->Send(Msg("enterlobby", {{"id", code}}));
        client->Expect("enterlobby");
        // The closing brace is left out, so the text cannot be parsed as JSON although the code
        // stands in it.
        client->SendText("{\"cmd\":\"login\",\"id\":\"" + code + "\"");   // malformed: logged, not quoted
        client->Send(Msg("login", {{"id", code}}));                        // already signed in: dropped
        // Silence shows that neither the malformed text nor the repeated login gets an answer.
        EXPECT_TRUE(client->Silent());
    }
    auto other = server.Connect();
    other->Expect("connected");
    other->Send(Msg("signup", {{"id", code}, {"nickname", "Gale2"}, {"charid", "Dodo001"}}));   // exists
    other->Expect("signup");
    server.Stop();   // flushes the database files

    const std::string bytes = server.DataBytes();
    // Without this check an empty folder would let the search below pass without proving anything.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(code), std::string::npos) << "the guest code is in the data folder";
    EXPECT_FALSE(log.Contains(code)) << "the guest code is in the log";
    // The log gives the length of the code in place of its digits. Finding this line also proves
    // that the capture works, so the absence of the code means something.
    EXPECT_TRUE(log.Contains("signup: new account for <credential of 11 characters>"));
}

// Two limits are tried apart: one for a connection, with a burst of 3, and one for the address,
// with a burst of 5.
TEST(ServerSignIn, SignInAttemptsAreRateLimited) {
    Engine::LogCapture log;
    TestServer server([](VelmorServer::ServerConfig& config) {
        config.signInPerConnectionBurst = 3;
        // The refill rates are kept tiny so that the bursts decide the outcome.
        config.signInPerConnectionRate = 0.01;
        config.signInPerAddressBurst = 5;
        config.signInPerAddressRate = 0.01;
    });
    server.Start();
    auto first = server.Connect();
    first->Expect("connected");
    for (int i = 0; i < 3; ++i) {
        // Each attempt uses another identifier, so it is attempts that are counted and not repeats
        // of one code.
        first->Send(Msg("login", {{"id", "6666666666" + std::to_string(i)}}));
        first->Expect("loginblocked");
    }
    first->Send(Msg("login", {{"id", "66666666669"}}));
    EXPECT_TRUE(first->Silent()) << "the connection's bucket is empty";
    EXPECT_TRUE(log.Contains("too many sign-in attempts on this connection"));

    // The address has two attempts left, whichever connection makes them.
    auto second = server.Connect();
    second->Expect("connected");
    second->Send(Msg("login", {{"id", "77777777770"}}));
    second->Expect("loginblocked");
    second->Send(Msg("signup", {{"id", "77777777771"}, {"nickname", "Hazel"}, {"charid", "Dodo001"}}));
    second->Expect("signup");
    // This is only the third attempt on this connection, within its burst of 3. The address has
    // already used 3 + 2 = 5, as the attempt refused on the first connection took nothing from it.
    second->Send(Msg("login", {{"id", "77777777771"}}));
    EXPECT_TRUE(second->Silent()) << "the address's bucket is empty";
    EXPECT_TRUE(log.Contains("too many sign-in attempts from this address"));
}

}  // namespace
}  // namespace VelmorServerTest

namespace VelmorServerTest {
namespace {

// A private key given with --key that other users can write is refused; one they can read is
// used, with a warning that names the file.
TEST(ServerKeyFile, ExposedKeysAreRefusedOrWarnedAbout) {
    const auto dir = MakeTempDir("velmor-keyfile");
    const auto certificate = Engine::SelfSignedCertificate::Generate();
    ASSERT_TRUE(certificate);
    const auto cert = dir / "cert.pem";
    const auto key = dir / "key.pem";
    ASSERT_TRUE(certificate->WriteFiles(cert.string(), key.string()));
    // The constructor of TestServer calls this at once, so the references to the two paths are
    // valid when used.
    const auto withKey = [&](VelmorServer::ServerConfig& config) {
        config.certFile = cert;
        config.keyFile = key;
    };
    struct Case {
        std::filesystem::perms mode;
        bool starts;
        // A null pointer means that nothing about other users may be logged.
        const char* said;   // in the exception or the log
    };
    using P = std::filesystem::perms;
    // In octal the modes are 600, 644, 620 and 606. The last one is both readable and writable by
    // others, and there the write permission decides: the server refuses to start.
    for (Case c : {Case{P::owner_read | P::owner_write, true, nullptr},
                   Case{P::owner_read | P::owner_write | P::group_read | P::others_read, true, "can be read by other users"},
                   Case{P::owner_read | P::owner_write | P::group_write, false, "can be written by other users"},
                   Case{P::owner_read | P::owner_write | P::others_read | P::others_write, false, "can be written by other users"}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The mode replaces the old one entirely, so no permission carries over from the previous
        // case.
        std::filesystem::permissions(key, c.mode);
        // A new capture for each case keeps an earlier warning from satisfying a later check.
        Engine::LogCapture log;
        // Each case gets its own data folder named after the decimal mode, so 600 in octal becomes
        // data384.
        TestServer server(withKey, dir / ("data" + std::to_string(static_cast<int>(c.mode))));
        std::string error;
        try {
            server.Start();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // An empty error text stands for a server that started.
        EXPECT_EQ(error.empty(), c.starts) << error;
        if (c.said != nullptr) {
            // A refusal may be told in the exception and a warning in the log, so either place
            // counts.
            const bool mentioned = error.find(c.said) != std::string::npos || log.Contains(c.said);
            EXPECT_TRUE(mentioned) << c.said;
            if (c.starts) {
                EXPECT_TRUE(log.Contains(key.string()));
            }
        } else {
            EXPECT_FALSE(log.Contains("other users"));
        }
        server.Stop();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace VelmorServerTest
