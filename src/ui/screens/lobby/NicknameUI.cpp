/*
 * Collects a nickname and a starting character and sends both to the server as a sign-up. Init
 * copies the five character records into data and finds the widgets by path; BTN_OK later reads
 * those widgets and takes the ID from data at the index of the chosen toggle. The arrays share one
 * index, so their order has to match START_CHARACTERS.
 */
#include "ui/screens/lobby/NicknameUI.h"

#include <exception>
#include <stdexcept>

#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "net/Server.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void NicknameUI::Init(std::shared_ptr<UIData> it) {
    UIBase::Init(std::move(it));
    // The OK button belongs to the resource; it is wired here, once.
    if (auto* ok = ScreenUtil::Find<Engine::UIButton>(this, "Contents/Btn_OK"); ok != nullptr && ok->onClick.Empty())
        ScreenUtil::Bind(ok, [this] { BTN_OK(); });
    try {
        const auto& table = TableManager::Instance().CharacterInfos();
        for (int i = 0; i < CHARACTER_COUNT; ++i) {
            const auto found = table.find(START_CHARACTERS[static_cast<std::size_t>(i)]);
            // A missing key ends the whole setup: the nickname label and the toggles stay null, so
            // BTN_OK reads an empty nickname and returns.
            if (found == table.end())
                throw std::runtime_error(std::string("no character ") + START_CHARACTERS[static_cast<std::size_t>(i)]);
            data[static_cast<std::size_t>(i)] = found->second;
        }
        NickNameLabel = ScreenUtil::Find<Engine::UILabel>(this, "Contents/txtNickname/Label");
        for (int i = 0; i < CHARACTER_COUNT; ++i) {
            // Child names count from 1: index 0 is "Contents/Chars/char1", index 4 is
            // "Contents/Chars/char5".
            const std::string base = "Contents/Chars/char" + std::to_string(i + 1);
            const auto k = static_cast<std::size_t>(i);
            toggles[k] = ScreenUtil::Find<Engine::UIToggle>(this, base);
            names[k] = ScreenUtil::Find<Engine::UILabel>(this, base + "/Label_charname");
            if (names[k] != nullptr) names[k]->SetText(TableManager::Instance().Localize(data[k].Name));
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("NicknameUI: ") + e.what());
    }
}

void NicknameUI::BTN_OK() {
    const std::string nickname = NickNameLabel != nullptr ? NickNameLabel->text() : std::string();
    if (nickname.empty() || nickname.find(' ') != std::string::npos) return;
    Engine::Log::Info("Nickname OK  : " + nickname);
    std::string id;
    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The loop runs to the end, so if several toggles were on, the last one would decide.
        if (toggles[k] != nullptr && toggles[k]->value()) id = data[k].ID;
    }
    if (id.empty()) {
        Engine::Log::Info("ID Empty");
        return;
    }
    ScreenUtil::ClickSound();
    if (Server* server = Server::Instance()) server->SignUp(nickname, id);
}

}  // namespace Velmor
