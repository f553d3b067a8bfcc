#pragma once
// One entry of the character panel: the character's picture and name, and a toggle that marks
// the account's main character. Its button asks the server to make it the main character.
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class UIButton;
class UILabel;
class UISprite;
class UIToggle;
}  // namespace Engine

namespace Velmor {
class CharacterInfo;

class slot_Character : public Engine::Component {
public:
    // Fills the entry from the character's table record; `isMain` switches its toggle on.
    void Set(const CharacterInfo& info, bool isMain);
    // Sends the change-main-character request with this entry's character.
    void BTN_SlotClick();

    Engine::UIButton* slotBtn = nullptr;
    Engine::UISprite* sp_CharIcon = nullptr;
    Engine::UILabel* la_CharName = nullptr;
    Engine::UIToggle* mainToggle = nullptr;
    std::string charId;

protected:
    void Awake() override;
};

}  // namespace Velmor
