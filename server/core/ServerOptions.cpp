/*
 * Turns the server's arguments into a ServerConfig and builds the usage text from the same option
 * table, so an option and its help stay in one place. Describe ties each option either to a config
 * field or to a small reader, which returns an empty string on success and the refusal's wording
 * otherwise. Parse runs that table over the arguments and then checks the one rule that spans two
 * options. The defaults quoted in the help texts are only words: no line here assigns them, so a
 * changed default must be changed in its help text too.
 */
#include "server/core/ServerOptions.h"

#include "core/CommandLine.h"

namespace VelmorServer {
namespace {

constexpr const char* USAGE = "usage: velmor-server [options]\n";
constexpr unsigned MAX_COUNT = 100000;   // of connections or sign-ins per address
constexpr std::int64_t MIN_TIMEOUT_MS = 10;
// One hour. It is also the upper limit of walk-tile-ms, whose lower limit is 0 instead of
// MIN_TIMEOUT_MS.
constexpr std::int64_t MAX_TIMEOUT_MS = 3600000;
// One day. It bounds seat-hold-seconds as well, so raising it for the sign-in screen also
// lengthens the longest seat hold.
constexpr unsigned MAX_SIGNIN_WAIT_SECONDS = 86400;

// "on" or "off" into target.
Velmor::CommandLine::Reader Switch(bool& target) {
    // The reader keeps a reference, so target must live until the command line has been parsed. A
    // refused word such as "ON" returns before the assignment and leaves target as it was.
    return [&target](const std::string& v) -> std::string {
        if (v != "on" && v != "off") return "takes on or off";
        target = v == "on";
        return {};
    };
}

// Every option of the server, read into config.
void Describe(Velmor::CommandLine& line, ServerConfig& config) {
    // Text and Number are given the field itself with its limits. Value takes a reader, for
    // options that accept a fixed set of words, convert to another type or set two fields at once.
    line.Text("bind", "ADDR", config.bindAddress, "address to listen on (default 127.0.0.1)")
        .Number<std::uint16_t>("port", "N", config.port, 0, 65535, "port (default 8081; 0 picks a free one)")
        .Text("data", "DIR", config.dataDir, "data folder: accounts, server key, TLS files (default ./velmor-data)")
        .Text("cert", "FILE", config.certFile,
              "TLS certificate chain (PEM), with --key; without the two a self-signed pair is made in DIR/tls on "
              "the first run")
        .Text("key", "FILE", config.keyFile, "the private key (PEM) of --cert")
        .Text("bundles-dir", "DIR", config.bundlesDir, "folder of built bundles, served under https://HOST:PORT/bundles/")
        .Value("free-gems", "on|off", Switch(config.freeGems), "grant gem packs without payment (default on)")
        .Value("fill-bots", "on|off", Switch(config.fillBots),
               "the server's own bots take seats: one in each new room, and every free one once the people seated "
               "are ready (default off)")
        .Text("store", "FILE", config.storeFile, "store data (default: the built-in server/data/store.json)")
        .Value("database", "URL", [&config](const std::string& v) -> std::string {
            // Only the scheme is checked, and only in lower case; the rest of the URL is stored as
            // it was typed.
            if (!v.starts_with("postgresql://") && !v.starts_with("postgres://")) return "must be a postgresql:// URL";
            config.database = v;
            return {};
        }, "keep accounts, purchases and games in this PostgreSQL database (default: SQLite files in the data folder)")
        .Value("signin-rate", "N", [&config](const std::string& v) -> std::string {
            // Read into a local first, so a refused number never reaches config.
            unsigned rate = 0;
            if (!Velmor::CommandLine::ReadNumber(v, rate) || rate < 1 || rate > MAX_COUNT)
                return "must be a whole number from 1 to " + std::to_string(MAX_COUNT);
            config.signInPerAddressRate = rate;
            // The burst follows the rate, so one option sets both: a rate of 5 allows 15 at once.
            // The factor is a double, so the product is not computed in unsigned arithmetic.
            config.signInPerAddressBurst = rate * 3.0;
            return {};
        }, "sign-in attempts per second and address (default 20, burst 3 times that)")
        .Value("signin-wait-seconds", "N", [&config](const std::string& v) -> std::string {
            unsigned seconds = 0;
            if (!Velmor::CommandLine::ReadNumber(v, seconds) || seconds < 1 || seconds > MAX_SIGNIN_WAIT_SECONDS)
                return "must be a whole number from 1 to " + std::to_string(MAX_SIGNIN_WAIT_SECONDS);
            config.signInWait = std::chrono::seconds(seconds);
            return {};
        }, "how long a connection may stay at the sign-in screen before it is closed (default 600)")
        .Number<std::int64_t>("end-code-timeout", "MS", config.endCodeTimeoutMs, MIN_TIMEOUT_MS, MAX_TIMEOUT_MS,
                              "how long a game step waits for the clients' end codes (default 5000)")
        .Number<std::int64_t>("decision-timeout", "MS", config.decisionTimeoutMs, MIN_TIMEOUT_MS, MAX_TIMEOUT_MS,
                              "how long a game waits for a player's decision (default 30000)")
        .Number<std::int64_t>("silent-decision-timeout", "MS", config.silentDecisionTimeoutMs, MIN_TIMEOUT_MS, MAX_TIMEOUT_MS,
                              "the decision timeout of a player who does not answer or whose seat is held (default 3000)")
        .Number<std::int64_t>("walk-tile-ms", "MS", config.walkTileMs, 0, MAX_TIMEOUT_MS,
                              "a walk's end codes are waited for this much longer per tile (default 300)")
        .Value("seat-hold-seconds", "N", [&config](const std::string& v) -> std::string {
            unsigned seconds = 0;
            // Zero passes here, unlike in signin-wait-seconds, because it means that a seat is not
            // held at all.
            if (!Velmor::CommandLine::ReadNumber(v, seconds) || seconds > MAX_SIGNIN_WAIT_SECONDS)
                return "must be a whole number from 0 to " + std::to_string(MAX_SIGNIN_WAIT_SECONDS);
            config.seatHold = std::chrono::seconds(seconds);
            return {};
        }, "how long a dropped player's seat is held in a running game (default 300; 0: out at once)")
        .Number("auction-seconds", "N", config.auctionSeconds, 1, 60, "seconds of bidding in an auction, 1 to 60 (default 15)")
        .Number("auction-bids-per-second", "N", config.auctionBidsPerSecond, 1, 100,
                "raises and lowerings of a bid each player may make a second, after a burst of twice that; the "
                "rest are refused (default 5)")
        .Number<std::uint64_t>("game-seed", "N", config.gameSeed, 1, UINT64_MAX,
                               "games' seeds come from this seed (default: random)")
        .Number("max-turns", "N", config.maxTurns, 1, 100000,
                "a game still running after N turns ends, ranked by assets (default 400)")
        .Number<std::size_t>("connections-per-address", "N", config.maxConnectionsPerAddress, 1, MAX_COUNT,
                             "open connections from one address (default 128)");
}

}  // namespace

std::string ServerOptions::Usage() {
    // Describe needs fields to bind to, though nothing is parsed into them here. Declared before
    // line, so it is destroyed after the readers that refer to it.
    ServerConfig scratch;
    Velmor::CommandLine line(USAGE);
    Describe(line, scratch);
    return line.Usage();
}

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    Velmor::CommandLine line(USAGE);
    // The options write straight into options.config, so options must stay in place until Parse
    // has run.
    Describe(line, options.config);
    options.error = line.Parse(arguments);
    options.help = line.Help();
    // The two tests differ exactly when one file is given without the other: with only --cert they
    // are false and true. Checked after all arguments are read, so the order of the two options
    // does not matter, and only without an earlier error, so that message is kept.
    if (options.error.empty() && options.config.certFile.empty() != options.config.keyFile.empty())
        options.error = "--cert and --key go together";
    return options;
}

}  // namespace VelmorServer
