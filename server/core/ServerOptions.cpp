/*
 * Turns the command line into a ServerConfig, starting from that struct's defaults and overwriting
 * what the arguments name. Parse walks the arguments in name and value pairs and stops at the
 * first bad one, leaving a message in error instead of throwing. The config may then be half
 * filled, so a caller must look at help and error before using it. Paths and the bind address are
 * stored as given, without checking that they exist or can be used.
 */
#include "server/core/ServerOptions.h"

#include <charconv>

namespace VelmorServer {

// The defaults and ranges in this text are written by hand. They repeat ServerConfig and the
// checks in Parse, so a change there needs one here too.
const char* ServerOptions::Usage() {
    return "usage: velmor-server [options]\n"
           "  --bind ADDR          address to listen on (default 127.0.0.1)\n"
           "  --port N             port (default 8081; 0 picks a free one)\n"
           "  --data DIR           data folder: accounts, server key, TLS files (default ./velmor-data)\n"
           "  --cert FILE --key FILE\n"
           "                       TLS certificate chain and private key (PEM); without them a\n"
           "                       self-signed pair is made in DIR/tls on the first run\n"
           "  --bundles-dir DIR    folder of built bundles, served under https://HOST:PORT/bundles/\n"
           "  --free-gems on|off   grant gem packs without payment (default on)\n"
           "  --fill-bots on|off   the server's own bots take seats: one in each new room, and\n"
           "                       every free one once the people seated are ready (default off)\n"
           "  --store FILE         store data (default: the built-in server/data/store.json)\n"
           "  --signin-rate N      sign-in attempts per second and address (default 20)\n"
           "  --end-code-timeout MS\n"
           "                       how long a game step waits for the clients' end codes (default 5000)\n"
           "  --decision-timeout MS\n"
           "                       how long a game waits for a player's decision (default 30000)\n"
           "  --auction-seconds N  seconds of bidding in an auction, 1 to 60 (default 10)\n"
           "  --game-seed N        games' seeds come from this seed (default: random)\n"
           "  --max-turns N        a game still running after N turns ends, ranked by assets (default 400)\n"
           "  --connections-per-address N\n"
           "                       open connections from one address (default 128)\n"
           "  --help               this text\n";
}

// Expects the arguments without the program name. A repeated option overwrites the earlier value,
// so the last one counts.
ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments) {
    ServerOptions options;
    auto& config = options.config;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // The only option without a value, so it is handled before the check for one. Parsing goes
        // on, and a later argument can still set error beside help.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // Also reached by an unknown name in last place: "--foo" is told it needs a value, while
        // "foo" is called an unknown argument.
        if (i + 1 >= arguments.size()) {
            options.error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
            return options;
        }
        // Steps past the value so the loop does not read it as a name. A value may itself begin
        // with dashes: "--data --port" names a folder "--port".
        const std::string& value = arguments[++i];
        if (name == "--bind") {
            config.bindAddress = value;
        } else if (name == "--port" || name == "--signin-rate" || name == "--connections-per-address") {
            unsigned number = 0;
            // from_chars takes no sign or spaces for an unsigned number and stops at the first
            // other character. Comparing ptr with the end therefore refuses "-1", " 80" and "80x",
            // and an empty value fails through ec.
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // 65535 is the largest value the 16-bit port can hold, so the cast below loses
            // nothing; 70000 is refused here.
            const unsigned limit = name == "--port" ? 65535 : 100000;
            // Zero is allowed for the port alone, where it asks for a free one. As a rate or a
            // connection limit it would let nobody in.
            if (ec != std::errc() || ptr != value.data() + value.size() || number > limit ||
                (name != "--port" && number == 0)) {
                options.error = name + " needs a number, not " + value;
                return options;
            }
            if (name == "--port") {
                config.port = static_cast<std::uint16_t>(number);
            } else if (name == "--connections-per-address") {
                config.maxConnectionsPerAddress = number;
            } else {
                config.signInPerAddressRate = number;
                // The burst follows the rate at three seconds' worth: 20 per second gives 60, the
                // same pair as the defaults. The limits per connection are left alone.
                config.signInPerAddressBurst = number * 3.0;
            }
        } else if (name == "--end-code-timeout" || name == "--decision-timeout") {
            unsigned number = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The upper bound is one hour. Both ends are included, so 10 and 3600000 pass while 9
            // is refused.
            if (ec != std::errc() || ptr != value.data() + value.size() || number < 10 || number > 3600000) {
                options.error = name + " needs milliseconds from 10 to 3600000, not " + value;
                return options;
            }
            (name == "--end-code-timeout" ? config.endCodeTimeoutMs : config.decisionTimeoutMs) = number;
        } else if (name == "--auction-seconds") {
            unsigned number = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // Keeps the range the usage text promises; 0 and 61 are both refused.
            if (ec != std::errc() || ptr != value.data() + value.size() || number < 1 || number > 60) {
                options.error = "--auction-seconds needs seconds from 1 to 60, not " + value;
                return options;
            }
            config.auctionSeconds = static_cast<int>(number);
        } else if (name == "--max-turns") {
            unsigned number = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (ec != std::errc() || ptr != value.data() + value.size() || number < 1 || number > 100000) {
                options.error = "--max-turns needs a number from 1 to 100000, not " + value;
                return options;
            }
            config.maxTurns = static_cast<int>(number);
        } else if (name == "--game-seed") {
            // Read as 64 bits to match the config field, so seeds beyond the 32-bit range work.
            std::uint64_t number = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // Zero is refused because in the config it stands for a random seed, and the user
            // would not get the repeatable games asked for.
            if (ec != std::errc() || ptr != value.data() + value.size() || number == 0) {
                options.error = "--game-seed needs a whole number from 1, not " + value;
                return options;
            }
            config.gameSeed = number;
        } else if (name == "--data") {
            config.dataDir = value;
        } else if (name == "--cert") {
            config.certFile = value;
        } else if (name == "--key") {
            config.keyFile = value;
        } else if (name == "--bundles-dir") {
            config.bundlesDir = value;
        } else if (name == "--store") {
            config.storeFile = value;
        } else if (name == "--free-gems" || name == "--fill-bots") {
            // Only these exact lower-case words count, so "true" or "ON" is an error and not
            // silently taken as off.
            if (value != "on" && value != "off") {
                options.error = name + " takes on or off";
                return options;
            }
            (name == "--free-gems" ? config.freeGems : config.fillBots) = value == "on";
        } else {
            // Reached after a value was taken, so an unknown name followed by another word is
            // reported by its own name.
            options.error = "unknown option " + name;
            return options;
        }
    }
    // Checked after the loop because the two may come in either order. Both empty or both set
    // passes; a certificate without a key compares false with true and is refused. An empty value
    // counts as not given.
    if (config.certFile.empty() != config.keyFile.empty()) options.error = "--cert and --key go together";
    return options;
}

}  // namespace VelmorServer
