#include "game/GameManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "net/EventManager.h"
#include "net/records/BctNotiReady.h"
#include "net/records/EnterGame.h"
#include "net/records/ReadyAll.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
constexpr const char* OBJECTS_PARENT_NAME = "Objects";

void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}

std::function<std::string()>& MyUidProvider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

void GameManager::Init() {
    if (m_Registered) return;
    m_Registered = true;
    EventManager& bus = EventManager::Instance();
    bus.AddListener(this, &GameManager::BctNotiReadyFunc, m_Alive);
    bus.AddListener(this, &GameManager::ReadyAllFunc, m_Alive);
    bus.AddListener(this, &GameManager::EnterGameFunc, m_Alive);
}

void GameManager::SingletonOnDestroy() {
    if (!m_Registered) return;
    m_Registered = false;
    EventManager& bus = EventManager::Instance();
    bus.RemoveListener(this, &GameManager::BctNotiReadyFunc);
    bus.RemoveListener(this, &GameManager::ReadyAllFunc);
    bus.RemoveListener(this, &GameManager::EnterGameFunc);
}

void GameManager::Start() { mObjParent = Engine::GameObject::FindInScenes(OBJECTS_PARENT_NAME); }

void GameManager::SetUserData(PlayerData data, const std::string& uid) {
    for (auto& [key, value] : m_UserDatas) {
        if (key == uid) {
            value = std::move(data);
            return;
        }
    }
    m_UserDatas.emplace_back(uid, std::move(data));
}

void GameManager::RemoveUserData(const std::string& uid) {
    auto it = std::find_if(m_UserDatas.begin(), m_UserDatas.end(), [&](const auto& e) { return e.second.ID == uid; });
    if (it != m_UserDatas.end()) m_UserDatas.erase(it);
}

PlayerData* GameManager::GetUserDataReferUID(const std::string& uid) {
    if (uid.empty()) {
        Engine::Log::Warning("[GameManager.GetUserDataReferUID] UID was empty");
        return nullptr;
    }
    for (auto& [key, value] : m_UserDatas)
        if (key == uid) return &value;
    Engine::Log::Warning("Not found UserHudData refer uid");
    return nullptr;
}

std::string GameManager::MyUID() {
    const auto& provider = MyUidProvider();
    return provider ? provider() : std::string();
}

void GameManager::SetMyUidProvider(std::function<std::string()> provider) { MyUidProvider() = std::move(provider); }

PlayerData* GameManager::GetMyUserData() { return GetUserDataReferUID(MyUID()); }

PlayerData* GameManager::GetUserData(int pos) {
    if (pos < 0 || pos > 3) return nullptr;
    for (auto& entry : m_UserDatas)
        if (entry.second.Position == pos) return &entry.second;
    return nullptr;
}

bool GameManager::PlayerIsOwner() const { return MyUID() == OwnerID; }

bool GameManager::IsAllReady() const {
    const auto ready = std::count_if(m_UserDatas.begin(), m_UserDatas.end(),
                                     [](const auto& e) { return e.second.ReadyState == GameReady::Set; });
    return ready >= Maxium;
}

void GameManager::BctNotiReadyFunc(const BctNotiReady& e) {
    for (auto& [key, value] : m_UserDatas) {
        if (key == e.UID()) {
            value.ReadyState = e.OnReady() ? GameReady::Set : GameReady::Init;
            RaiseUI(UIEvent::ReadyState());
            return;
        }
    }
    // A player not in the room's table: nothing to redraw.
}

void GameManager::ReadyAllFunc(const ReadyAll& e) {
    (void)e;
    Engine::Log::Info("[RECV] ReadAll");
    RaiseUI(UIEvent::ReadyAll());
}

void GameManager::EnterGameFunc(const EnterGame& e) {
    (void)e;
    mPhase = GamePhase::Ready;
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_PanelReadyUI(true);
        ui->HideUI_PanelTopBar(true);
        ui->ShowUI_PanelLoading(std::make_shared<UICommonData>());
    }
    RaiseUI(UIEvent::ReadyState());
}

void GameManager::Clear() {
    // The board, the dice and the pieces join the game manager with the in-game flow; until a
    // game has built them there is nothing to remove.
}

void GameManager::GameEnd() {
    Clear();
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_GameResult(true);
        ui->HideUI_PanelIngameUI(true);
        ui->HideUI_AllInfo();
        ui->ShowUI_PanelTopBar(nullptr, UILocation::Center);
        ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>(), UILocation::Center);
    }
    SetMenuBackground(true);
}

void GameManager::SetMenuBackground(bool on) {
    if (Engine::GameObject* mesh = Engine::GameObject::FindInScenes(UI_MESH_OBJECT))
        mesh->SendMessage(UI_MESH_MESSAGE, on ? "1" : "0");
}

}  // namespace Velmor
