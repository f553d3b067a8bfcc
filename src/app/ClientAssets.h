#pragma once
// Pieces of the client's start-up that belong to no manager: the UI sprite sheets, which come
// from the resources bundle and must be registered with the widget kit once the bundle is in.
#include <string>
#include <vector>

namespace Velmor::App {

class ClientAssets {
public:
    // The sheets of the "resources" bundle, by short name ("Atlas/UI" is "Atlas/UI.png" with its
    // "Atlas/UI.json"), registered under their last name part ("UI").
    static const std::vector<std::string>& SheetNames();
    // Loads and registers every sheet not registered yet; returns how many are registered.
    static int RegisterSpriteSheets();
};

}  // namespace Velmor::App
