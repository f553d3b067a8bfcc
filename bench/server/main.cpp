// velmor-load: sign-ups and sign-ins per second and memory per idle connection of velmor-server,
// on loopback, bounded in count and time.
#include "LoadClient.h"
#include "ServerProcess.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/json.hpp>
#include <boost/program_options.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iostream>
#include <latch>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace po = boost::program_options;
using Clock = std::chrono::steady_clock;

namespace {

// The initialisers are the defaults: Describe binds options to these members without giving the
// library a default, so an option left off the command line keeps the value set here. Parse then
// brings the counts into range. A non-empty `error` means parsing stopped early and the counts
// were never clamped.
struct Options {
    int accounts = 400;
    int signins = 1000;
    int idle = 400;
    int concurrency = 16;
    int seconds = 30;
    int rateConnections = 32;
    int rateSeconds = 2;
    int rounds = 5;
    int slowReaders = 0;
    int slowSeconds = 5;
    int slowRooms = 10;
    std::string nodeEcho = VELMOR_NODE_ECHO_DIR;
    std::string serverBinary = VELMOR_SERVER_BINARY;
    bool help = false;
    std::string error;
};

constexpr const char* USAGE =
    "usage: velmor-load [options]\n"
    "Starts velmor-server on a free loopback port with a temporary data folder and measures it.\n";

// The upper bound is applied first and the lower one last, so `low` wins if a caller's `high`
// falls below it.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The command line's options, read into o.
po::options_description Describe(Options& o) {
    // One row per whole-number option. `target` refers straight to a member of the caller's
    // Options, so parsing writes there and the Options must outlive the description that Describe
    // returns.
    struct Count {
        const char* name;
        const char* valueName;
        int& target;
        const char* help;
    };
    const Count counts[] = {
        {"accounts", "N", o.accounts, "sign-ups, each on a new connection (default 400, at most 5000)"},
        {"signins", "N", o.signins, "sign-ins, each on a new connection (default 1000, at most 20000)"},
        {"concurrency", "C", o.concurrency, "connections opened at a time (default 16, at most 64)"},
        {"rate-connections", "N", o.rateConnections,
         "connections of the answers-per-CPU-second runs (default 32, at most 256; 0 skips)"},
        {"rate-seconds", "S", o.rateSeconds, "length of each of those runs (default 2, at most 30)"},
        {"rounds", "R", o.rounds, "interleaved rounds of those runs (default 5, at most 20)"},
        {"slow-readers", "N", o.slowReaders,
         "signed-in connections that ask for the lobby again and again and read nothing, beside the rooms "
         "below; the server's peak memory is printed (default 0)"},
        {"slow-seconds", "S", o.slowSeconds,
         "how long the slow readers ask (default 5, at most 120): the kernel's socket buffers take megabytes "
         "per reader before anything waits in the server"},
        {"slow-rooms", "N", o.slowRooms, "rooms open in the lobby the slow readers ask for (default 10, at most 200; 0: the answers are tiny)"},
        {"idle", "N", o.idle, "signed-in connections held open for the memory figure (default 400, at most 5000)"},
        {"seconds", "S", o.seconds, "the whole run stops after S seconds (default 30, at most 300)"},
    };
    po::options_description options;
    for (const Count& c : counts) {
        // A count below 0 is refused; one above its cap is capped.
        const std::string flag = std::string("--") + c.name;
        // The notifier runs later, from po::notify in Parse, when `c` and `flag` are gone; that is
        // why it captures its own copy of the flag's text.
        options.add_options()(c.name, po::value(&c.target)->value_name(c.valueName)->notifier([flag](int v) {
            if (v < 0) throw po::error(flag + " '" + std::to_string(v) + "': must be a whole number from 0");
        }), c.help);
    }
    options.add_options()
        ("node-echo", po::value(&o.nodeEcho)->value_name("DIR"),
         "the Node echo server to compare against (default bench/server/node-echo; skipped when node or its ws "
         "package is missing; \"none\" skips it)")
        ("server-binary", po::value(&o.serverBinary)->value_name("FILE"),
         "the velmor-server to start (default this build's; another build's, to compare)")
        ("help,h", "this text");
    return options;
}

// Never throws a po::error to the caller: a refused command line comes back as `error`, which main
// checks before it looks at anything else.
Options Parse(int argc, char** argv) {
    Options o;
    const po::options_description options = Describe(o);
    try {
        // Names are spelt out in full; a word that is no option's value is refused, not dropped.
        const po::parsed_options parsed = po::command_line_parser(argc, argv).options(options)
            .style(po::command_line_style::default_style & ~po::command_line_style::allow_guessing).run();
        // An unknown --name already makes run() throw, so this loop catches the loose words, which
        // po::store would otherwise pass over silently.
        for (const std::string& stray : po::collect_unrecognized(parsed.options, po::include_positional))
            throw po::error("unknown argument '" + stray + "'");
        po::variables_map given;
        po::store(parsed, given);
        // Store only fills the map. Notify is what writes the values into `o` and runs the checks
        // for negative counts, so it has to come before the clamping below.
        po::notify(given);
        o.help = given.count("help") != 0;
    } catch (const po::error& e) {
        o.error = e.what();
        return o;
    }
    // `accounts` is settled first because later caps are taken from it: a phase that signs in as
    // account i needs i to be below the number of sign-ups asked for.
    o.accounts = Clamp(o.accounts, 1, 5000);
    o.signins = Clamp(o.signins, 1, 20000);
    o.idle = Clamp(o.idle, 1, std::min(o.accounts, 5000));
    o.concurrency = Clamp(o.concurrency, 1, 64);
    o.seconds = Clamp(o.seconds, 1, 300);
    o.rateConnections = Clamp(o.rateConnections, 0, std::min(o.accounts, 256));
    o.rateSeconds = Clamp(o.rateSeconds, 1, 30);
    o.rounds = Clamp(o.rounds, 1, 20);
    o.slowRooms = Clamp(o.slowRooms, 0, std::min(o.accounts, 200));
    // Room owners use accounts 0 to slowRooms - 1 and the readers use those after them, so the two
    // together must fit in `accounts`. With 100 accounts and 10 rooms, a request for 500 readers
    // becomes 90. `slowRooms` must be clamped before this line.
    o.slowReaders = Clamp(o.slowReaders, 0, std::min(o.accounts - o.slowRooms, 1000));
    o.slowSeconds = Clamp(o.slowSeconds, 1, 120);
    return o;
}

// Describe needs an Options to bind to even when only the text is wanted; nothing is parsed into
// `scratch`, so it can go when the function returns.
std::string Usage() {
    Options scratch;
    std::ostringstream text;
    text << USAGE << Describe(scratch);
    return text.str();
}

// Gives the id of account i: a 9 and then i padded with zeros to ten digits, so 42 becomes
// 90000000042. That is 11 characters and a terminator, which fits the buffer for any non-negative
// int. Sign-up and login both use it, so the same i always means the same account.
std::string Code(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "9%010d", i);
    return text;
}

boost::json::object Login(int i) { return {{"cmd", "login"}, {"id", Code(i)}}; }

// Shared by the workers of one RunPhase call, which run on several threads, hence the atomics.
// Nothing resets `next`, so each run needs a new Phase. When the deadline cuts a run short, `done`
// and `failed` add up to less than the count, since operations not started appear in neither.
struct Phase {
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// Runs `count` operations, `concurrency` at a time, on the pool; returns the seconds taken.
template <class Operation>
double RunPhase(asio::io_context& io, int count, int concurrency, Clock::time_point deadline, Phase& phase,
                Operation operation) {
    const auto start = Clock::now();
    // Counts workers, not operations: each worker counts down once, when it finds no more work.
    std::latch finished(concurrency);
    for (int w = 0; w < concurrency; ++w) {
        // The workers hold references to this function's parameters and locals, including
        // `operation`. That works only because the function does not return before each of them
        // has counted down.
        asio::co_spawn(io, [&]() -> asio::awaitable<void> {
            // Taking an index and moving the counter on is one atomic step, so no two workers get
            // the same i. Each worker may take one index past the end: 10 operations and 4 workers
            // can leave `next` at 14. The deadline is looked at only between operations; one
            // already under way runs to its end.
            for (int i = phase.next++; i < count && Clock::now() < deadline; i = phase.next++) {
                try {
                    co_await operation(i);
                    ++phase.done;
                } catch (const std::exception&) {
                    // A failed operation is counted and the worker goes on to the next index, so
                    // one bad connection does not lower the concurrency for the rest of the phase.
                    ++phase.failed;
                }
            }
            finished.count_down();
        }, asio::detached);
    }
    // Blocks the calling thread, so call this from outside the pool; here that is the main thread.
    // With a count of 0 the workers find nothing to do and this returns almost at once.
    finished.wait();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using Clients = std::vector<std::unique_ptr<VelmorLoad::LoadClient>>;

// `count` connections, opened `concurrency` at a time; signed in as accounts 0.. when `signIn`.
Clients OpenClients(asio::io_context& io, asio::ssl::context& tls, const asio::ip::tcp::endpoint& endpoint, int count,
                    int concurrency, bool signIn, Clock::time_point deadline) {
    // Slots are made up front so that each coroutine can store its client at its own index,
    // whatever order the connections finish in.
    Clients clients(static_cast<std::size_t>(count));
    std::mutex mutex;
    Phase opened;
    RunPhase(io, count, concurrency, deadline, opened, [&](int i) -> asio::awaitable<void> {
        auto client = std::make_unique<VelmorLoad::LoadClient>(co_await asio::this_coro::executor, tls);
        co_await client->Open(endpoint);
        if (signIn) {
            auto login = co_await client->Ask(Login(i));
            // The exception leaves `client` to be destroyed with the coroutine and its slot null;
            // RunPhase counts the failure.
            if (login.at("cmd").as_string() != "login") throw std::runtime_error("login failed");
        }
        std::lock_guard lock(mutex);
        clients[static_cast<std::size_t>(i)] = std::move(client);
    });
    // Drops the slots of connections that failed or were never started before the deadline. The
    // result may therefore be shorter than `count`, and a client's position no longer tells its
    // account number once a gap has closed.
    std::erase(clients, nullptr);
    return clients;
}

// Answers per CPU-second of the server: every connection sends its texts in turn, each after
// the answer to the one before, for `seconds`.
struct Rate {
    double answers = 0;
    double seconds = 0;
    double cpu = 0;
    double user = 0;     // of cpu: the program's own work
    double system = 0;   // of cpu: the kernel's
    // For example, 60000 answers for 1.5 s of CPU give 40000 per CPU-second, however long the run
    // took on the clock. If no CPU time was measured the result is 0 instead of a division by
    // zero.
    double PerCpuSecond() const { return cpu > 0 ? answers / cpu : 0; }
    // Microseconds of CPU per answer.
    double UserMicros() const { return answers > 0 ? user / answers * 1e6 : 0; }
    // Continuing that example, 0.6 s user and 0.9 s system come to 10 and 15 microseconds per
    // answer; their sum of 25 is the inverse of 40000 per second.
    double SystemMicros() const { return answers > 0 ? system / answers * 1e6 : 0; }
};

// `texts` must not be empty, as it is indexed modulo its size. With no clients the latch starts at
// 0, the wait returns at once and the rates come out as 0. The target is the process whose CPU
// time is charged, so it has to be the server these clients are connected to.
Rate MeasureRate(asio::io_context& io, Clients& clients, const std::vector<std::string>& texts, int seconds,
                 const VelmorLoad::ServerProcess& target) {
    std::atomic<long> answers{0};
    std::latch finished(static_cast<std::ptrdiff_t>(clients.size()));
    // Read after the connections are open, so that the cost of their TLS handshakes stays out of
    // the figure.
    const VelmorLoad::ServerProcess::CpuTime cpuBefore = target.CpuSeconds();
    const auto start = Clock::now();
    const auto until = start + std::chrono::seconds(seconds);
    for (auto& client : clients) {
        asio::co_spawn(io, [&, c = client.get()]() -> asio::awaitable<void> {
            try {
                // `k` belongs to one connection, so each walks through the texts in order: with
                // two texts it sends the first, the second, then the first again. An exchange
                // begun just before `until` is still finished and counted.
                for (std::size_t k = 0; Clock::now() < until; ++k) {
                    co_await c->Exchange(texts[k % texts.size()]);
                    ++answers;
                }
            } catch (const std::exception&) {
            }
            // Reached after an error too. A connection that breaks stops sending, but the answers
            // it already had remain in the total.
            finished.count_down();
        }, asio::detached);
    }
    finished.wait();
    Rate rate;
    // The time really taken, not the `seconds` asked for, because the last exchanges can run past
    // the end.
    rate.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const VelmorLoad::ServerProcess::CpuTime cpuAfter = target.CpuSeconds();
    rate.user = cpuAfter.user - cpuBefore.user;
    rate.system = cpuAfter.system - cpuBefore.system;
    rate.cpu = rate.user + rate.system;
    rate.answers = static_cast<double>(answers.load());
    return rate;
}

// Takes a copy because it sorts, which leaves the caller's rounds in order. An even number of
// values gives the mean of the middle two: 1, 4, 2, 3 gives 2.5. No values give 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Best(const std::vector<double>& values) { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }

// One kind of run over the rounds: answers per CPU-second and CPU microseconds per answer.
struct Runs {
    // Add appends to all three, so index i is the same round in each. The medians are taken
    // separately, so the user and system medians may come from different rounds.
    std::vector<double> perCpu, user, system;
    void Add(const Rate& rate) {
        perCpu.push_back(rate.PerCpuSecond());
        user.push_back(rate.UserMicros());
        system.push_back(rate.SystemMicros());
    }
    bool Empty() const { return perCpu.empty(); }
    // The :: is needed here: without it the name would find this member, which takes no argument,
    // and not the free function.
    double Median() const { return ::Median(perCpu); }
    double Best() const { return ::Best(perCpu); }
    double UserMicros() const { return ::Median(user); }
    double SystemMicros() const { return ::Median(system); }
};

// The Node echo server, when node and its ws package are there.
std::unique_ptr<VelmorLoad::ServerProcess> StartNodeEcho(const Options& options, const VelmorLoad::ServerProcess& server) {
    // Null means there is no comparison, and RunRates then leaves out everything about Node.
    // Problems in starting it are printed and not thrown, so the rest of the benchmark goes on
    // without it.
    if (options.nodeEcho == "none") return nullptr;
    const std::filesystem::path dir = options.nodeEcho;
    if (!std::filesystem::exists(dir / "node_modules" / "ws")) {
        std::printf("node echo server: skipped (no %s; run npm install there)\n", (dir / "node_modules" / "ws").c_str());
        return nullptr;
    }
    try {
        // The echo server is given velmor-server's own certificate and key, because the clients'
        // TLS context accepts only what that certificate vouches for.
        return std::make_unique<VelmorLoad::ServerProcess>(std::vector<std::string>{
            "node", (dir / "server.js").string(), server.CaFile().string(), server.KeyFile().string()});
    } catch (const std::exception& e) {
        std::printf("node echo server: skipped (%s)\n", e.what());
        return nullptr;
    }
}

// Interleaved rounds of: signed-in "enterlobby"/"leavelobby", refused "enterlobby" before sign-in,
// and the Node echo server echoing the same texts; medians and best rounds side by side.
void RunRates(asio::io_context& io, asio::ssl::context& tls, const Options& options, const VelmorLoad::ServerProcess& server,
              Clock::time_point deadline, Clients& finishedClients) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.Port());
    const int n = options.rateConnections;
    // These connections stay open through all the rounds, unlike the anonymous ones.
    Clients signedIn = OpenClients(io, tls, endpoint, n, options.concurrency, true, deadline);
    Clients anonymous;
    const auto node = StartNodeEcho(options, server);
    Clients echoed;
    if (node)
        echoed = OpenClients(io, tls, asio::ip::tcp::endpoint(endpoint.address(), node->Port()), n, options.concurrency,
                             false, deadline);
    // The two commands alternate on each connection, so every "enterlobby" after the first follows
    // a "leavelobby".
    const std::vector<std::string> lobby = {R"({"cmd":"enterlobby"})", R"({"cmd":"leavelobby"})"};
    const std::vector<std::string> refused = {R"({"cmd":"enterlobby"})"};
    Runs signedRuns, refusedRuns, nodeRuns;
    std::printf("answers per server CPU-second, %d connections, %d rounds of %d s:\n", n, options.rounds,
                options.rateSeconds);
    // Runs are interleaved so that a slow spell of the machine falls on all kinds alike and not on
    // one of them. The deadline is checked only here, so a round that has begun runs in full.
    for (int round = 0; round < options.rounds && Clock::now() < deadline; ++round) {
        const Rate a = MeasureRate(io, signedIn, lobby, options.rateSeconds, server);
        // Fresh every round: the server closes a connection that has not signed in after a while.
        for (auto& client : anonymous) finishedClients.push_back(std::move(client));
        // The assignment discards the null pointers left by the moves above. Opening happens
        // outside MeasureRate, so connecting adds nothing to the CPU time charged to the refused
        // answers.
        anonymous = OpenClients(io, tls, endpoint, n, options.concurrency, false, deadline);
        const Rate b = MeasureRate(io, anonymous, refused, options.rateSeconds, server);
        signedRuns.Add(a);
        refusedRuns.Add(b);
        // CPU is CPU seconds per second of clock time: 1.00 means the server kept one core busy
        // throughout.
        std::printf("  round %d: signed-in %.0f (%.0f answers/s, %.2f CPU), refused %.0f (%.0f answers/s, %.2f CPU)",
                    round + 1, a.PerCpuSecond(), a.answers / a.seconds, a.cpu / a.seconds, b.PerCpuSecond(),
                    b.answers / b.seconds, b.cpu / b.seconds);
        if (node) {
            // Same text as the refused run, but the CPU time is read from the Node process.
            const Rate c = MeasureRate(io, echoed, refused, options.rateSeconds, *node);
            nodeRuns.Add(c);
            std::printf(", node echo %.0f (%.0f answers/s, %.2f CPU)", c.PerCpuSecond(), c.answers / c.seconds,
                        c.cpu / c.seconds);
        }
        std::printf("\n");
    }
    std::printf("  median: signed-in %.0f, refused %.0f", signedRuns.Median(), refusedRuns.Median());
    // Without a Node round its median would be 0 and the ratios would divide by it. A Node round
    // is only added after the other two of its round, so the server's figures are there as well.
    if (!nodeRuns.Empty())
        std::printf(", node echo %.0f; server / node: signed-in %.2fx, refused %.2fx (best rounds %.2fx, %.2fx)",
                    nodeRuns.Median(), signedRuns.Median() / nodeRuns.Median(), refusedRuns.Median() / nodeRuns.Median(),
                    signedRuns.Best() / nodeRuns.Best(), refusedRuns.Best() / nodeRuns.Best());
    std::printf("\n  CPU per answer (medians), user + kernel: signed-in %.2f + %.2f us, refused %.2f + %.2f us",
                signedRuns.UserMicros(), signedRuns.SystemMicros(), refusedRuns.UserMicros(), refusedRuns.SystemMicros());
    if (!nodeRuns.Empty()) {
        // The kernel's part is loopback TCP (one receive, one send and its delivery per answer),
        // which no server code avoids: Node's whole cost over it bounds the ratio any server reaches.
        const double nodeMicros = nodeRuns.UserMicros() + nodeRuns.SystemMicros();
        // Worked through: if Node needs 12 + 13 = 25 us per answer and the server's kernel part is
        // 10 us, a server with no user-space work would reach 2.50x.
        std::printf(", node echo %.2f + %.2f us; with no user-space work at all the server would reach %.2fx "
                    "(signed-in), %.2fx (refused)",
                    nodeRuns.UserMicros(), nodeRuns.SystemMicros(), nodeMicros / signedRuns.SystemMicros(),
                    nodeMicros / refusedRuns.SystemMicros());
    }
    std::printf("\n");
    // Closes the sets one after another, each with its own latch. A set that is empty, such as
    // `echoed` without Node, passes straight through.
    for (Clients* clients : {&signedIn, &anonymous, &echoed}) {
        std::latch closed(static_cast<std::ptrdiff_t>(clients->size()));
        for (auto& client : *clients)
            asio::co_spawn(io, [&, c = client.get()]() -> asio::awaitable<void> {
                try {
                    // A connection that is already broken may throw here; swallowing it makes sure
                    // the latch is still counted down, or the wait below would never end.
                    co_await c->Close();
                } catch (const std::exception&) {
                }
                closed.count_down();
            }, asio::detached);
        closed.wait();
        // Only once every Close has ended, since the coroutines use the clients through plain
        // pointers.
        clients->clear();
    }
}

// Slow readers: `slowRooms` owners open rooms (so each lobby answer carries a list), then
// `slowReaders` signed-in connections with small receive buffers each send lobby requests for
// `slowSeconds` and read nothing. The server's resident memory is sampled meanwhile; its peak and how many of the
// readers it closed are printed.
void RunSlowReaders(asio::io_context& io, asio::ssl::context& tls, const Options& options,
                    const VelmorLoad::ServerProcess& server, Clock::time_point deadline, Clients& finished) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.Port());
    Clients owners = OpenClients(io, tls, endpoint, options.slowRooms, options.concurrency, true, deadline);
    // One owner at a time: the promise is waited for before the next owner starts, so the rooms
    // are asked for in sequence. It is set even after an error, which keeps this loop from
    // hanging.
    for (auto& owner : owners) {
        std::promise<void> done;
        asio::co_spawn(io, [&, c = owner.get()]() -> asio::awaitable<void> {
            try {
                co_await c->Exchange(R"({"cmd":"enterlobby"})");
                co_await c->Exchange(R"({"cmd":"makeroom","title":"a room for the slow readers","buyin":"1000","maximumUser":"4","map":"Basic"})");
            } catch (const std::exception&) {
            }
            done.set_value();
        }, asio::detached);
        done.get_future().wait();
    }
    // Taken with the rooms' requests done but before any reader connects, so the rise to the peak
    // includes the readers' own connections as well as their unread answers.
    const long before = server.ResidentKiB();
    Clients readers(static_cast<std::size_t>(options.slowReaders));
    std::mutex mutex;
    Phase opened;
    RunPhase(io, options.slowReaders, options.concurrency, deadline, opened, [&](int i) -> asio::awaitable<void> {
        auto client = std::make_unique<VelmorLoad::LoadClient>(co_await asio::this_coro::executor, tls);
        // A small receive buffer fills quickly, so unread answers back up towards the server
        // sooner.
        co_await client->Open(endpoint, 4096);
        // The offset keeps readers off the owners' accounts: with 10 rooms, reader 0 signs in as
        // account 10.
        co_await client->Ask(Login(options.slowRooms + i));
        std::lock_guard lock(mutex);
        readers[static_cast<std::size_t>(i)] = std::move(client);
    });
    std::erase(readers, nullptr);
    std::atomic<int> cut{0};
    std::latch sent(static_cast<std::ptrdiff_t>(readers.size()));
    const auto until = Clock::now() + std::chrono::seconds(options.slowSeconds);
    for (auto& reader : readers)
        asio::co_spawn(io, [&, c = reader.get()]() -> asio::awaitable<void> {
            try {
                while (Clock::now() < until) {
                    co_await c->Send(R"({"cmd":"enterlobby"})");
                    co_await c->Send(R"({"cmd":"leavelobby"})");
                }
            } catch (const std::exception&) {
                ++cut;
            }
            sent.count_down();
        }, asio::detached);
    long peak = before;
    // Sampling goes on 200 ms past the end of sending to catch a late rise. At one sample every 50
    // ms, a run of 5 s takes about 104 samples, and a shorter spike between two of them can be
    // missed.
    while (Clock::now() < until + std::chrono::milliseconds(200)) {
        peak = std::max(peak, server.ResidentKiB());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Writers still blocked on a full socket end with the connections.
    std::promise<void> aborted;
    asio::post(io, [&] {
        for (auto& reader : readers) reader->Abort();
        aborted.set_value();
    });
    aborted.get_future().wait();
    // Must come after the aborts: a reader stuck in Send does not get back to its time check, so
    // waiting first could block for good.
    sent.wait();
    std::printf("slow readers: %zu asking for a lobby of %d rooms for %d s, reading nothing: server memory %ld KiB -> "
                "peak %ld KiB; %d of them were cut off by the server\n",
                readers.size(), options.slowRooms, options.slowSeconds, before, peak, cut.load());
    // Destroyed once the client threads have stopped.
    for (Clients* clients : {&readers, &owners})
        for (auto& client : *clients) finished.push_back(std::move(client));
}

// Many connections need more descriptors than the usual soft limit of 1024.
void RaiseDescriptorLimit() {
    // Raises the soft limit as far as the hard one, which needs no privilege. If it fails the run
    // goes on with the old limit.
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

// Exit codes: 2 for a refused command line, 1 when the run itself fails, 0 otherwise, even if
// single operations failed and were only counted.
int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (!options.error.empty()) {
        std::cerr << "velmor-load: " << options.error << "\n" << Usage();
        return 2;
    }
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    // Before the server is started, because a child process inherits its parent's descriptor
    // limit.
    RaiseDescriptorLimit();
    try {
        // All clients connect from the one loopback address and in quick succession, hence the
        // large values. The constructor returns once the server is listening.
        VelmorLoad::ServerProcess server(options.serverBinary, {"--signin-rate", "100000", "--connections-per-address", "100000"});
        asio::ssl::context tls(asio::ssl::context::tls_client);
        // The server's self-signed certificate is the only one loaded for checking, and the server
        // makes it on its first start, so this cannot move above the line that starts it.
        tls.load_verify_file(server.CaFile().string());
        tls.set_verify_mode(asio::ssl::verify_peer);
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.Port());
        // One point in time shared by all phases, not a limit for each: a long sign-up phase
        // leaves less for the later ones, and a phase reached after it starts no operations.
        // Starting the server is not included.
        const auto deadline = Clock::now() + std::chrono::seconds(options.seconds);

        asio::io_context io;
        // Between phases the context has nothing to do, and run() would return and end the pool
        // threads; coroutines spawned later would then never run. The guard keeps the threads
        // waiting.
        auto work = asio::make_work_guard(io);
        std::vector<std::thread> pool;
        for (int i = 0; i < 4; ++i) pool.emplace_back([&] { io.run(); });

        std::cout << "velmor-load: server on 127.0.0.1:" << server.Port() << ", " << options.concurrency
                  << " at a time, at most " << options.seconds << " s\n";

        Phase signups;
        const double signupSeconds = RunPhase(io, options.accounts, options.concurrency, deadline, signups,
                                              [&](int i) -> asio::awaitable<void> {
            // The client lives for one operation, so every sign-up pays for its own connection and
            // TLS handshake, which are part of the rate printed.
            VelmorLoad::LoadClient client(co_await asio::this_coro::executor, tls);
            co_await client.Open(endpoint);
            boost::json::object signup{{"cmd", "signup"}, {"id", Code(i)}, {"charid", "Dodo001"}};
            signup["nickname"] = "load" + std::to_string(i);
            auto answer = co_await client.Ask(signup);
            // at() throws when the key is missing, so an answer of an unexpected shape also counts
            // as a failed sign-up.
            if (answer.at("result") != 1) throw std::runtime_error("signup failed");
            auto login = co_await client.Ask(Login(i));
            if (login.at("cmd").as_string() != "login") throw std::runtime_error("login failed");
            co_await client.Close();
        });
        std::printf("sign-ups (connect, TLS, signup, login): %d in %.2f s = %.0f per second (%d failed)\n",
                    signups.done.load(), signupSeconds, signups.done / signupSeconds, signups.failed.load());

        // At least 1, because the sign-ins take their index modulo this number.
        const int accounts = std::max(1, signups.done.load());
        Phase signins;
        const double signinSeconds = RunPhase(io, options.signins, options.concurrency, deadline, signins,
                                              [&](int i) -> asio::awaitable<void> {
            VelmorLoad::LoadClient client(co_await asio::this_coro::executor, tls);
            co_await client.Open(endpoint);
            // Wraps round the accounts when there are more sign-ins than sign-ups: with 400
            // accounts, sign-in 999 uses account 199.
            auto login = co_await client.Ask(Login(i % accounts));
            if (login.at("cmd").as_string() != "login" || login.at("result") != 1) throw std::runtime_error("login failed");
            co_await client.Close();
        });
        std::printf("sign-ins (connect, TLS, login): %d in %.2f s = %.0f per second (%d failed)\n", signins.done.load(),
                    signinSeconds, signins.done / signinSeconds, signins.failed.load());

        // Collects clients that are to be destroyed only after the pool has stopped; it is emptied
        // at the end, after the joins.
        Clients finished;
        if (options.rateConnections > 0) RunRates(io, tls, options, server, deadline, finished);
        if (options.slowReaders > 0) RunSlowReaders(io, tls, options, server, deadline, finished);

        // Gives the server a moment to deal with the connections just closed before its memory is
        // read as the starting point.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long before = server.ResidentKiB();
        // No more connections than successful sign-ups.
        std::vector<std::unique_ptr<VelmorLoad::LoadClient>> idle(static_cast<std::size_t>(std::min(options.idle, accounts)));
        std::mutex idleMutex;
        Phase opened;
        RunPhase(io, static_cast<int>(idle.size()), options.concurrency, deadline, opened, [&](int i) -> asio::awaitable<void> {
            auto client = std::make_unique<VelmorLoad::LoadClient>(co_await asio::this_coro::executor, tls);
            co_await client->Open(endpoint);
            auto login = co_await client->Ask(Login(i));
            if (login.at("cmd").as_string() != "login") throw std::runtime_error("login failed");
            std::lock_guard lock(idleMutex);
            idle[static_cast<std::size_t>(i)] = std::move(client);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long after = server.ResidentKiB();
        const int held = opened.done.load();
        // The growth is divided by the connections really held, not by those asked for: from 20000
        // to 60000 KiB with 400 held is 100.0 KiB each. With none held it prints 0.0.
        std::printf("idle signed-in connections: %d held; server memory %ld KiB -> %ld KiB = %.1f KiB per connection\n",
                    held, before, after, held > 0 ? static_cast<double>(after - before) / held : 0.0);

        // Drop the idle connections on their own threads' executor, then stop.
        asio::post(io, [&] { idle.clear(); });
        work.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Makes run() return even if some coroutine is still pending, so the joins below cannot
        // hang on it.
        io.stop();
        for (auto& t : pool) t.join();
        // Covers the case where stop() came before the posted clear had run. After the joins no
        // pool thread can touch a client, and the io_context they depend on still exists.
        idle.clear();
        finished.clear();
    } catch (const std::exception& e) {
        // Gets failures of the set-up, such as a server that does not start; errors inside a
        // phase's operations are counted there and do not reach this point.
        std::cerr << "velmor-load: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
