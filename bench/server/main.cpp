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

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    int accounts = 400;
    int signins = 1000;
    int idle = 400;
    int concurrency = 16;
    int seconds = 30;
};

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (name == "--accounts") o.accounts = value;
        else if (name == "--signins") o.signins = value;
        else if (name == "--idle") o.idle = value;
        else if (name == "--concurrency") o.concurrency = value;
        else if (name == "--seconds") o.seconds = value;
        else std::cerr << "velmor-load: unknown option " << name << "\n";
    }
    o.accounts = Clamp(o.accounts, 1, 5000);
    o.signins = Clamp(o.signins, 1, 20000);
    o.idle = Clamp(o.idle, 1, std::min(o.accounts, 5000));
    o.concurrency = Clamp(o.concurrency, 1, 64);
    o.seconds = Clamp(o.seconds, 1, 120);
    return o;
}

std::string Code(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "9%010d", i);
    return text;
}

boost::json::object Login(int i) { return {{"cmd", "login"}, {"id", Code(i)}}; }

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
    std::latch finished(concurrency);
    for (int w = 0; w < concurrency; ++w) {
        asio::co_spawn(io, [&]() -> asio::awaitable<void> {
            for (int i = phase.next++; i < count && Clock::now() < deadline; i = phase.next++) {
                try {
                    co_await operation(i);
                    ++phase.done;
                } catch (const std::exception&) {
                    ++phase.failed;
                }
            }
            finished.count_down();
        }, asio::detached);
    }
    finished.wait();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    try {
        VelmorLoad::ServerProcess server(VELMOR_SERVER_BINARY);
        asio::ssl::context tls(asio::ssl::context::tls_client);
        tls.load_verify_file(server.CaFile().string());
        tls.set_verify_mode(asio::ssl::verify_peer);
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), server.Port());
        const auto deadline = Clock::now() + std::chrono::seconds(options.seconds);

        asio::io_context io;
        auto work = asio::make_work_guard(io);
        std::vector<std::thread> pool;
        for (int i = 0; i < 4; ++i) pool.emplace_back([&] { io.run(); });

        std::cout << "velmor-load: server on 127.0.0.1:" << server.Port() << ", " << options.concurrency
                  << " at a time, at most " << options.seconds << " s\n";

        Phase signups;
        const double signupSeconds = RunPhase(io, options.accounts, options.concurrency, deadline, signups,
                                              [&](int i) -> asio::awaitable<void> {
            VelmorLoad::LoadClient client(co_await asio::this_coro::executor, tls);
            co_await client.Open(endpoint);
            boost::json::object signup{{"cmd", "signup"}, {"id", Code(i)}, {"charid", "Dodo001"}};
            signup["nickname"] = "load" + std::to_string(i);
            auto answer = co_await client.Ask(signup);
            if (answer.at("result") != 1) throw std::runtime_error("signup failed");
            auto login = co_await client.Ask(Login(i));
            if (login.at("cmd").as_string() != "login") throw std::runtime_error("login failed");
            co_await client.Close();
        });
        std::printf("sign-ups (connect, TLS, signup, login): %d in %.2f s = %.0f per second (%d failed)\n",
                    signups.done.load(), signupSeconds, signups.done / signupSeconds, signups.failed.load());

        const int accounts = std::max(1, signups.done.load());
        Phase signins;
        const double signinSeconds = RunPhase(io, options.signins, options.concurrency, deadline, signins,
                                              [&](int i) -> asio::awaitable<void> {
            VelmorLoad::LoadClient client(co_await asio::this_coro::executor, tls);
            co_await client.Open(endpoint);
            auto login = co_await client.Ask(Login(i % accounts));
            if (login.at("cmd").as_string() != "login" || login.at("result") != 1) throw std::runtime_error("login failed");
            co_await client.Close();
        });
        std::printf("sign-ins (connect, TLS, login): %d in %.2f s = %.0f per second (%d failed)\n", signins.done.load(),
                    signinSeconds, signins.done / signinSeconds, signins.failed.load());

        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const long before = server.ResidentKiB();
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
        std::printf("idle signed-in connections: %d held; server memory %ld KiB -> %ld KiB = %.1f KiB per connection\n",
                    held, before, after, held > 0 ? static_cast<double>(after - before) / held : 0.0);

        // Drop the idle connections on their own threads' executor, then stop.
        asio::post(io, [&] { idle.clear(); });
        work.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        io.stop();
        for (auto& t : pool) t.join();
        idle.clear();
    } catch (const std::exception& e) {
        std::cerr << "velmor-load: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
