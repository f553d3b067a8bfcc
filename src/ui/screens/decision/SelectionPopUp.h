#pragma once
// The card popup ("Panel_Card_Select"): one fortune card. For the drawer it asks keep or drop,
// for the holder use or not (only the owner's client shows the buttons); a passive card is used
// by itself after its animation; a watcher's view closes by itself. The texts come from the card
// table, keyed by the card code's name; a card missing from it shows generic texts and the same
// buttons, so that it can still be answered.
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class Animation;
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class UISelectionPopupData;

class SelectionPopUp : public IngamePanel {
public:
    static constexpr const char* CLIP_SELECTION = "SelectionCard";
    static constexpr const char* CLIP_USE = "UseCard";
    static constexpr float AFTER_CLIP = 0.1f;       // seconds after a clip before the buttons
    static constexpr float CARD_LINE_SECONDS = 4.0f;  // seconds a used passive card's line stays on the HUD
    static constexpr float SELF_CLOSE = 1.0f;       // seconds a passive or watched card stays after it
    // String-table keys for a card missing from the card table.
    static constexpr const char* UNKNOWN_NAME = "알 수 없는 카드";
    static constexpr const char* UNKNOWN_DESC = "이 카드의 정보가 없습니다.";
    static constexpr const char* UNKNOWN_USE = "카드를 사용하시겠습니까?";

    void Init(std::shared_ptr<UIData> data) override;

    void BTN_Keep();
    void BTN_Drop();
    void BTN_Use_Yes();
    void BTN_Use_No();
    void BTN_OK();

    Engine::UISprite* m_CardIcon = nullptr;
    Engine::UILabel* m_CardContentLabel = nullptr;
    Engine::UILabel* m_CardNameLabel = nullptr;
    Engine::Animation* UIAnim = nullptr;
    Engine::GameObject* SelectionBtn_Use = nullptr;
    Engine::UIButton* SelectionBtn_Use_Yes = nullptr;
    Engine::UIButton* SelectionBtn_Use_No = nullptr;
    Engine::GameObject* SelectionBtn_Collect = nullptr;
    Engine::UIButton* SelectionBtn_Collect_Drop = nullptr;
    Engine::UIButton* SelectionBtn_Collect_Keep = nullptr;
    std::shared_ptr<UISelectionPopupData> mData;

private:
    enum class Routine { Collect, Use, Passive, View };
    Engine::Routine Run(Routine kind);
    float Play(const char* clip);
    bool Mine() const;
    void Close();
};

}  // namespace Velmor
