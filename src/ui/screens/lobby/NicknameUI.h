#pragma once
// The nickname dialog ("NickName"): a nickname and one of five starting characters, sent as
// "signup". The panel manager destroys it when the sign-up succeeds.
#include <array>
#include <memory>

#include "data/CharacterInfo.h"
#include "ui/UIBase.h"

namespace Engine {
class UILabel;
class UIToggle;
}  // namespace Engine

namespace Velmor {

class NicknameUI : public UIBase {
public:
    static constexpr int CHARACTER_COUNT = 5;
    // Character-table keys of the starting characters, in toggle order.
    static constexpr std::array<const char*, CHARACTER_COUNT> START_CHARACTERS = {"Dodo001", "Tiki001", "Zevoze001",
                                                                                  "Nina001", "Boing001"};

    void Init(std::shared_ptr<UIData> it) override;
    void BTN_OK();

    Engine::UILabel* NickNameLabel = nullptr;
    std::array<CharacterInfo, CHARACTER_COUNT> data{};
    std::array<Engine::UIToggle*, CHARACTER_COUNT> toggles{};
    std::array<Engine::UILabel*, CHARACTER_COUNT> names{};
};

}  // namespace Velmor
