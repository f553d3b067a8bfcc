/*
 * Shows one character and turns a tap on it into a server request. Awake finds the widgets, Set
 * fills them and stores the character's id, and the click handler sends that id without touching
 * the toggle.
 */
#include "ui/screens/store/slot_Character.h"

#include "data/CharacterInfo.h"
#include "data/TableManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "net/Server.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void slot_Character::Awake() {
    slotBtn = gameObject()->GetComponent<Engine::UIButton>();
    sp_CharIcon = ScreenUtil::Find<Engine::UISprite>(this, "char");
    la_CharName = ScreenUtil::Find<Engine::UILabel>(this, "Label_name");
    mainToggle = gameObject()->GetComponent<Engine::UIToggle>();
    ScreenUtil::Bind(slotBtn, [this] { BTN_SlotClick(); });
}

void slot_Character::Set(const CharacterInfo& info, bool isMain) {
    if (sp_CharIcon != nullptr) {
        sp_CharIcon->SetSpriteName(info.Sprite);
        // Sizes the widget to its current sprite, so it must follow SetSpriteName; earlier it
        // would fit the previous picture.
        sp_CharIcon->MakePixelPerfect();
    }
    if (la_CharName != nullptr) la_CharName->SetText(TableManager::Instance().Localize(info.Name));
    charId = info.ID;
    if (mainToggle != nullptr) mainToggle->Set(isMain);
}

void slot_Character::BTN_SlotClick() {
    if (Server* server = Server::Instance()) server->ChangeMainCharacter(charId);
}

}  // namespace Velmor
