/*
 * Turns UI notifications into changes on the HUD. Awake finds the widgets by path, picks the
 * corner for each slot and subscribes the handlers. A game then opens with OrderingStart, which
 * seats the players and shows the ordering roll, and SortOrderListRefreshFunc, which seats them
 * again in the final order and reports to the server. Seating, notices, the roll button and the
 * timed message run as coroutines; the last two keep a handle so that a newer request cancels the
 * older one. Handlers that concern one player look for that player's panel among the active ones.
 */
#include "ui/screens/hud/Panel_IngameUI.h"

#include <algorithm>

#include "account/UserManager.h"
#include "core/EAction.h"
#include "core/PrintType.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "game/GameManager.h"
#include "net/PlayerData.h"
#include "net/Server.h"
#include "ui/UIEvents.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/hud/UserHud.h"

namespace Velmor {

namespace {
// Each path is looked up once in Awake and kept in NoticeObjList. A notice with no row here
// reaches NoticeRoutine with a null picture.
const std::pair<eImageNotice, const char*> NOTICES[] = {
    {eImageNotice::Turn, "Sprite_myturn"},         {eImageNotice::Olympic, "Sprite_olympic"},
    {eImageNotice::Trap, "Sprite_trap"},           {eImageNotice::GogoRun, "Sprite_gogorun"},
    {eImageNotice::StartPoint, "Sprite_startpoint"}, {eImageNotice::DoubleTurn, "Sprite_double"},
    {eImageNotice::PayTollexemption, "Sprite_paytollexemption"}, {eImageNotice::PayTollhalf, "Sprite_paytollhalf"},
};

// Goes through the notification manager, where this panel's own ImageNotice handler listens too.
// Without a manager nothing is raised.
void RaiseNotice(eImageNotice notice) {
    if (UINotiManager* noti = UINotiManager::Instance()) noti->Raise(UIEvent::ImageNotice(notice));
}
}  // namespace

// Slot 0 is bottom right for any room size, so the identifier that RotateToFirst puts first gets
// that corner. In rooms of two and four the next player sits diagonally opposite, at top left. Any
// other size, three included, goes bottom right, bottom left, top left, top right.
std::array<std::string, Panel_IngameUI::UserHUDCount> Panel_IngameUI::SlotPaths(int maximum) {
    if (maximum == 2) return {"User_Info/BottomRight", "User_Info/TopLeft", "User_Info/BottomLeft", "User_Info/TopRight"};
    if (maximum == 4) return {"User_Info/BottomRight", "User_Info/TopLeft", "User_Info/TopRight", "User_Info/BottomLeft"};
    return {"User_Info/BottomRight", "User_Info/BottomLeft", "User_Info/TopLeft", "User_Info/TopRight"};
}

// Rotating rather than swapping keeps the cyclic order of play: A, B, C, D with C first becomes C,
// D, A, B.
std::vector<std::string> Panel_IngameUI::RotateToFirst(std::vector<std::string> uids, const std::string& first) {
    const auto it = std::find(uids.begin(), uids.end(), first);
    if (it != uids.end()) std::rotate(uids.begin(), it, uids.end());
    return uids;
}

// The room size is read here once, so GameManager must already hold it: the slots keep these
// corners afterwards. Without a game manager the four-player layout is used.
void Panel_IngameUI::Awake() {
    UIBase::Awake();
    GameManager* game = GameManager::Instance();
    const auto paths = SlotPaths(game != nullptr ? game->Maxium : 4);
    exitConfirmPanel = ScreenUtil::FindObject(this, "ExitToMenu");
    exitBtn = ScreenUtil::Bind(this, "Exit/Btn_Exit", [this] {
        ScreenUtil::ClickSound();
        SetActive(exitConfirmPanel, true);
    });
    exitYesBtn = ScreenUtil::Bind(this, "ExitToMenu/Contents/BtnYes", [] {
        ScreenUtil::ClickSound();
        if (Server* net = Net()) net->ExitRoom();
    });
    exitNoBtn = ScreenUtil::Bind(this, "ExitToMenu/Contents/BtnNo", [this] {
        ScreenUtil::ClickSound();
        SetActive(exitConfirmPanel, false);
    });
    // Both copies of the seat map are emptied together, since Seat later writes the same entries
    // to both.
    UserObjectPosition.clear();
    if (game != nullptr) game->UserObjectPosition.clear();
    for (int i = 0; i < UserHUDCount; ++i) {
        _UserHUD[static_cast<std::size_t>(i)] = ScreenUtil::Find<UserHud>(this, paths[static_cast<std::size_t>(i)]);
        // A panel stays hidden until Seat gives it a player. Shown skips inactive panels, so until
        // then the handlers pass it by.
        if (UserHud* hud = _UserHUD[static_cast<std::size_t>(i)]) hud->gameObject()->SetActive(false);
    }
    notiIndicator.Init(this);
    PlayOrderPopup = ScreenUtil::FindObject(this, "PlayOrderPopup");
    SetActive(PlayOrderPopup, false);
    diceUI = ScreenUtil::FindObject(this, "Roll");
    SetActive(diceUI, false);
    for (const auto& [notice, path] : NOTICES) NoticeObjList[notice] = ScreenUtil::FindObject(this, path);

    if (UINotiManager* noti = UINotiManager::Instance()) {
        // No event is named here: the parameter type of each handler decides what it receives, so
        // changing a signature changes the subscription.
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::SortOrderListRefreshFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::OrderingStart);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::AckOrderDiceRefreshFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::TurnChangeRefreshFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::BctMisteryHoleFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::NotiFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::PrintFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::SetTurnDiceButtonFunc);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::PlayOrderPopupToggle);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::Bankrupt);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::ImageNotice);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::SetMainStatusText);
        m_Subscriptions += noti->Subscribe(this, &Panel_IngameUI::ChangeCard);
    }
}

// Builds a new list at each call, because panels become active one at a time while Seat runs.
std::vector<UserHud*> Panel_IngameUI::Shown() const {
    std::vector<UserHud*> out;
    for (UserHud* hud : _UserHUD)
        if (hud != nullptr && hud->gameObject()->activeSelf()) out.push_back(hud);
    return out;
}

UserHud* Panel_IngameUI::GetHud(const std::string& uid) const {
    for (UserHud* hud : Shown())
        if (hud->UID() == uid) return hud;
    return nullptr;
}

void Panel_IngameUI::DelaySort(std::vector<std::string> uids, std::function<void()> callback) {
    StartCoroutine(Seat(std::move(uids), std::move(callback)));
}

// The list and the callback are taken by value because the coroutine outlives the call that
// started it. Seating four known players takes four waits of 0.5 s, about 2 s plus two frames,
// before the callback runs. With an empty list the callback still runs, after the two frames.
Engine::Routine Panel_IngameUI::Seat(std::vector<std::string> uids, std::function<void()> callback) {
    co_await Engine::NextFrame();
    GameManager* game = GameManager::Instance();
    for (std::size_t i = 0; i < uids.size() && i < _UserHUD.size(); ++i) {
        const PlayerData* player = game != nullptr ? game->GetUserDataReferUID(uids[i]) : nullptr;
        UserHud* hud = _UserHUD[i];
        // Skipping keeps the index: an unknown player leaves slot i as it was, without a wait, and
        // the players after it do not move up a corner.
        if (player == nullptr || hud == nullptr) continue;
        // The panel is switched on before Set because UserHud finds its labels and sprites in
        // OnEnable and also resets the money there to 0. In the other order the values just set
        // would be lost.
        hud->gameObject()->SetActive(true);
        hud->Set(*player);
        UserObjectPosition[uids[i]] = hud->ObjectPosition;
        if (game != nullptr) game->UserObjectPosition[uids[i]] = hud->ObjectPosition;
        co_await Engine::WaitForSeconds(SEAT_SECONDS);
    }
    co_await Engine::NextFrame();
    if (callback) callback();
}

void Panel_IngameUI::OrderingStart(const UIEvent::OrderingStart& e) {
    (void)e;
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return;
    // Seats are indexed by board position, and a negative room size counts as 0. With A, B, C at
    // positions 0, 1, 2 and B as the local player, the rotated list is B, C, A. A position nobody
    // holds stays an empty string and still uses up a slot; a player whose position is out of
    // range is left out.
    std::vector<std::string> seats(static_cast<std::size_t>(std::max(game->Maxium, 0)));
    for (const auto& [uid, player] : game->UserDatas())
        if (player.Position >= 0 && static_cast<std::size_t>(player.Position) < seats.size())
            seats[static_cast<std::size_t>(player.Position)] = player.ID;
    // Must be cleared before seating starts: CloseOrderRoll may set it while Seat is still
    // waiting, and the callback below relies on that.
    m_OrderRollDone = false;
    DelaySort(RotateToFirst(std::move(seats), GameManager::MyUID()), [this] {
        // The server may have rolled for the local player while the seats were filling.
        if (m_OrderRollDone) return;
        SetActive(PlayOrderPopup, true);
        SetActive(diceUI, true);
    });
}

void Panel_IngameUI::SortOrderListRefreshFunc(const UIEvent::SortOrderListRefresh& e) {
    CloseOrderRoll();
    const GameManager* game = GameManager::Instance();
    // Bounded by both the room size and the length of the list, so a short packet is not read past
    // its end.
    const std::size_t places = std::min<std::size_t>(game != nullptr ? static_cast<std::size_t>(std::max(game->Maxium, 0)) : 4,
                                                     e.packet.order.size());
    std::vector<std::string> uids;
    std::map<std::string, int> place;
    for (std::size_t i = 0; i < places; ++i) {
        const auto& entry = e.packet.order[i];
        if (!entry || entry->uid.empty()) continue;
        // The rank is the index in the server's list, taken before the rotation, which affects
        // corners only. For the order A, B, C with B local, the corners are filled B, C, A while
        // the ranks stay A 0, B 1, C 2. A skipped entry leaves a gap in the ranks.
        place[entry->uid] = static_cast<int>(i);
        uids.push_back(entry->uid);
    }
    // The ranks are captured by value, since this runs seconds after the handler has returned and
    // its local map is gone.
    DelaySort(RotateToFirst(std::move(uids), GameManager::MyUID()), [this, place] {
        for (UserHud* hud : Shown()) {
            hud->SetOrderDice(false);
            const auto it = place.find(hud->UID());
            if (it != place.end()) hud->SetRank(it->second);
            hud->PlayAnimation();
        }
        // Sent last, so the server learns that ordering is complete only once the panels are
        // seated and ranked.
        if (Server* net = Net()) net->NOTI_ACTION_END(EAction::OrderComplete);
    });
}

void Panel_IngameUI::AckOrderDiceRefreshFunc(const UIEvent::AckOrderDice& e) {
    // The local player's result ends the local roll; another player's result only puts dice on
    // that player's panel. The empty check keeps a result without an owner from matching a local
    // identifier that is not set.
    if (!e.Owner.empty() && e.Owner == GameManager::MyUID()) CloseOrderRoll();
    for (UserHud* hud : Shown())
        if (hud->UID() == e.Owner) hud->SetOrderDice(true, e.Dice);
}

// Visits each active panel, so the previous highlight goes off in the same pass. An identifier
// that no panel has turns them all off.
void Panel_IngameUI::UserHighlight(const std::string& uid) {
    for (UserHud* hud : Shown()) hud->TurnHighlightChange(hud->UID() == uid);
}

void Panel_IngameUI::TurnChangeRefreshFunc(const UIEvent::TurnChangeRefresh& e) { UserHighlight(e.Owner()); }
void Panel_IngameUI::BctMisteryHoleFunc(const UIEvent::BctMisteryHoleRefresh& e) { UserHighlight(e.TurnOwner()); }

// A status text has to arrive after the turn change it belongs to, because UserHighlight clears
// the text on each active panel.
void Panel_IngameUI::SetStatusText(const std::string& uid, const std::string& text) {
    for (UserHud* hud : Shown())
        if (hud->UID() == uid) hud->SetStatusText(text);
}

void Panel_IngameUI::SetMainStatusText(const UIEvent::MainStatusText& e) {
    Engine::Log::Info("SetMainStatusText: " + e.Owner() + ", " + e.Text());
    SetStatusText(e.Owner(), e.Text());
}

void Panel_IngameUI::Show(const std::string& text, bool autoHide, float seconds) {
    // The old timer is stopped first; otherwise it would hide the new message when the earlier one
    // was due to end.
    m_NotiHide.Stop();
    notiIndicator.SetActive(true, text, NotiIndicator::DEFAULT_SECONDS);
    if (autoHide) {
        // Set before the coroutine starts, which reads it for its wait. Without autoHide no timer
        // runs, and the message stays until something hides or replaces it.
        notiIndicator.time = seconds;
        m_NotiHide = StartCoroutine(NotiAutoDeactive());
    }
}

void Panel_IngameUI::Hide() {
    m_NotiHide.Stop();
    notiIndicator.SetActive(false);
}

Engine::Routine Panel_IngameUI::NotiAutoDeactive() {
    co_await Engine::WaitForSeconds(notiIndicator.time);
    notiIndicator.SetActive(false);
}

void Panel_IngameUI::NotiFunc(const UIEvent::InGameUIMessage& e) {
    if (e.Active) Show(Tr(e.Desc), e.AutoDeActive, e.Time);
    else Hide();
}

void Panel_IngameUI::PrintFunc(const UIEvent::InGameUIPrint& e) {
    // The number of the enum value, written as text, is the key given to Tr: a value of 12 looks
    // up "12". Renumbering the enum would change the messages.
    if (e.Active) Show(Tr(std::to_string(static_cast<int>(e.P))), e.AutoDeActive, e.Time);
    else Hide();
}

void Panel_IngameUI::SetTurnDiceButtonFunc(const UIEvent::ShowDice& e) {
    if (diceUI == nullptr) {
        Engine::Log::Warning("[Panel_IngameUI.ShowTurnDiceButtonFunc] obj_RoollDice was null");
        return;
    }
    // Stopped for both kinds of request: a second show restarts the delay, and a hide during the
    // delay keeps the button from appearing afterwards.
    m_DiceShow.Stop();
    if (e.Active) {
        m_DiceShow = StartCoroutine(DiceRoutine(e.IsDouble));
        return;
    }
    // The turn has moved on without this button (another player's turn, the server's own roll, an
    // action): it goes, and a routine that would still show it is cancelled.
    diceUI->SetActive(false);
    // When the button is to be shown, DiceRoutine raises the double notice itself, so this covers
    // only the hiding case.
    if (e.IsDouble) RaiseNotice(eImageNotice::DoubleTurn);
}

void Panel_IngameUI::CloseOrderRoll() {
    // Hiding the two objects is not enough while Seat is running, since its callback would open
    // them again; the flag stops that.
    m_OrderRollDone = true;
    SetActive(PlayOrderPopup, false);
    SetActive(diceUI, false);
}

std::string Panel_IngameUI::TurnVoice() {
    const UserManager& user = UserManager::Instance();
    // The current character's unique identifier leads to the inventory item, and the item's id,
    // not that identifier, is the key into the character table.
    const CharItem* item = user.GetCharItem(user.CharUid());
    if (item == nullptr) return {};
    const auto& table = TableManager::Instance().CharacterInfos();
    const auto it = table.find(item->id);
    return it != table.end() ? it->second.Sound : std::string();
}

// The voice and the notice start at once and the button follows DICE_DELAY_SECONDS later. Stopping
// m_DiceShow during the wait cancels only the button.
Engine::Routine Panel_IngameUI::DiceRoutine(bool isDouble) {
    const std::string voice = TurnVoice();
    if (!voice.empty())
        if (SoundManager* sound = SoundManager::Instance()) sound->Play_One(voice);
    RaiseNotice(isDouble ? eImageNotice::DoubleTurn : eImageNotice::Turn);
    co_await Engine::WaitForSeconds(DICE_DELAY_SECONDS);
    SetActive(diceUI, true);
}

void Panel_IngameUI::PlayOrderPopupToggle(const UIEvent::PlayOrderPopup& e) {
    (void)e;
    // A toggle, not a setter: the result depends on the popup's present state, and two events in a
    // row cancel out.
    if (PlayOrderPopup != nullptr) PlayOrderPopup->SetActive(!PlayOrderPopup->activeSelf());
}

void Panel_IngameUI::Bankrupt(const UIEvent::Bankrupt& e) {
    if (UserHud* hud = GetHud(e.UserID)) hud->Bankrupt();
}

void Panel_IngameUI::ChangeCard(const UIEvent::ChangeCard& e) {
    if (UserHud* hud = GetHud(e.UserID)) hud->ChangeCard(e.cardCode);
}

void Panel_IngameUI::ImageNotice(const UIEvent::ImageNotice& e) {
    if (e.IsShow) {
        ShowImageNotice(e.eNotice, e.EAction);
        return;
    }
    const auto it = NoticeObjList.find(e.eNotice);
    if (it != NoticeObjList.end()) SetActive(it->second, false);
    // Hiding runs the callback at once, whereas showing runs it from NoticeRoutine after its
    // waits.
    if (e.EAction) e.EAction();
}

void Panel_IngameUI::ShowImageNotice(eImageNotice notice, std::function<void()> callback) {
    const auto it = NoticeObjList.find(notice);
    StartCoroutine(NoticeRoutine(it != NoticeObjList.end() ? it->second : nullptr, std::move(callback)));
}

// The picture takes the place of the one-line message, which is hidden first. The callback comes
// after 1.0 + 0.5 = 1.5 s and before the picture is switched off, so what it starts begins with
// the picture still up.
Engine::Routine Panel_IngameUI::NoticeRoutine(Engine::GameObject* picture, std::function<void()> callback) {
    if (notiIndicator.Visible()) Hide();
    SetActive(picture, true);
    co_await Engine::WaitForSeconds(NOTICE_SECONDS);
    co_await Engine::WaitForSeconds(NOTICE_EXTRA_SECONDS);
    if (callback) callback();
    SetActive(picture, false);
}

}  // namespace Velmor
