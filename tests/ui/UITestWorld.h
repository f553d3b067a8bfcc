#pragma once
// A fresh client world for the account, room, game-manager and UI tests: a fixed-step engine, a
// "UI Root", panel resources held in memory (each a small prefab whose root carries TestPanel),
// and the managers initialised in start-up order. Server texts are fed to the event bus.
#include <boost/json.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "account/AccountFlow.h"
#include "account/AuthManager.h"
#include "account/RoomManager.h"
#include "engine/resource/IResourceSource.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"
#include "game/GameManager.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "support/FakeTransport.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace VelmorTest {

// A panel that remembers what the manager gave it.
class TestPanel : public Velmor::UIBase {
public:
    void Init(std::shared_ptr<Velmor::UIData> data) override {
        ++initCount;
        record = data;
        parentAtInit = transform()->parent();
    }
    int initCount = 0;
    std::shared_ptr<Velmor::UIData> record;
    Engine::Transform* parentAtInit = nullptr;
};

// A list entry that remembers its record.
class TestSlot : public Velmor::SlotBase {
public:
    void Init(std::shared_ptr<Velmor::SlotData> data) override { record = data; }
    std::shared_ptr<Velmor::SlotData> record;
};

// Resources by "path + ext" from memory.
class MemorySource : public Engine::IResourceSource {
public:
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& ext) override {
        auto it = files.find(path + ext);
        if (it == files.end()) return std::nullopt;
        return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    }
    void AddPrefab(const std::string& path, const std::string& document) { files[path + ".prefab"] = document; }
    void Remove(const std::string& path) { files.erase(path + ".prefab"); }
    std::map<std::string, std::string> files;
};

// Every panel resource the registry names.
inline const std::vector<std::string>& PanelResourceNames() {
    static const std::vector<std::string> names = {
        "Panel_loading", "Panel_RoomLists", "Panel_CreateRoom", "Panel_Ready", "LoginBTN", "NickName",
        "Panel_MainUI", "Panel_Topbar", "Panel_store", "Panel_Character", "Panel_Options", "Panel_friend",
        "Panel_CommonPopup", "Panel_IngameUI", "Panel_Ingame_LandInfo", "Panel_Ingame_olympic_info",
        "Panel_Ingame_resort_info", "Panel_Ingame_desert_island_info", "Panel_Ingame_world_tour_info",
        "Panel_Ingame_olympic", "Panel_Ingame_world_tour", "Panel_Ingame_auction_selectland",
        "Panel_Ingame_escape", "Panel_Ingame_build", "Panel_Ingame_build_landmark", "Panel_Ingame_buy_resort",
        "Panel_Card_Select", "Panel_Ingame_Takeover", "Panel_Auction", "Panel_Ingame_warning",
        "Panel_GameResult"};
    return names;
}

class UITestWorld {
public:
    UITestWorld() {
        Velmor::UIManager::RegisterPanel<TestPanel>("TestPanel");
        Velmor::UIManager::RegisterPanel<TestSlot>("TestSlot");
        source = std::make_shared<MemorySource>();
        Engine::Resources::AddSource(source, true);
        for (const std::string& name : PanelResourceNames())
            source->AddPrefab("UIPrefab/" + name,
                              R"({"name": ")" + name + R"(", "components": [{"type": "TestPanel"}]})");
        root = Engine::GameObject::Create("UI Root");
        Velmor::AuthManager::Instance().Init();
        Velmor::RoomManager::Instance().Init();
        ui = Velmor::UIManager::Instance();
        ui->Init();
        Velmor::AccountFlow::Instance().Init();
        noti = Velmor::UINotiManager::Instance();
        noti->Init();
        game = Velmor::GameManager::Instance();
        game->Init();
    }
    ~UITestWorld() { Engine::TestEngine::ResetWorld(); }
    UITestWorld(const UITestWorld&) = delete;
    UITestWorld& operator=(const UITestWorld&) = delete;

    // Opens the connection over the fake transport (the last step of start-up).
    Velmor::Server* Connect() {
        Velmor::Server::SetSocketFactory(transport.MakeFactory());
        Velmor::Server* server = Velmor::Server::Instance();
        server->Connect(Velmor::eServerType::LOCAL);
        return server;
    }
    // The server sends a text; the connection's poll hands it on in the next frame.
    void Receive(std::string text) {
        transport.Receive(std::move(text));
        engine.Frame();
    }
    // The members of every request sent so far, in order.
    std::vector<boost::json::object> SentRequests() const {
        std::vector<boost::json::object> sent;
        for (const std::string& text : transport.Sent()) sent.push_back(boost::json::parse(text).as_object());
        return sent;
    }
    std::vector<std::string> SentCommands() const {
        std::vector<std::string> cmds;
        for (const auto& o : SentRequests()) cmds.emplace_back(o.at("cmd").as_string());
        return cmds;
    }

    // Hands a server text to the event bus, as the connection's poll does.
    static void Feed(std::string_view text) { Velmor::EventManager::Instance().Parse(text); }
    static void FeedJson(const boost::json::value& message) { Feed(boost::json::serialize(message)); }

    // The test panel behind a slot's panel; throws (failing the test) when there is none.
    static TestPanel& PanelOf(Velmor::UIBase* base) {
        auto* panel = dynamic_cast<TestPanel*>(base);
        if (panel == nullptr) throw std::runtime_error("not a test panel");
        return *panel;
    }

    // The record a test panel was opened with, as T; throws (failing the test) when it is not one.
    template <class T>
    static std::shared_ptr<T> RecordOf(Velmor::UIBase* base) {
        auto record = std::dynamic_pointer_cast<T>(PanelOf(base).record);
        if (!record) throw std::runtime_error("the panel's record is not of the expected type");
        return record;
    }

    // Objects named `name` directly under the UI root.
    int CountUnderRoot(const std::string& name) const {
        int n = 0;
        for (const auto& child : root->childObjects())
            if (child->name() == name && !child->IsBeingDestroyed()) ++n;
        return n;
    }

    Engine::TestEngine engine;
    VelmorTest::FakeTransport transport;
    std::shared_ptr<MemorySource> source;
    Engine::GameObject* root = nullptr;
    Velmor::UIManager* ui = nullptr;
    Velmor::UINotiManager* noti = nullptr;
    Velmor::GameManager* game = nullptr;
};

// Counts the notifications of one type raised while it lives.
template <class T>
class NotiCounter {
public:
    NotiCounter() { Velmor::UINotiManager::Instance()->AddListener(this, &NotiCounter::On); }
    ~NotiCounter() {
        if (auto* bus = Velmor::UINotiManager::Instance()) bus->RemoveListener(this, &NotiCounter::On);
    }
    NotiCounter(const NotiCounter&) = delete;
    NotiCounter& operator=(const NotiCounter&) = delete;
    void On(const T& e) {
        ++count;
        last = std::make_shared<T>(e);
    }
    int count = 0;
    std::shared_ptr<T> last;
};

}  // namespace VelmorTest
