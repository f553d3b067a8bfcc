/*
 * Builds the intro scene in code: the loading screen's widgets, the bundle manager and the
 * start-up component that ties them together. Register stores a builder under the scene's name,
 * and Build runs when that scene is loaded. Objects whose components act on waking are assembled
 * while inactive and switched on afterwards. The object names are a contract with
 * InitialLoadingUI, which finds its widgets by them.
 */
#include "assets/IntroScene.h"

#include "assets/BuiltinResources.h"
#include "assets/BundleManager.h"
#include "assets/InitialLoadingUI.h"
#include "assets/IntroMain.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

using namespace Engine;

namespace {

UISprite* Box(const std::string& name, GameObject* parent, int width, int height, int depth, Color color) {
    GameObject* object = GameObject::Create(name, parent);
    auto* sprite = object->AddComponent<UISprite>();
    sprite->SetDimensions(width, height);
    sprite->SetDepth(depth);
    sprite->SetColor(color);
    return sprite;
}

UILabel* Text(const std::string& name, GameObject* parent, int width, int fontSize, int depth) {
    GameObject* object = GameObject::Create(name, parent);
    auto* label = object->AddComponent<UILabel>();
    // The height starts at one line plus 16 units of room, so font size 28 gives 44.
    label->SetDimensions(width, fontSize + 16);
    label->SetFontSize(fontSize);
    label->SetDepth(depth);
    label->SetOverflow(UILabelOverflow::ResizeHeight);
    return label;
}

}  // namespace

IntroMain* IntroScene::Build(const Settings& settings) {
    BuiltinResources::Install();
    GameObject* rootObject = GameObject::Create("UI Root");
    rootObject->AddComponent<UIRoot>();

    GameObject* screen = GameObject::Create("InitialLoading", rootObject);
    screen->SetLayer(LayerMask::UI);
    screen->SetActive(false);  // every child is in place before the screen starts
    auto* background = Box("Background", screen, 1280, 720, 0, Color::FromBytes(24, 32, 56));
    // Anchored to all four screen edges with zero offsets, so the 1280 by 720 above is just a
    // starting size.
    background->SetAnchor(UIAnchorTarget::Screen, 0.0f, 0, 0.0f, 0, 1.0f, 0, 1.0f, 0);

    Text("Title", screen, 900, 56, 2)->SetText("VELMOR");
    screen->Find("Title")->transform()->SetLocalPosition({0.0f, 120.0f, 0.0f});

    // "ProgressBar" here and "StatusLabel" below are the default paths in InitialLoadingUI;
    // renaming either object alone leaves the screen without that widget.
    UISprite* track = Box("ProgressBar", screen, 800, 28, 3, Color::FromBytes(60, 70, 100));
    track->transform()->SetLocalPosition({0.0f, -200.0f, 0.0f});
    // A child of the track with the same size, so it moves along with it, and one depth higher so
    // it is drawn on top.
    UISprite* fill = Box("Foreground", track->gameObject(), 800, 28, 4, Color::FromBytes(250, 196, 60));
    fill->SetType(UISpriteType::Filled);
    track->gameObject()->AddComponent<UIProgressBar>()->SetForeground("Foreground");

    UILabel* status = Text("StatusLabel", screen, 900, 26, 5);
    status->transform()->SetLocalPosition({0.0f, -250.0f, 0.0f});

    // The error box sits between the title and the bar, covering neither.
    GameObject* error = Box("Error", screen, 900, 230, 10, Color{0.0f, 0.0f, 0.0f, 0.85f})->gameObject();
    // Measured from the centres, the box spans -45 ± 115, from 70 down to -160. The title's lower
    // edge is at 120 - 36 = 84 and the bar's upper edge at -200 + 14 = -186.
    error->transform()->SetLocalPosition({0.0f, -45.0f, 0.0f});
    // ShowError looks up "Error", "Label" and "Btn_Retry" by these exact names, and the button's
    // caption as a "Label" under the button.
    UILabel* message = Text("Label", error, 820, 28, 11);
    message->transform()->SetLocalPosition({0.0f, 45.0f, 0.0f});
    UISprite* retry = Box("Btn_Retry", error, 260, 72, 12, Color::FromBytes(80, 160, 240));
    retry->transform()->SetLocalPosition({0.0f, -55.0f, 0.0f});
    retry->gameObject()->AddComponent<UIButton>();
    // Left empty here; ShowError fills in the caption in the display language.
    Text("Label", retry->gameObject(), 240, 28, 13);
    error->SetActive(false);

    auto* loading = screen->AddComponent<InitialLoadingUI>();
    screen->SetActive(true);

    GameObject* bundles = GameObject::Create("BundleManager");
    // Kept inactive until the path is set, because waking appends the platform folder to
    // pathToBundles and starts the manifest download from it.
    bundles->SetActive(false);
    bundles->AddComponent<BundleManager>()->pathToBundles = settings.pathToBundles;
    bundles->SetActive(true);

    auto* intro = GameObject::Create("IntroMain")->AddComponent<IntroMain>();
    intro->sceneBundle = settings.sceneBundle;
    intro->sceneName = settings.sceneName;
    intro->resourceName = settings.resourceName;
    // With the reference set before Start runs, IntroMain skips its search by path.
    intro->LoadingUI = loading;
    return intro;
}

void IntroScene::Register(const Settings& settings) {
    // The settings are captured by value because the builder runs later, when the caller's object
    // may be gone.
    SceneManager::RegisterScene(NAME, [settings](Scene&) { Build(settings); });
}

// Build does not depend on this, as it adds the components directly by type.
void IntroScene::RegisterComponents() {
    ComponentRegistry::Register<BundleManager>("BundleManager");
    ComponentRegistry::Register<InitialLoadingUI>("InitialLoadingUI");
    ComponentRegistry::Register<IntroMain>("IntroMain");
}
