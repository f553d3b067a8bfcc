#include "net/EventManager.h"

#include <boost/json/parse.hpp>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "net/EventFactory.h"
#include "net/PacketLog.h"

namespace Velmor {

bool EventManager::HasToken(const std::weak_ptr<const void>& token) noexcept {
    const std::weak_ptr<const void> none;
    return token.owner_before(none) || none.owner_before(token);
}

void EventManager::Add(std::type_index type, const Key& key, std::function<void(const GameEvent&)> call,
                       Liveness liveness) {
    if (liveness.Gone()) return;
    Chain& chain = delegates[type];
    for (auto& entry : chain) {
        if (entry->Dead()) {
            // A gone owner's address may be reused by a new one: the old entry no longer counts.
            entry->removed = true;
            m_NeedsCompact = true;
            continue;
        }
        if (entry->key == key) return;
    }
    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->call = std::move(call);
    entry->liveness = std::move(liveness);
    chain.push_back(std::move(entry));
    Compact();
}

void EventManager::Remove(std::type_index type, const Key& key) {
    const auto it = delegates.find(type);
    if (it == delegates.end()) return;
    for (auto& entry : it->second) {
        if (!entry->removed && entry->key == key) {
            entry->removed = true;
            m_NeedsCompact = true;
        }
    }
    Compact();
}

void EventManager::Compact() {
    if (m_DispatchDepth > 0 || !m_NeedsCompact) return;
    m_NeedsCompact = false;
    for (auto it = delegates.begin(); it != delegates.end();) {
        Chain& chain = it->second;
        chain.erase(std::remove_if(chain.begin(), chain.end(), [](const auto& e) { return e->Dead(); }), chain.end());
        it = chain.empty() ? delegates.erase(it) : std::next(it);
    }
}

void EventManager::Raise(const GameEvent& e) {
    const auto it = delegates.find(typeid(e));
    if (it == delegates.end()) return;
    // References to the chain stay valid: during a dispatch nothing is erased from the map or
    // the chain, and map insertions do not move its elements.
    Chain& chain = it->second;
    struct Depth {
        EventManager& bus;
        explicit Depth(EventManager& b) : bus(b) { ++bus.m_DispatchDepth; }
        ~Depth() {
            --bus.m_DispatchDepth;
            bus.Compact();
        }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(*this);
    const std::size_t count = chain.size();   // listeners added from here on wait for the next event
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *chain[i];
        if (entry.removed) continue;
        if (entry.liveness.Gone()) {
            entry.removed = true;
            m_NeedsCompact = true;
            continue;
        }
        // A shared owner is kept alive for the length of its own call.
        const std::shared_ptr<const void> keep = entry.liveness.token.lock();
        entry.call(e);
    }
}

void EventManager::Parse(std::string_view recvString) {
    boost::system::error_code ec;
    boost::json::value packet = boost::json::parse(recvString, ec);
    if (ec) {
        Engine::Log::Info("Receive: " + PacketLog::LogText(recvString));
        Engine::Log::Error("Received text is not valid JSON : " + ec.message());
        return;
    }
    const std::string shown = PacketLog::LogText(packet, recvString);
    Engine::Log::Info("Receive: " + shown);
    try {
        const std::unique_ptr<GameEvent> record = EventFactory::Build(std::move(packet));
        if (!record) {
            Engine::Log::Warning("not defined event Listener");
            Engine::Log::Warning(shown);
            return;
        }
        Raise(*record);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Event listener failed : ") + error.what());
    }
}

}  // namespace Velmor
