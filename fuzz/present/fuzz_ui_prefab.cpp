// UI layouts from bundles: any JSON document instantiated under a UI root, laid out and drawn
// into a draw list (null device) — read with defaults, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/resource/Prefab.h"
#include "engine/scene/GameObject.h"
#include "engine/time/TestEngine.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UIRoot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetConsoleLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)quiet;
    Engine::TestEngine engine;
    Engine::Presentation::Install();
    Engine::GameObject* rootObject = Engine::GameObject::Create("UI Root");
    Engine::UIRoot* root = rootObject->AddComponent<Engine::UIRoot>();
    auto prefab = Engine::Prefab::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (prefab != nullptr) prefab->Instantiate(rootObject->transform());
    engine.Frames(2);
    Engine::DrawList frame;
    Engine::Graphics::BuildFrame(frame);
    root->Raycast({640.0f, 360.0f});
    return 0;
}
