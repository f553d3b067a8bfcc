/*
 * Adds input, UI layout, drawing and audio to the main loop as systems on its phases, and
 * registers the component types by name. Install registers the types, adds one reset hook, then
 * adds the systems unless g_Installed says they are already there. A world reset runs the hook,
 * which clears that flag so the next Install adds the systems again. The event pump is stored
 * separately, and the hook leaves it in place.
 */
#include "engine/ui/Presentation.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Loop.h"
#include "engine/time/ResetRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

namespace {
bool g_Installed = false;
// Never cleared, unlike g_Installed: the hook is added once per process, while the systems have to
// be added again after a reset.
bool g_HookAdded = false;
// A function-local static is built on first use, so the pump can be set even while other files'
// statics are being initialised.
std::function<bool()>& EventPump() {
    static std::function<bool()> pump;
    return pump;
}
}  // namespace

bool Presentation::IsInstalled() { return g_Installed; }

void Presentation::SetEventPump(std::function<bool()> pump) { EventPump() = std::move(pump); }

void Presentation::RegisterComponents() {
    // Install calls this each time and others may call it directly; the flag makes repeated calls
    // do nothing.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<UIRoot>("UIRoot");
    ComponentRegistry::Register<UIWidget>("UIWidget");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UITexture>("UITexture");
    ComponentRegistry::Register<UIButton>("UIButton");
    ComponentRegistry::Register<UIEventTrigger>("UIEventTrigger");
    ComponentRegistry::Register<UIToggle>("UIToggle");
    ComponentRegistry::Register<UIProgressBar>("UIProgressBar");
    ComponentRegistry::Register<UIPopupList>("UIPopupList");
    ComponentRegistry::Register<UIScrollView>("UIScrollView");
    ComponentRegistry::Register<UIGrid>("UIGrid");
    ComponentRegistry::Register<UIInput>("UIInput");
    // TweenPosition and TweenScale are the engine's (anim/).
    ComponentRegistry::Register<TweenAlpha>("TweenAlpha");
}

void Presentation::Install() {
    RegisterComponents();
    if (!g_HookAdded) {
        g_HookAdded = true;
        // The reset drops the loop's systems, so the flag must go with them. If it stayed set, the
        // next Install would return early and the new world would have no input, layout or
        // drawing.
        ResetRegistry::Add([] {
            g_Installed = false;
            Input::Reset();
            UIRoot::ResetState();
        });
    }
    // Without this return a second Install in the same world would add every system again, and
    // each would run twice a frame.
    if (g_Installed) return;
    g_Installed = true;
    SceneRenderer::Install();
    Loop::AddSystem(LoopPhase::Input, [] {
        // An empty pump is skipped. It runs first so that its events are in before touches are
        // read, and the UI comes last because it works on those touches. A false result asks the
        // loop to quit, but the rest of this step still runs.
        if (EventPump() && !EventPump()()) Loop::Quit();
        Input::BeginFrame();
        UIRoot::ProcessInput();
    });
    Loop::AddSystem(LoopPhase::LateUpdate, [] { UIRoot::UpdateLayout(); });
    Loop::AddSystem(LoopPhase::Draw, [] { Graphics::DrawFrame(); });
    // Unscaled time keeps the audio clock running while the time scale is 0.
    Loop::AddSystem(LoopPhase::EndOfFrame, [] { Audio::Update(Time::unscaledDeltaTime()); });
}

}  // namespace Engine
