// What the received side of the protocol costs per message, beside the bare JSON parse of the
// same texts.
#include <benchmark/benchmark.h>

#include <boost/json/parse.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "net/EventFactory.h"
#include "net/EventManager.h"
#include "net/records/AckAuction.h"
#include "net/records/BctAction.h"
#include "net/records/BctAuctionTime.h"
#include "net/records/BctTurn.h"
#include "net/records/BctTurnDice.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/EnterLobby.h"
#include "net/records/EnterRoom.h"
#include "net/records/Login.h"

namespace {

// Messages in the proportions of a game's stream: actions dominate, then turns and dice; room
// and account messages are rare.
std::vector<std::string> Mix() {
    // Many numbers travel as quoted strings, here the salary and below the marble amounts, while
    // others are plain JSON numbers. Turning such strings into integers is work the bare parse
    // does not do.
    const std::string move = R"({"cmd":"bct_action","owner":"u1","action":0,"target":2,"arg":{"moveList":["Tile02","Tile03","Tile04","Tile05","Tile06","Tile07","Tile08"],"salary":"1"}})";
    const std::string pay = R"({"cmd":"bct_action","owner":"u1","action":3,"target":2,"arg":{"from":"u1","from_marble":"2400000","to":"u2","marble":"600000","to_marble":"3600000","card":-1}})";
    const std::string offer = R"({"cmd":"bct_action","owner":"u1","action":1,"target":0,"arg":{"tileID":"Tile05","building_level":2,"buildinglist":[1,0,0,0,0,0,0]}})";
    // The longest of the action messages: four players, each with a list of lands that may be
    // empty.
    const std::string info = R"({"cmd":"bct_action","owner":"u1","action":26,"target":2,"arg":{"info":[{"id":"u1","marble":"2400000","LandList":["Tile03","Tile05"],"Total":"4100000"},{"id":"u2","marble":"3600000","LandList":["Tile09"],"Total":"4400000"},{"id":"u3","marble":"3000000","LandList":[],"Total":"3000000"},{"id":"u4","marble":"2000000","LandList":["Tile12","Tile13","Tile14"],"Total":"5200000"}]}})";
    const std::string turn = R"({"cmd":"bct_turn","turn_owner":"u2","DoubleTurn":"false"})";
    const std::string dice = R"({"cmd":"bct_turn_dice","dice":[3,4]})";
    const std::string buy = R"({"cmd":"bct_buy_land","owner":"u1","landid":"Tile05","buildinglevel":[1,1,1,0,0,0,0],"assets":{"marble":"1800000","land":["Tile03","Tile05"]},"vaction_list":["Tile09"],"monopoly":"true","monopoly_list":[{"landID":"Tile03","ratio":"2.0"},{"landID":"Tile05","ratio":"2.0"}]})";
    const std::string bid = R"({"cmd":"ack_auction","count":"2","owner":"u3","action":4})";
    const std::string clock = R"({"cmd":"bct_auction_time","time":"7"})";
    const std::string room = R"({"cmd":"enterroom","result":1,"roominfo":{"stage":"0","id":"r1","maximum":4,"current":4,"owner":"u1","buyin":"3000000","level":1,"title":"Room","players":[{"Index":0,"id":"u1","nickname":"Kim","charInfo":{"charid":"char001","level":3},"marble":"3000000","state":"set","currentPos":"Tile01","items":[]},{"Index":1,"id":"u2","nickname":"Lee","charInfo":{"charid":"char002","level":1},"marble":"3000000","state":"set","currentPos":"Tile01","items":[]},{"Index":2,"id":"u3","nickname":"Park","charInfo":{"charid":"char003","level":2},"marble":"3000000","state":"init","currentPos":"Tile01","items":[]},{"Index":3,"id":"u4","nickname":"Choi","charInfo":{"charid":"char001","level":5},"marble":"3000000","state":"set","currentPos":"Tile01","items":[6]}]}})";
    std::string lobby = R"({"cmd":"enterlobby","result":1,"rooms":[)";
    // Ten rooms, r0 to r9, with a comma before each one but the first, since JSON allows none
    // after the last.
    for (int i = 0; i < 10; ++i) {
        if (i) lobby += ',';
        lobby += R"({"roomState":"0","id":"r)" + std::to_string(i) + R"(","title":"Room","owner":"u9","buyin":"3000000","level":1,"maximum":4,"current":2})";
    }
    lobby += "]}";
    // The user field is a JSON document escaped inside a string. The bare parse leaves it as one
    // string, and reading its contents takes a second parse.
    const std::string login = R"({"cmd":"login","result":1,"user":"{\"userKey\":\"k1\",\"gem\":10,\"marble\":\"5000000\",\"coin\":300,\"id\":\"u1\",\"nickname\":\"Kim\",\"main_character\":\"char001\",\"inventory\":{\"item\":[],\"dice\":[],\"character\":[{\"uuid\":\"x\",\"category\":0,\"id\":\"char001\",\"count\":1,\"level\":1,\"exp\":0}]}}"})";

    std::vector<std::string> mix;
    // Appends copies of one text, so equal messages stand next to each other. The counts below add
    // up to 38 messages, 20 of them bct_action.
    auto add = [&mix](const std::string& text, int times) { mix.insert(mix.end(), static_cast<std::size_t>(times), text); };
    add(move, 8);
    add(pay, 5);
    add(offer, 4);
    add(info, 3);
    add(turn, 4);
    add(dice, 4);
    add(buy, 3);
    add(bid, 2);
    add(clock, 2);
    add(room, 1);
    add(lobby, 1);
    add(login, 1);
    return mix;
}

// Listeners standing in for the game manager, the room manager and the panels: each reads
// what its handler would read first.
struct Listeners {
    // Every handler adds what it read to this sum, and the benchmarks pass it to DoNotOptimize
    // after the loop, so the reads cannot be optimised away.
    std::int64_t sink = 0;
    void OnAction(const Velmor::BctAction& e) { sink += Velmor::ToInt(e.ActType()) + (e.Data().is_object() ? 1 : 0); }
    void OnTurn(const Velmor::BctTurn& e) { sink += static_cast<std::int64_t>(e.OwnerUID.size()); }
    // Reads two dice without looking at the size; the dice message in the mix holds exactly two, 3
    // and 4, and adds 7.
    void OnDice(const Velmor::BctTurnDice& e) { sink += e.Dice()[0] + e.Dice()[1]; }
    void OnBuyLand(const Velmor::BtcBuyLand& e) { sink += e.Marble(); }
    // The second handler for the same record, so one bct_buy_land message costs two deliveries.
    // The list is tested for null before its size is read, as are the lists in OnRoom and OnLobby.
    void OnBuyLandBoard(const Velmor::BtcBuyLand& e) { sink += e.BuildList() ? static_cast<std::int64_t>(e.BuildList()->size()) : 0; }
    void OnBid(const Velmor::AckAuction& e) { sink += e.count; }
    void OnClock(const Velmor::BctAuctionTime& e) { sink += e.t; }
    void OnRoom(const Velmor::EnterRoom& e) { sink += e.HudDatas() ? static_cast<std::int64_t>(e.HudDatas()->size()) : 0; }
    void OnLobby(const Velmor::EnterLobby& e) { sink += e.GetRoomList() ? static_cast<std::int64_t>(e.GetRoomList()->size()) : 0; }
    void OnLogin(const Velmor::Login& e) { sink += static_cast<std::int64_t>(e.UserData().size()); }

    // The record type in each handler's parameter ties it to its messages. The bus is given
    // `this`, so the object has to stay alive and in place for as long as messages are raised.
    void Register(Velmor::EventManager& bus) {
        bus.AddListener(this, &Listeners::OnAction);
        bus.AddListener(this, &Listeners::OnTurn);
        bus.AddListener(this, &Listeners::OnDice);
        bus.AddListener(this, &Listeners::OnBuyLand);
        bus.AddListener(this, &Listeners::OnBuyLandBoard);
        bus.AddListener(this, &Listeners::OnBid);
        bus.AddListener(this, &Listeners::OnClock);
        bus.AddListener(this, &Listeners::OnRoom);
        bus.AddListener(this, &Listeners::OnLobby);
        bus.AddListener(this, &Listeners::OnLogin);
    }
};

// Called after the timed loop, when the iteration count is final. One iteration is a pass over the
// whole mix, so 100 iterations count as 3800 messages, and the bytes are those of the JSON texts.
void Finish(benchmark::State& state, const std::vector<std::string>& mix) {
    std::size_t bytes = 0;
    for (const std::string& text : mix) bytes += text.size();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * mix.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_JsonParseOnly(benchmark::State& state) {
    const std::vector<std::string> mix = Mix();
    for (auto _ : state) {
        for (const std::string& text : mix) {
            // The value is destroyed at the end of each pass, so the time covers freeing the
            // parsed tree as well as building it.
            boost::json::value v = boost::json::parse(text);
            benchmark::DoNotOptimize(v);
        }
    }
    Finish(state, mix);
}

void BM_BuildAndDispatch(benchmark::State& state) {
    const std::vector<std::string> mix = Mix();
    Velmor::EventManager bus;
    Listeners listeners;
    listeners.Register(bus);
    for (auto _ : state) {
        for (const std::string& text : mix) {
            // Takes the two steps by hand: the factory makes a record from the text, then the bus
            // delivers it. The record is dereferenced unchecked, so every text in the mix has to
            // yield one.
            const auto record = Velmor::EventFactory::GetEvent(text);
            bus.Raise(*record);
        }
    }
    benchmark::DoNotOptimize(listeners.sink);
    Finish(state, mix);
}

// Gives the same texts and listeners to the bus's own Parse, which takes the raw text in one call.
// Set beside BM_BuildAndDispatch, it shows what this entry point costs compared with the two
// separate steps.
void BM_EventManagerParse(benchmark::State& state) {
    const std::vector<std::string> mix = Mix();
    Velmor::EventManager bus;
    Listeners listeners;
    listeners.Register(bus);
    for (auto _ : state)
        for (const std::string& text : mix) bus.Parse(text);
    benchmark::DoNotOptimize(listeners.sink);
    Finish(state, mix);
}

// The console table, then each benchmark's CPU time over the bare parse's: the cost of the
// protocol layer as a multiple of the JSON parse it cannot do without. The repetitions run
// interleaved (see main), so a busy moment of the machine falls on all of them alike; the ratio
// is given for the fastest repetition of each and for their medians.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        // Keeps the single repetitions and passes over the aggregates, which would otherwise enter
        // the median as extra samples. Failed runs are left out too. Under interleaving the
        // repetitions may arrive in several calls, so they are gathered by function name until
        // Finalize.
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_Cpu[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = m_Cpu.find(FLOOR);
        // Without a measured bare parse, for example when a filter on the command line leaves it
        // out, there is nothing to divide by and the table stands alone.
        if (floor == m_Cpu.end() || floor->second.empty()) return;
        const double floorBest = Best(floor->second), floorMedian = Median(floor->second);
        if (floorBest <= 0.0 || floorMedian <= 0.0) return;
        // An entry exists only once a time has been pushed into it, so Best and Median never see
        // an empty list here. If the bare parse takes 100 and another benchmark 250, the line
        // shows 2.50; the time unit cancels out.
        for (const auto& [name, cpu] : m_Cpu) {
            if (name == FLOOR) continue;
            // snprintf cuts a line that is too long for the buffer instead of writing past its
            // end.
            char line[200];
            std::snprintf(line, sizeof line, "ratio %s / %s: fastest %.2f, median %.2f (%zu repetitions)\n", name.c_str(),
                          FLOOR, Best(cpu) / floorBest, Median(cpu) / floorMedian, cpu.size());
            GetOutputStream() << line;
        }
    }

private:
    static double Best(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }
    // Takes a copy because it sorts. Ten values give the mean of the fifth and sixth, three give
    // the second. As with Best, the list must not be empty.
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    // Has to equal the name of the bare parse function, since the map is searched by it; after a
    // rename of only one of them no ratios would be printed.
    static constexpr const char* FLOOR = "BM_JsonParseOnly";
    std::map<std::string, std::vector<double>> m_Cpu;
};

}  // namespace

BENCHMARK(BM_JsonParseOnly);
BENCHMARK(BM_BuildAndDispatch);
BENCHMARK(BM_EventManagerParse);

int main(int argc, char** argv) {
    // The receive lines still run through the log; only writing them to the console is left out.
    Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
    // Ten repetitions of each, interleaved, unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    // args stores pointers into these two strings, so they are named locals that live until the
    // end of main.
    std::string repetitions = "--benchmark_repetitions=10";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Compares only the start of each argument, so --benchmark_repetitions=3 counts as given and
    // keeps its value. The search begins after the program name.
    const auto given = [&](std::string_view flag) {
        return std::any_of(args.begin() + 1, args.end(), [&](const char* a) { return std::string_view(a).starts_with(flag); });
    };
    if (!given("--benchmark_repetitions")) args.push_back(repetitions.data());
    if (!given("--benchmark_enable_random_interleaving")) args.push_back(interleave.data());
    // Counted before the closing null is added, because argc does not include it. argv is taken
    // after the last push_back, which may move the array.
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv and lowered argc, so anything left
    // besides the program name is a mistake and ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
