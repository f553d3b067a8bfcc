#pragma once
// The intro scene, shipped with the program: the UI root with the loading screen (a progress
// bar, the message line and a hidden error panel with a retry button), the bundle manager
// pointed at the bundle server, and the intro routine.
#include <string>

namespace Engine {
class Scene;
}

class IntroMain;

class IntroScene {
public:
    static constexpr const char* NAME = "Intro";

    struct Settings {
        std::string pathToBundles;  // the bundle server's base address, ending in "/"
        std::string sceneBundle = "mainscene";
        std::string sceneName = "Main";
        std::string resourceName = "resources";
    };

    // Builds the scene's objects in the active scene; returns its intro routine component.
    static IntroMain* Build(const Settings& settings);
    // Registers the scene under NAME (built on load).
    static void Register(const Settings& settings);
    // Registers this folder's components with the component registry (prefab documents).
    static void RegisterComponents();
};
