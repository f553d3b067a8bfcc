#pragma once
// Base of the in-game panels: null-safe widget writes, the local player, the room's buy-in, the
// connection, translated texts, the board's tiles, and closing through the panel's own manager slot.
#include <cstdint>
#include <string>

#include "ui/UIBase.h"

namespace Engine {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class ITileInfo;
class PlayerData;
class Server;

class IngamePanel : public UIBase {
public:
    static void SetText(Engine::UILabel* label, const std::string& text);
    static void SetSprite(Engine::UISprite* sprite, const std::string& name);
    static void SetEnabled(Engine::UIButton* button, bool enabled);
    static void SetActive(Engine::GameObject* object, bool active);

    // The local player's record (null outside a game), cash (0 without a record) and the buy-in.
    static PlayerData* Me();
    static std::int64_t MyMarble();
    static std::int64_t BuyIn();
    static bool IsMe(const std::string& uid);
    // The tile of the current game's board (the game manager's map) with that identifier; null
    // outside a game or for a tile the board lacks. Valid for the current call only: a panel
    // keeps the identifier and looks the tile up again.
    static ITileInfo* BoardTile(const std::string& tileId);
    // The connection, or null once it has been given up.
    static Server* Net();
    // `key`'s text in the chosen language (the key itself when the table has none).
    static std::string Tr(const std::string& key);
    // A preview model from the resources under `anchor`, moved with its children to the "UI"
    // layer; null (logged) when the model is missing.
    static Engine::GameObject* PlacePreview(const std::string& path, Engine::GameObject* anchor, float x, float y,
                                            float z, float rx, float ry, float rz, float scale);
    // A player's board piece "Prefabs/Character/{colour}/{prefab}_{colour}" as a portrait under
    // `anchor`, facing the viewer `z` in front of it and playing "idle1". The seat badge over its
    // head, which tells pieces apart on the board, is left out: the portrait's frame shows the
    // seat, and the badge would stand out of the frame.
    static Engine::GameObject* PlacePortrait(const std::string& prefab, const std::string& colour,
                                             Engine::GameObject* anchor, float z, float scale);
    // The landmark model "Prefabs/Landmark_New/Landmark_{character}_{letter}_{colour}" of the local
    // player's character and colour (the character identifier without "001"), under `anchor`
    // at its origin, unanimated, scaled by LandmarkScale; null when missing.
    static Engine::GameObject* PlaceLandmark(int level, Engine::GameObject* anchor);
    // The display scale of a character's landmark letter ("A" to "C"); 1 for any other.
    static float LandmarkScale(const std::string& character, const std::string& letter);
    // "{0}" (and "{1}") of a format replaced by the arguments.
    static std::string Format(std::string format, const std::string& a0, const std::string& a1 = {});
};

}  // namespace Velmor
