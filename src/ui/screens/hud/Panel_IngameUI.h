#pragma once
// The in-game HUD ("Panel_IngameUI"), laid over the board for the whole game: four corner player
// panels, the roll button, the ordering popup, the one-line message, eight full-screen picture
// notices and the exit-to-menu confirmation. It keeps no game state: what it shows arrives as UI
// notifications from the game manager. It decides which corner shows which player (the local
// player always bottom right) and publishes that choice (player → board corner) in its own and the
// game manager's `UserObjectPosition`.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ListenerBus.h"
#include "core/eImageNotice.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/screens/common/IngamePanel.h"
#include "ui/screens/hud/NotiIndicator.h"

namespace Engine {
class GameObject;
class UIButton;
}  // namespace Engine

namespace Velmor {

class UserHud;
namespace UIEvent {
class SortOrderListRefresh;
class OrderingStart;
class AckOrderDice;
class TurnChangeRefresh;
class BctMisteryHoleRefresh;
class InGameUIMessage;
class InGameUIPrint;
class ShowDice;
class PlayOrderPopup;
class Bankrupt;
class ImageNotice;
class MainStatusText;
class ChangeCard;
}  // namespace UIEvent

class Panel_IngameUI : public IngamePanel {
public:
    static constexpr int UserHUDCount = 4;
    static constexpr float SEAT_SECONDS = 0.5f;
    static constexpr float NOTICE_SECONDS = 1.0f;
    static constexpr float NOTICE_EXTRA_SECONDS = 0.5f;
    static constexpr float DICE_DELAY_SECONDS = 1.0f;

    // The corner paths of slots 0 to 3 for a room of `maximum` players.
    static std::array<std::string, UserHUDCount> SlotPaths(int maximum);
    // The identifiers rotated until `first` leads (unchanged when it is not among them).
    static std::vector<std::string> RotateToFirst(std::vector<std::string> uids, const std::string& first);

    void SortOrderListRefreshFunc(const UIEvent::SortOrderListRefresh& e);
    void OrderingStart(const UIEvent::OrderingStart& e);
    void AckOrderDiceRefreshFunc(const UIEvent::AckOrderDice& e);
    void TurnChangeRefreshFunc(const UIEvent::TurnChangeRefresh& e);
    void BctMisteryHoleFunc(const UIEvent::BctMisteryHoleRefresh& e);
    void NotiFunc(const UIEvent::InGameUIMessage& e);
    void PrintFunc(const UIEvent::InGameUIPrint& e);
    void SetTurnDiceButtonFunc(const UIEvent::ShowDice& e);
    void PlayOrderPopupToggle(const UIEvent::PlayOrderPopup& e);
    void Bankrupt(const UIEvent::Bankrupt& e);
    void ImageNotice(const UIEvent::ImageNotice& e);
    void SetMainStatusText(const UIEvent::MainStatusText& e);
    void ChangeCard(const UIEvent::ChangeCard& e);

    void UserHighlight(const std::string& uid);
    void SetStatusText(const std::string& uid, const std::string& text);
    UserHud* GetHud(const std::string& uid) const;
    void DelaySort(std::vector<std::string> uids, std::function<void()> callback);
    void ShowImageNotice(eImageNotice notice, std::function<void()> callback);
    // The sound-table identifier of the account's current character's voice, or "" when the
    // account's character is not in its inventory or not in the character table.
    static std::string TurnVoice();

    std::array<UserHud*, UserHUDCount> _UserHUD{};
    Engine::GameObject* diceUI = nullptr;
    Engine::GameObject* PlayOrderPopup = nullptr;
    NotiIndicator notiIndicator;
    std::map<eImageNotice, Engine::GameObject*> NoticeObjList;
    Engine::UIButton* exitBtn = nullptr;
    Engine::GameObject* exitConfirmPanel = nullptr;
    Engine::UIButton* exitYesBtn = nullptr;
    Engine::UIButton* exitNoBtn = nullptr;
    // Player → the board corner of the screen corner that shows the player.
    std::map<std::string, int> UserObjectPosition;

protected:
    void Awake() override;

private:
    void Show(const std::string& text, bool autoHide, float seconds);
    void Hide();
    Engine::Routine Seat(std::vector<std::string> uids, std::function<void()> callback);
    Engine::Routine NoticeRoutine(Engine::GameObject* picture, std::function<void()> callback);
    Engine::Routine DiceRoutine(bool isDouble);
    Engine::Routine NotiAutoDeactive();
    std::vector<UserHud*> Shown() const;
    // The local player's ordering roll is over (its own, or the server's for it, or the order is
    // out): the ordering popup and the roll button close and stay closed.
    void CloseOrderRoll();

    Engine::RoutineHandle m_NotiHide;
    Engine::RoutineHandle m_DiceShow;
    bool m_OrderRollDone = false;
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
