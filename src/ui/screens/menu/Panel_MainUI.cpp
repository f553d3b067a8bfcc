/*
 * Runs the main menu: it shows the account's main character as name, level, stars and a 3D model,
 * and turns button clicks into server requests, panels or popups. ShowMainCharacter looks the
 * character up and caches its table record in cinfo, from which changeMainCharacter sets the name
 * and model. Init and the account refresh notice go through that lookup, while showing or hiding
 * the panel only reapplies the cached record. The model lives in a separate scene object, whose
 * controller is found on first use and kept in UIMeshCtr.
 */
#include "ui/screens/menu/Panel_MainUI.h"

#include <exception>

#include "account/CharItem.h"
#include "account/UserManager.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "ui/UIEvent/AccountInfoRefresh.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/IngamePanel.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/menu/UIMeshController.h"

namespace Velmor {
namespace {

// These three helpers build child paths below the panel's Contents object, for example
// "Contents/Right/Btn_AD" from "Btn_AD".
std::string Right(const char* name) { return std::string("Contents/Right/") + name; }
std::string Bottom(const char* name) { return std::string("Contents/Bottom/") + name; }
std::string Center(const char* name) { return std::string("Contents/Center/") + name; }

// The table record of the account's main character, or none.
std::optional<CharacterInfo> MainCharacterInfo(const CharItem** itemOut) {
    // The account holds the character's level and the table holds its name, rating and sprite
    // data, so the lookup goes from the account's character uid to its item, then by the item's id
    // to the table.
    const UserManager* user = &UserManager::Instance();
    const CharItem* item = user->GetCharItem(user->CharUid());
    // Written before the checks below, so the caller gets the item, or null, even when no table
    // record is found.
    if (itemOut != nullptr) *itemOut = item;
    if (item == nullptr) return std::nullopt;
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(item->id);
    if (it == table.end()) return std::nullopt;
    // Returns a copy, so cinfo does not depend on the table entry staying in place.
    return it->second;
}

}  // namespace

void Panel_MainUI::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(std::move(data));
    try {
        RankingBtn = ScreenUtil::Bind(this, Right("Btn_Ranking"), [this] { BTN_Ranking(); });
        MissionBtn = ScreenUtil::Bind(this, Right("Btn_Mission"), [this] { BTN_Mission(); });
        AdBtn = ScreenUtil::Bind(this, Right("Btn_AD"), [this] { BTN_Ad(); });
        ChatBtn = ScreenUtil::Bind(this, Right("ChatFrame/Btn"), [this] { BTN_Chat(); });
        StartBtn = ScreenUtil::Bind(this, Bottom("Btn_Start"), [this] { BTN_Start(); });
        CharBtn = ScreenUtil::Bind(this, Bottom("Btns/Btn_Character"), [this] { BTN_CharCard(); });
        charNameBtn = ScreenUtil::Bind(this, Center("CharInfo"), [this] { BTN_CharCard(); });
        ShopBtn = ScreenUtil::Bind(this, Bottom("Btns/Btn_Shop"), [this] { BTN_Shop(); });
        FriendsBtn = ScreenUtil::Bind(this, Bottom("Btns/Btn_Friend"), [this] { BTN_Friends(); });
        la_Charname = ScreenUtil::Find<Engine::UILabel>(this, Center("CharInfo/Label_CharName"));
        sp_Star = ScreenUtil::Find<Engine::UISprite>(this, Center("CharInfo/Star"));
        la_LV = ScreenUtil::Find<Engine::UILabel>(this, Center("CharInfo/Progress_exp/Label_level"));

        // Must follow the lookups above, because it writes to the name, level and star parts they
        // find.
        ShowMainCharacter();
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    // Stands outside the try block, so the panel still follows account refreshes when the wiring
    // above has failed.
    if (UINotiManager* noti = UINotiManager::Instance())
        m_Subscriptions += noti->Subscribe(this, &Panel_MainUI::MainUIMainCharRefreshFunc);
}

void Panel_MainUI::OnEnable() {
    UIMeshActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BGM("BGM_UI");
}

void Panel_MainUI::OnDisable() { UIMeshActive(false); }

void Panel_MainUI::UIMeshActive(bool act) {
    // Looked up again on each call until it is found, so a mesh object that appears after the
    // panel is still picked up.
    if (UIMeshCtr == nullptr)
        if (Engine::GameObject* mesh = Engine::GameObject::FindInScenes("UIMesh")) UIMeshCtr = mesh->GetComponent<UIMeshController>();
    if (UIMeshCtr != nullptr) {
        // Camera and background are only ever switched on here; hiding the panel switches off the
        // character alone.
        if (act) {
            UIMeshCtr->SetUIMeshCamera_State(true);
            UIMeshCtr->SetBG_State(true);
        }
        UIMeshCtr->SetMainChar_State(act);
    }
    // Reapplies the cached character, as the controller may have just been found and not yet been
    // given a model. If cinfo is still empty, Init's own lookup sets the model later, so either
    // order of Init and OnEnable works.
    changeMainCharacter();
}

void Panel_MainUI::changeMainCharacter() {
    // Without a known character the name and model stay as they are.
    if (!cinfo) return;
    if (la_Charname != nullptr) la_Charname->SetText(TableManager::Instance().Localize(cinfo->Name));
    if (UIMeshCtr != nullptr) UIMeshCtr->Set_MainChar(cinfo->ID);
}

void Panel_MainUI::ShowMainCharacter() {
    const CharItem* item = nullptr;
    // Replaces the cache even when the lookup fails: cinfo is then empty, and the level, stars,
    // name and model on screen are left untouched.
    cinfo = MainCharacterInfo(&item);
    if (cinfo) {
        // The level comes from the account's item, not from the table record; level 12 fills the
        // {0} placeholder with "12" after the pattern has been localized.
        if (la_LV != nullptr && item != nullptr) la_LV->SetText(IngamePanel::Format(TableManager::Instance().Localize("LV.{0}"), std::to_string(item->level)));
        if (sp_Star != nullptr) {
            sp_Star->SetSpriteName("Star_" + std::to_string(cinfo->Rating));
            // Resizes the widget to the sprite just chosen, so it has to come after the name is
            // set.
            sp_Star->MakePixelPerfect();
        }
    }
    changeMainCharacter();
}

void Panel_MainUI::MainUIMainCharRefreshFunc(const UIEvent::AccountInfoRefresh& e) {
    (void)e;
    // Name, model, level and stars all follow the new main character; left as they were, the
    // level and the stars would still be those of the previous one.
    ShowMainCharacter();
}

// Title and text are passed on unlocalized; Panel_CommonPopup looks both up in the string table
// when it fills its labels.
void Panel_MainUI::InfoPopup(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_CommonPopup(std::make_shared<UICommonPopupData>(false, title, text), UILocation::Center);
}

// Only sends the request; this handler neither hides the menu nor opens the lobby itself.
void Panel_MainUI::BTN_Start() {
    Engine::Log::Info("Start Click");
    if (Server* server = Server::Instance()) server->EnterLobby();
    ScreenUtil::ClickSound();
}

// Serves two buttons, the character button at the bottom and the name plate in the centre.
void Panel_MainUI::BTN_CharCard() {
    Engine::Log::Info("CharCard Click");
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelCharacter(std::make_shared<UICharacterData>());
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Shop() {
    Engine::Log::Info("Shop Click");
    // The argument is handed to the store panel with its data, so the shop is asked for
    // "Character" when opened from here.
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelStore(std::make_shared<UIStorePanelData>("Character"));
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Friends() {
    Engine::Log::Info("Friends Click");
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelFriend(std::make_shared<UICommonData>());
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Ranking() {
    Engine::Log::Info("Ranking Click");
    InfoPopup("Ranking", "Ranking");
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Mission() {
    Engine::Log::Info("Mission Click");
    InfoPopup("Mission", "Mission");
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Chat() {
    Engine::Log::Info("Chat Click");
    InfoPopup("Chat", "Chat");
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Info() {
    Engine::Log::Info("Info Click");
    InfoPopup("Info", "Character Infomation");
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Dice() {
    Engine::Log::Info("Dice Click");
    InfoPopup("Dice", "Dice");
    ScreenUtil::ClickSound();
}

void Panel_MainUI::BTN_Ad() { Engine::Log::Info("AD Click"); }

void Panel_MainUI::BTN_Banner() { Engine::Log::Info("Banner Click"); }

}  // namespace Velmor
