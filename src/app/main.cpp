// velmor: the game client. Intro scene (bundles) -> main scene (sign-in, lobby, rooms, game),
// real-time frames, a window by default or headless (OpenGL ES on Mesa's software rasteriser).
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AppOptions.h"
#include "app/Autoplay.h"
#include "app/ClientAssets.h"
#include "app/ClientFolders.h"
#include "app/FrameStats.h"
#include "app/GameMain.h"
#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "assets/IntroScene.h"
#include "board/BoardComponents.h"
#include "data/TableManager.h"
#include "engine/audio/Audio.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/Time.h"
#include "engine/ui/Presentation.h"
#include "net/Server.h"
#include "ui/screens/ScreenComponents.h"

#ifndef VELMOR_DEFAULT_BUNDLES_DIR
#define VELMOR_DEFAULT_BUNDLES_DIR "bundles"
#endif

namespace {

constexpr int TARGET_FPS = 60;
constexpr int EXIT_BAD_USAGE = 2;
constexpr int EXIT_FAILURE_START = 1;

std::atomic<bool> g_Interrupted{false};

void OnSignal(int) { g_Interrupted = true; }

std::string DefaultBundles() {
    std::string dir = std::filesystem::absolute(VELMOR_DEFAULT_BUNDLES_DIR).string();
    if (dir.empty() || dir.back() != '/') dir += '/';
    return "file://" + dir;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// A window on a driver that shows it: SDL falls back to "offscreen" or "dummy" when DISPLAY is
// unset or dead, and a window there would run unseen.
std::unique_ptr<Engine::SdlWindow> OpenVisibleWindow(int width, int height) {
    std::unique_ptr<Engine::SdlWindow> window = Engine::SdlWindow::Open("Velmor", width, height);
    if (window != nullptr && Engine::SdlLibrary::IsInvisibleDriver(Engine::SdlWindow::Driver())) {
        Engine::Log::Warning(std::string("velmor: the video driver \"") + Engine::SdlWindow::Driver() +
                             "\" shows no window");
        window.reset();
    }
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Velmor;
    const App::AppOptionsResult parsed = App::AppOptionsParser::Parse(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "velmor: " << parsed.error << "\n" << App::AppOptionsParser::Usage();
        return EXIT_BAD_USAGE;
    }
    const App::AppOptions& o = parsed.options;
    if (o.help) {
        std::cout << App::AppOptionsParser::Usage();
        return 0;
    }
    if (o.checkDisplay) {
        const bool shown = OpenVisibleWindow(o.width, o.height) != nullptr;
        std::cout << (shown ? "velmor: a window can be shown\n" : "velmor: no display to show a window on\n");
        return shown ? 0 : 1;
    }

    // The script is read before anything starts, so a bad one costs nothing.
    std::vector<App::UiCommand> script;
    if (!o.scriptFile.empty()) {
        std::string text;
        if (!ReadFile(o.scriptFile, text)) {
            std::cerr << "velmor: cannot read script " << o.scriptFile << "\n";
            return EXIT_BAD_USAGE;
        }
        App::UiScriptParse p = App::UiScript::Parse(text);
        if (!p.ok()) {
            for (const auto& e : p.errors) std::cerr << "velmor: " << o.scriptFile << ": " << e << "\n";
            return EXIT_BAD_USAGE;
        }
        script = std::move(p.commands);
    }

    if (!o.logFile.empty()) Engine::Log::SetFile(o.logFile);
    App::ClientFolders::From(o).Apply();
    if (!o.lang.empty()) TableManager::SetLanguage(o.lang);   // else the environment's, or Korean
    Server::SetEndpoint(o.server);
    if (!o.caFile.empty()) {
        // The game server's certificate also covers the bundle folder it serves.
        Server::SetCaFile(o.caFile);
        Engine::WebRequest::SetTrustedCaFile(o.caFile);
    }
    Engine::Time::SetTimeScale(static_cast<float>(o.timeScale));
    // A sped-up client waits as long in real time for a silent server as one at normal speed.
    Server::SetSpeedUp(static_cast<float>(o.timeScale));

    // Presentation: a window, or the headless device (screenshots work either way).
    std::unique_ptr<Engine::SdlWindow> window;
    std::unique_ptr<Engine::SoftwareRenderer> software;
    std::unique_ptr<Engine::SdlAudioDevice> audio;
    if (o.headless) {
        software = std::make_unique<Engine::SoftwareRenderer>(o.width, o.height);
        if (!software->IsValid()) {
            std::cerr << "velmor: the headless renderer did not start (no OpenGL ES on the offscreen video driver)\n";
            return EXIT_FAILURE_START;
        }
        Engine::Graphics::SetDevice(software.get());
    } else {
        window = OpenVisibleWindow(o.width, o.height);
        if (window == nullptr) {
            std::cerr << "velmor: no window can be shown (no display, or SDL fell back to a video driver that "
                         "shows nothing); run with --headless to play without one\n";
            return EXIT_FAILURE_START;
        }
        Engine::Graphics::SetDevice(window.get());
        audio = Engine::SdlAudioDevice::Open();   // silence when no audio device opens
        if (audio != nullptr) Engine::Audio::SetDevice(audio.get());
        Engine::Loop::AddSystem(Engine::LoopPhase::Input, [&window] {
            if (!window->PumpEvents()) Engine::Loop::Quit(0);
        });
    }

    Engine::Presentation::RegisterComponents();
    IntroScene::RegisterComponents();
    ScreenComponents::Register();
    BoardComponents::Register();
    Engine::ComponentRegistry::Register<GameMain>("GameMain");
    // The UI sprite sheets come with the resources bundle: register them as the main scene loads,
    // before its panels are made.
    Engine::SceneManager::AddSceneLoaded([](Engine::Scene& scene) {
        if (scene.name() != IntroScene::NAME) App::ClientAssets::RegisterSpriteSheets();
    });

    IntroScene::Settings intro;
    intro.pathToBundles = o.bundles.empty() ? DefaultBundles() : o.bundles;
    if (intro.pathToBundles.back() != '/') intro.pathToBundles += '/';
    IntroScene::Register(intro);
    Engine::Log::Info("velmor: server " + o.server + ", bundles " + intro.pathToBundles);
    Engine::SceneManager::LoadSceneImmediate(IntroScene::NAME);

    if (!script.empty()) App::UiScriptRunner::Create(std::move(script));
    if (o.autoplay) {
        App::Autoplay* bot = App::Autoplay::Create(o.guestCode, o.nickname, o.autoplaySeed);
        bot->SetRoomSeats(o.autoplayRoomSeats);
        bot->SetGamesToPlay(o.autoplayGames);
        if (!o.autoplayShots.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(o.autoplayShots, ec);
            bot->SetShotsFolder(o.autoplayShots);
        }
    }
    if (o.frameStats) {
        // Headless frames are drawn only for screenshots: measured, they are drawn as a window would.
        if (software) software->SetWantsFrames(true);
        App::FrameStats::Install();
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    const int code = Engine::Loop::RunRealtime(TARGET_FPS, &g_Interrupted);
    Engine::PlayerPrefs::Save();
    Engine::SceneManager::ResetWorld();
    Engine::Audio::SetDevice(nullptr);
    Engine::Graphics::SetDevice(nullptr);
    return code;
}
