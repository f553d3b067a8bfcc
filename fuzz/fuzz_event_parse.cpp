// Arbitrary texts through the server-event bus: JSON parsing, the command table, every record's
// reading and the dispatch to listeners. Each text that is a JSON object is also read as every
// known command, so every record meets every shape of message; an action's payload is read as the
// struct of its kind, and as that of every other kind, and written back.
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PacketNames.h"
#include "engine/log/Log.h"
#include "net/EventFactory.h"
#include "net/EventManager.h"
#include "net/records/BctAction.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/EnterRoom.h"
#include "net/records/JoinRoom.h"
#include "net/records/MakeRoom.h"
#include "protocol/ActionPayload.h"

namespace {

// Listeners that keep a copy of what they receive, as a panel or manager would.
struct Keeper {
    std::size_t seen = 0;
    void OnAction(const Velmor::BctAction& e) {
        seen += Velmor::BctAction(e).Data().is_null() ? 0 : 1;
        const auto readAndWrite = [this](const auto& payload) { seen += Velmor::Protocol::Write(payload).size(); };
        Velmor::Protocol::VisitPayload(e.ActType(), e.Data(), readAndWrite);
        for (int kind = 0; kind < Velmor::ToInt(Velmor::Action::MAX); ++kind)
            Velmor::Protocol::VisitPayload(static_cast<Velmor::Action>(kind), e.Data(), readAndWrite);
    }
    void OnBuyLand(const Velmor::BtcBuyLand& e) { seen += e.monopolyList ? e.monopolyList->size() : 0; }
    void OnMakeRoom(const Velmor::MakeRoom& e) { seen += e.HudDatas() ? e.HudDatas()->size() : 0; }
    void OnJoinRoom(const Velmor::JoinRoom& e) { seen += e.HudDatas() ? e.HudDatas()->size() : 0; }
    void OnEnterRoom(const Velmor::EnterRoom& e) { seen += e.HudDatas() ? e.HudDatas()->size() : 0; }
};

Velmor::EventManager& Bus() {
    static Keeper keeper;
    static Velmor::EventManager bus;
    static const bool registered = [] {
        // The log lines are part of what runs, but writing them all to the console would only slow
        // the fuzzer down: nothing is written below a level above Error.
        Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        bus.AddListener(&keeper, &Keeper::OnAction);
        bus.AddListener(&keeper, &Keeper::OnBuyLand);
        bus.AddListener(&keeper, &Keeper::OnMakeRoom);
        bus.AddListener(&keeper, &Keeper::OnJoinRoom);
        bus.AddListener(&keeper, &Keeper::OnEnterRoom);
        return true;
    }();
    (void)registered;
    return bus;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Bus().Parse(text);

    boost::system::error_code ec;
    boost::json::value packet = boost::json::parse(text, ec);
    if (ec || !packet.is_object()) return 0;
    for (std::string_view cmd : Velmor::PacketNames::ALL) {
        boost::json::value copy = packet;
        copy.get_object()["cmd"] = cmd;
        Velmor::EventFactory::Build(std::move(copy));
    }
    return 0;
}
