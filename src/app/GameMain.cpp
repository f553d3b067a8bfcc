/*
 * Reads and writes the server choice as a nested JSON object, and runs the start-up sequence. The
 * choice is used in the last step of StartUp, so Read has to come before it to have an effect.
 */
#include "app/GameMain.h"

#include "app/GameBoardParts.h"

#include "account/AccountFlow.h"
#include "account/RejoinFlow.h"
#include "account/AuthManager.h"
#include "account/RoomManager.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"
#include "game/GameManager.h"
#include "net/Server.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

void GameMain::Read(const boost::json::object& in) {
    if (const auto* dev = in.if_contains("DevelopmentSetting"); dev != nullptr && dev->is_object()) {
        // The current choice is the fallback. A number outside 0 to 2, such as 3, is logged and
        // leaves the choice as it was, so the cast yields only known servers.
        const int server = Engine::JsonFields::GetInt(dev->get_object(), "ConnectServer",
                                                      static_cast<int>(DevelopmentSetting.ConnectServer));
        if (server >= 0 && server <= 2) DevelopmentSetting.ConnectServer = static_cast<eServerType>(server);
        else Engine::Log::Warning("GameMain: unknown ConnectServer " + std::to_string(server));
    }
}

void GameMain::Write(boost::json::object& out) const {
    boost::json::object dev;
    dev["ConnectServer"] = static_cast<int>(DevelopmentSetting.ConnectServer);
    out["DevelopmentSetting"] = std::move(dev);
}

void GameMain::StartUp() {
    if (m_Started) return;   // one start-up per run
    m_Started = true;
    AuthManager::Instance().Init();
    RoomManager::Instance().Init();
    // Managers reached through a pointer may be absent and are then skipped while the sequence
    // goes on. m_Started is already set, so calling StartUp again does not catch up on them.
    if (UIManager* ui = UIManager::Instance()) ui->Init();
    AccountFlow::Instance().Init();
    RejoinFlow::Instance().Init();
    if (UINotiManager* noti = UINotiManager::Instance()) noti->Init();
    if (GameManager* game = GameManager::Instance()) game->Init();
    App::GameBoardParts::Install();
    TableManager::Instance().Init();
    if (SoundManager* sound = SoundManager::Instance()) sound->Init();
    if (Server* server = Server::Instance()) server->Connect(DevelopmentSetting.ConnectServer);
}

}  // namespace Velmor
