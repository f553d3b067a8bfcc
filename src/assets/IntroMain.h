#pragma once
// The intro scene's start-up routine: waits for the loading screen, clears the download cache,
// waits for the bundle manifest, loads the resources bundle and the scene bundle, lets the
// loading screen finish its bar and its completion bar, then loads the main scene. When the
// manifest or a bundle fails, the loading screen shows why with a retry button.
#include "assets/InitialLoadingUI.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <boost/json/object.hpp>

#include <functional>
#include <string>

class BundleManager;

class IntroMain : public Engine::Component {
public:
    // Authored fields {"sceneBundle", "sceneName", "resourceName", "loadingUI" (object path)}.
    void Read(const boost::json::object& fields);
    void Write(boost::json::object& fields) const;

    std::string sceneBundle = "mainscene";
    std::string sceneName = "Main";
    std::string resourceName = "resources";
    Engine::Ref<InitialLoadingUI> LoadingUI;

protected:
    void Start() override;

private:
    Engine::Routine _Start();
    // Waits frame by frame until `done`; each time the bundle manager reports a failure
    // instead, shows it and waits for the player's retry.
    Engine::Routine WaitOrOfferRetry(std::function<bool(BundleManager&)> done, std::string failureKind);

    std::string m_LoadingUIPath = "UI Root/InitialLoading";
};
