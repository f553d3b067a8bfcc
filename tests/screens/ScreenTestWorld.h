#pragma once
// A client world for panel tests: fixed-step engine, the real content bundles this build made
// (read over file://), the screens' components and sprite sheets, a "UI Root", the managers
// started by GameMain, and the server connection on a fake transport that the test feeds and
// reads.
#include <boost/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/ClientAssets.h"
#include "app/GameMain.h"
#include "assets/BundleManager.h"
#include "data/TableManager.h"
#include "engine/bundle/BundleCache.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "net/Server.h"
#include "support/FakeTransport.h"
#include "ui/UIManager.h"
#include "ui/screens/ScreenComponents.h"

namespace VelmorTest {

inline std::filesystem::path BuiltBundleFolder() {
    const char* build = std::getenv("VELMOR_BUILD_DIR");
    return std::filesystem::absolute(std::filesystem::path(build ? build : ".") / "bundles");
}

// The display language for the lifetime of a test (declared before the world that loads the tables).
struct LanguageScope {
    explicit LanguageScope(const std::string& language) { Velmor::TableManager::SetLanguage(language); }
    // Goes back to the default language, not to the one set before, so scopes do not nest.
    ~LanguageScope() { Velmor::TableManager::SetLanguage(Velmor::TableManager::DEFAULT_LANGUAGE); }
    // A copy would reset the language when it is destroyed, while the first scope is still in use.
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
};

// English for a fixture whose world is a member of a base fixture: derived from first, it is made
// before that base (and so before its world loads the tables).
struct InEnglish {
    LanguageScope language{"en"};
};

// Sets process-wide state, such as the cache folder and the socket factory, so only one world
// should exist at a time.
class ScreenTestWorld {
public:
    ScreenTestWorld() {
        // The process id keeps test programs running side by side apart, and the counter does so
        // for worlds within one process. The second world of process 4711 gets
        // velmor-screens-4711-2, so each starts with an empty cache.
        m_Cache = std::filesystem::temp_directory_path() /
                  ("velmor-screens-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        Engine::BundleCache::SetFolder(m_Cache);
        Engine::Presentation::RegisterComponents();
        Velmor::ScreenComponents::Register();
        Engine::ComponentRegistry::Register<Velmor::GameMain>("GameMain");

        Engine::GameObject* bundles = Engine::GameObject::Create("BundleManager");
        // The object stays inactive while the component is added, so the component first becomes
        // active with its bundle path already set.
        bundles->SetActive(false);
        manager = bundles->AddComponent<BundleManager>();
        manager->pathToBundles = "file://" + BuiltBundleFolder().string() + "/";
        bundles->SetActive(true);
        // The wait also ends on failure, so true here only means that the manager has settled. The
        // second wait then tests HasFailed as well, which is what makes ready false after a
        // failure.
        ready = RunUntil([&] { return manager->isReady() || manager->HasFailed(); });
        if (ready) {
            manager->LoadBundle(std::vector<std::string>{"resources"});
            ready = RunUntil([&] { return manager->State() == BundleManager::eState::COMPLETE || manager->HasFailed(); }) &&
                    !manager->HasFailed();
        }
        Velmor::App::ClientAssets::RegisterSpriteSheets();

        root = Engine::GameObject::Create("UI Root");
        root->AddComponent<Engine::UIRoot>();
        // Has to be in place before GameMain starts, so that the connection it makes uses the fake
        // transport.
        Velmor::Server::SetSocketFactory(transport.MakeFactory());
        main = Engine::GameObject::Create("GameMain")->AddComponent<Velmor::GameMain>();
        main->StartUp();
        engine.Frame();
    }
    ~ScreenTestWorld() {
        // Destroys the scene while the engine and the transport, members of this class, are still
        // alive. The cache folder is removed after that, and the error code keeps a failed removal
        // from throwing out of the destructor.
        Engine::TestEngine::ResetWorld();
        std::error_code ec;
        std::filesystem::remove_all(m_Cache, ec);
        Engine::BundleCache::SetFolder(Engine::BundleCache::DefaultFolder());
    }
    ScreenTestWorld(const ScreenTestWorld&) = delete;
    ScreenTestWorld& operator=(const ScreenTestWorld&) = delete;

    // The sleep lets real time pass, which the fixed-step frames do not, so work outside the frame
    // loop can finish; 2,000 rounds give it at least 0.4 seconds. The last check after the loop
    // catches a condition met in the final frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // A server message, polled by the connection within the next frames.
    void Receive(const std::string& text, int frames = 3) {
        transport.Receive(text);
        engine.Frames(frames);
    }

    // The object at a path below the UI root that is active, or null.
    Engine::GameObject* Active(const std::string& path) const {
        Engine::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        return o != nullptr && o->activeInHierarchy() && !o->IsBeingDestroyed() ? o : nullptr;
    }
    // Also true for a hidden object, where Active gives null, so a false result here means the
    // panel is really gone.
    bool Exists(const std::string& path) const {
        Engine::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        return o != nullptr && !o->IsBeingDestroyed();
    }
    // Finds components on hidden objects as well; a test that cares about visibility has to ask
    // Active.
    template <class T>
    T* Get(const std::string& path) const {
        Engine::GameObject* o = root != nullptr ? root->Find(path) : nullptr;
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    // A component that must be there (the test fails at once otherwise).
    template <class T>
    T& Must(const std::string& path) const {
        T* t = Get<T>(path);
        if (t == nullptr) throw std::runtime_error("no widget at " + path);
        return *t;
    }
    std::string LabelText(const std::string& path) const {
        auto* l = Get<Engine::UILabel>(path);
        return l != nullptr ? l->text() : std::string("<no label at ") + path + ">";
    }
    // Calls the button directly, without a touch or a raycast. If the path has no button nothing
    // is pressed, yet the frames still run.
    void Click(const std::string& path, int frames = 2) {
        if (auto* b = Get<Engine::UIButton>(path)) b->Click();
        engine.Frames(frames);
    }
    // Runs no frames, so the text is acted on only by whatever the test does next.
    void Type(const std::string& path, const std::string& text) {
        if (auto* i = Get<Engine::UIInput>(path)) i->SetValue(text);
    }
    // The last request the client sent, parsed.
    boost::json::object LastSent() const {
        // Gives an empty object when nothing was sent or the text is no JSON object; reading a key
        // with at() then throws and fails the test.
        if (transport.Sent().empty()) return {};
        boost::system::error_code ec;
        auto v = boost::json::parse(transport.LastSent(), ec);
        return !ec && v.is_object() ? v.as_object() : boost::json::object{};
    }
    std::size_t SentCount() const { return transport.Sent().size(); }

    // Signs in as a guest with an account that owns Dodo.
    void SignedIn(const std::string& id = "01234567890") {
        // The steps follow the client's own order: the connection is confirmed, the guest button
        // pressed, the id entered and confirmed, and then the login answered. The answer must
        // carry the same id as the one typed.
        Receive(R"({"cmd":"connected","result":1})");
        Click("LoginBTN/Btn_Guest");
        Type("LoginBTN/Input_Code/Contents/InputLabel", id);
        Click("LoginBTN/Input_Code/Contents/Btn_OK");
        Receive(LoginAnswer(id, "Mori", 1500, 3));
    }
    // The account goes into the message as a JSON text, not as an object, so it is serialized
    // twice. Its main_character is the uuid "c-1" of the single character in the inventory, so the
    // two must be changed together.
    static std::string LoginAnswer(const std::string& id, const std::string& nick, long long coin, int gem) {
        boost::json::object user;
        user["id"] = id;
        user["nickname"] = nick;
        user["coin"] = coin;
        user["gem"] = gem;
        user["marble"] = 1000;
        user["main_character"] = "c-1";
        boost::json::object ch;
        ch["uuid"] = "c-1";
        ch["category"] = 0;
        ch["id"] = "Tiki001";
        ch["count"] = 1;
        ch["level"] = 3;
        ch["exp"] = 0;
        boost::json::object inventory;
        inventory["item"] = boost::json::array{};
        inventory["dice"] = boost::json::array{};
        inventory["character"] = boost::json::array{ch};
        user["inventory"] = inventory;
        boost::json::object msg;
        msg["cmd"] = "login";
        msg["result"] = 1;
        msg["user"] = boost::json::serialize(user);
        return boost::json::serialize(msg);
    }

    // The first member, so it is built before the constructor body runs frames and destroyed after
    // the others.
    Engine::TestEngine engine;
    FakeTransport transport;
    BundleManager* manager = nullptr;
    bool ready = false;
    // Owned by the scene, like the other raw pointers here, and valid only until the destructor
    // resets the world.
    Engine::GameObject* root = nullptr;
    Velmor::GameMain* main = nullptr;

private:
    // A static inside the function gives one count for the whole process without a definition in a
    // source file.
    static int& Counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path m_Cache;
};

}  // namespace VelmorTest
