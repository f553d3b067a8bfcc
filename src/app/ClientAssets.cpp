/*
 * Loads the PNG and JSON of each named sheet and registers them as one atlas. A sheet that fails
 * is left out of the count and the loop goes on, so a later call can try it again.
 */
#include "app/ClientAssets.h"

#include "assets/Picture.h"
#include "assets/ResManager.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAsset.h"
#include "engine/ui/UISpriteAtlas.h"

namespace Velmor::App {

const std::vector<std::string>& ClientAssets::SheetNames() {
    static const std::vector<std::string> names = {"Atlas/UI", "Atlas/Board", "Atlas/Ingame"};
    return names;
}

int ClientAssets::RegisterSpriteSheets() {
    int registered = 0;
    for (const std::string& name : SheetNames()) {
        // For "Atlas/UI" the slash is at 5, which leaves "UI". Without a slash, npos + 1 wraps to
        // 0 and the whole name is kept.
        const std::string shortName = name.substr(name.rfind('/') + 1);
        if (Engine::UISpriteAtlas::Find(shortName) != nullptr) {
            // Counted too, so a repeated call gives the full number without loading again.
            ++registered;
            continue;
        }
        ResManager* res = &ResManager::Instance();
        auto png = res->LoadTexture(name);
        auto json = res->LoadText(name);
        if (png == nullptr || json == nullptr) {
            Engine::Log::Warning("ClientAssets: no sprite sheet " + name);
            continue;
        }
        auto atlas = Engine::UISpriteAtlas::Load(shortName, png->Bytes(), json->text());
        if (atlas == nullptr) continue;
        Engine::UISpriteAtlas::Register(std::move(atlas));
        ++registered;
    }
    return registered;
}

}  // namespace Velmor::App
