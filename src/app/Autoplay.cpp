/*
 * Plays the client on its own, from sign-in through lobby and games back to the menu. Update runs
 * the timers and, once ACTION_PAUSE has passed, lets Act take one step; Act has no stored state
 * machine but looks at which panels are active and handles the first that matches. Once stands
 * before nearly every step, logging it and holding back quick repeats. Controls are found by their
 * path in the scene, so renaming a UI object stops the step that uses it. Choices in a game come
 * from the seeded m_Random.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <functional>
#include <random>

#include "app/UiScriptRunner.h"
#include "board/DiceUI.h"
#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Camera.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Loop.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIToggle.h"
#include "game/GameManager.h"
#include "ui/UIManager.h"

namespace Velmor::App {
namespace {

// Null both for an object that does not exist and for one that is hidden, itself or through a
// parent, so callers need just one test.
Engine::GameObject* Active(const std::string& path) {
    Engine::GameObject* o = UiScriptRunner::FindPath(path);
    return o != nullptr && o->activeInHierarchy() ? o : nullptr;
}

constexpr const char* MENU_PANEL = "Panel_MainUI/Contents";

// The result list when it is open (it lives under the in-game HUD).
Engine::GameObject* ResultPanel() {
    UIManager* ui = UIManager::Instance();
    UIBase* panel = ui != nullptr ? ui->mGameResult.Get() : nullptr;
    return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel->gameObject() : nullptr;
}

bool SetInput(const std::string& path, const std::string& text) {
    Engine::GameObject* o = Active(path);
    auto* input = o != nullptr ? o->GetComponent<Engine::UIInput>() : nullptr;
    if (input == nullptr) return false;
    input->SetValue(text);
    return true;
}

}  // namespace

Autoplay* Autoplay::Create(std::string guestCode, std::string nickname, unsigned seed) {
    Engine::GameObject* o = Engine::GameObject::Create("Autoplay");
    // The bot has to outlive scene changes, since it plays on from sign-in through the games.
    Engine::SceneManager::DontDestroyOnLoad(o);
    auto* bot = o->AddComponent<Autoplay>();
    bot->m_Random.seed(seed);
    // The code must be settled before the nickname, which may be derived from it.
    bot->m_GuestCode = ResolveGuestCode(guestCode);
    bot->m_Nickname = nickname.empty() ? GeneratedNickname(bot->m_GuestCode) : std::move(nickname);
    // The code signs the guest in: the log shows none of it.
    Engine::Log::Info("Autoplay: guest *********** as " + bot->m_Nickname);
    return bot;
}

// A given code is used as it stands and is not saved. Otherwise the code kept in the preferences
// is used again, so that the bot returns as the same guest; if that is not exactly 11 digits, a
// new one is drawn and saved.
std::string Autoplay::ResolveGuestCode(const std::string& given) {
    if (!given.empty()) return given;
    std::string kept = Engine::PlayerPrefs::GetString(PREF_GUEST_CODE);
    if (kept.size() == 11 && kept.find_first_not_of("0123456789") == std::string::npos) return kept;
    // Not the game's seeded generator: two bots started alike must not share a code.
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 9);
    std::string code = "9";   // bots' codes start with 9, so they are told apart in server logs
    // Ten random digits after the leading 9 make up the 11 that the check above asks for.
    for (int i = 0; i < 10; ++i) code.push_back(static_cast<char>('0' + digit(device)));
    Engine::PlayerPrefs::SetString(PREF_GUEST_CODE, code);
    Engine::PlayerPrefs::Save();
    return code;
}

std::string Autoplay::GeneratedNickname(const std::string& code) {
    // Five digits of the code's hash: the nickname is shown to every player and must not carry
    // any of the code itself.
    std::string digits = std::to_string(std::hash<std::string>{}(code) % 100000);
    // Pads to five digits: a remainder of 42 becomes "00042" and the name "Bot00042". The
    // remainder is below 100000, so the subtraction cannot go under zero.
    digits.insert(0, 5 - digits.size(), '0');
    return "Bot" + digits;
}

void Autoplay::Update() {
    // Unscaled time keeps the bot's pauses the same whatever the game's time scale is. The timers
    // run on before the early return below, so they also count while the bot waits.
    m_SinceAction += Engine::Time::unscaledDeltaTime();
    m_SinceRepeat += Engine::Time::unscaledDeltaTime();
    // Measures how long the result has been open without a break; it falls back to 0 as soon as
    // the panel is hidden.
    m_ResultShownFor = ResultPanel() != nullptr ? m_ResultShownFor + Engine::Time::unscaledDeltaTime() : 0.0;
    // With m_GamesToPlay at 0 this stays false and the bot plays on without end.
    const bool done = m_GamesToPlay > 0 && m_GamesPlayed >= m_GamesToPlay;
    m_MenuShownFor = done && Active(MENU_PANEL) ? m_MenuShownFor + Engine::Time::unscaledDeltaTime() : 0.0;
    if (m_SinceAction < ACTION_PAUSE) return;
    // If nothing was done the timer is not reset, so the next Update tries again at once instead
    // of waiting another pause.
    if (Act()) m_SinceAction = 0.0;
}

// Refuses an action equal to the last one until REPEAT_PAUSE has passed, which gives the UI or the
// server time to react to the first press. A true answer also logs and records the action, so call
// it last, after the other conditions. Only the latest action is remembered: a different one in
// between lifts the wait.
bool Autoplay::Once(const std::string& action) {
    if (action == m_LastAction && m_SinceRepeat < REPEAT_PAUSE) return false;
    Engine::Log::Info("Autoplay: " + action);
    m_LastAction = action;
    m_SinceRepeat = 0.0;
    return true;
}

bool Autoplay::Click(const std::string& path) {
    Engine::GameObject* o = Active(path);
    auto* button = o != nullptr ? o->GetComponent<Engine::UIButton>() : nullptr;
    // A disabled button is left alone, so the bot presses only what a player could press.
    if (button == nullptr || !button->isEnabled()) return false;
    button->Click();
    return true;
}

// The order of the tests is the priority, as several panels can be active together. A return of
// false inside a branch means waiting on that screen without trying those further down.
bool Autoplay::Act() {
    // A popup first: its OK (or Yes) closes it.
    if (Active("Panel_CommonPopup/Contents")) {
        if (Active("Panel_CommonPopup/Contents/Btn_ok") && Once("popup ok")) return Click("Panel_CommonPopup/Contents/Btn_ok");
        if (Active("Panel_CommonPopup/Contents/Btn_YesNo/Btn_yes") && Once("popup yes"))
            return Click("Panel_CommonPopup/Contents/Btn_YesNo/Btn_yes");
        // While a popup is open, nothing behind it is touched.
        return false;
    }
    // In a game: the result, a decision panel, the roll button, a tile to pick.
    if (ConfirmResult()) return true;
    if (AnswerPanel()) return true;
    if (RollDice()) return true;
    if (PickTile()) return true;
    // Sign-up.
    if (Active("NickName/Contents")) {
        if (!Once("sign up")) return false;
        SetInput("NickName/Contents/txtNickname", m_Nickname);
        if (Engine::GameObject* first = Active("NickName/Contents/Chars/char1"))
            if (auto* toggle = first->GetComponent<Engine::UIToggle>()) toggle->Set(true);
        return Click("NickName/Contents/Btn_OK");
    }
    // Sign-in with the guest code.
    if (Active("LoginBTN")) {
        // Signing in takes two steps: the first opens the code box, and a later call finds it
        // open, fills it in and confirms.
        if (!Active("LoginBTN/Input_Code")) return Once("open guest code") && Click("LoginBTN/Btn_Guest");
        if (!Once("guest login")) return false;
        SetInput("LoginBTN/Input_Code/Contents/InputLabel", m_GuestCode);
        return Click("LoginBTN/Input_Code/Contents/Btn_OK");
    }
    // The ready room.
    if (Active("Panel_Ready")) {
        if (Active("Panel_Ready/Btn_Ready")) return Once("ready") && Click("Panel_Ready/Btn_Ready");
        GameManager* game = GameManager::Instance();
        // Start is pressed only by the owner and only when all are ready; until then the bot waits
        // in the room.
        const bool mayStart = game != nullptr && game->PlayerIsOwner() && game->IsAllReady();
        if (Active("Panel_Ready/Btn_Start") && mayStart) return Once("start game") && Click("Panel_Ready/Btn_Start");
        return false;
    }
    // The lobby: a room to make, or the first room with a free seat.
    if (m_RoomSeats > 0 && MakeRoom()) return true;
    if (Engine::GameObject* grid = Active("Panel_RoomLists/Contents/Scroll View/Grid")) {
        for (const auto& slot : grid->childObjects()) {
            // A slot about to be destroyed can still be among the children while the list is
            // rebuilt, and must not be clicked.
            if (slot->IsBeingDestroyed() || !slot->activeInHierarchy()) continue;
            Engine::GameObject* join = slot->Find("Btn_Join");
            auto* button = join != nullptr ? join->GetComponent<Engine::UIButton>() : nullptr;
            if (button != nullptr && button->isEnabled() && join->activeInHierarchy()) {
                // The pause applies to joining as such, not to one slot, so there is no point in
                // trying the next slot.
                if (!Once("join room")) return false;
                button->Click();
                return true;
            }
        }
        return false;   // no free seat yet: the list refreshes when rooms change
    }
    // The main menu: after the last game, quit; else go to the lobby.
    if (m_GamesToPlay > 0 && m_GamesPlayed >= m_GamesToPlay && Active(MENU_PANEL)) {
        if (m_MenuShownFor < MENU_PAUSE || !Once("quit")) return false;
        Shot("menu.png");
        Engine::Log::Info("Autoplay: " + std::to_string(m_GamesPlayed) + " game(s) played; quitting");
        Engine::Loop::Quit(0);
        return true;
    }
    if (Active("Panel_MainUI")) return Once("enter lobby") && Click("Panel_MainUI/Contents/Bottom/Btn_Start");
    return false;
}

// Finds an open decision panel and presses one of its usable buttons at random. The slots are
// member pointers, so the table can be static while the panels are read from the current UIManager
// on each call.
bool Autoplay::AnswerPanel() {
    // The decision panels by their slots, with the buttons that answer them.
    using Slot = Engine::Ref<UIBase> UIManager::*;
    static const std::vector<std::pair<Slot, std::vector<std::string>>> panels = {
        {&UIManager::mBuyBuildPanel, {"Contents/Btns/Btn_yes", "Contents/Btns/Btn_no"}},
        {&UIManager::mBuyLandmarkPanel, {"Contents/Btns/Btn/Btn_yes", "Contents/Btn_Exit"}},
        {&UIManager::mBuyResortkPanel, {"Contents/Buttons/Btn_buy", "Contents/Btn_Exit"}},
        {&UIManager::mTakeoverPanel, {"Contents/Buttons/Btn_takeover", "Contents/Buttons/Btn_cancel"}},
        {&UIManager::mEscapePanel, {"Contents/Btns/Btn_Dice", "Contents/Btns/Btn_Money", "Contents/Btns/Btn_Card"}},
        {&UIManager::mLackPopup, {"Contents/Steps/Btn_Loan", "Contents/Steps/Btn_Sell", "Contents/Steps/Btn_bankrupt"}},
        {&UIManager::mCardSelectPanel,
         {"SelectionBtn_Collect/SelectionBtn_Collect_Keep", "SelectionBtn_Collect/SelectionBtn_Collect_Drop",
          "SelectionBtn_Use/SelectionBtn_Use_Yes", "SelectionBtn_Use/SelectionBtn_Use_No"}},
        {&UIManager::mAuctionPanel, {"Contents/Bid/Btn_Up", "Contents/Bid/Btn_Giveup"}},
    };
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return false;
    for (const auto& [slot, buttons] : panels) {
        UIBase* panel = (ui->*slot).Get();
        if (panel == nullptr || !panel->gameObject()->activeInHierarchy()) continue;
        std::vector<Engine::UIButton*> shown;
        for (const std::string& path : buttons) {
            Engine::GameObject* o = panel->gameObject()->Find(path);
            auto* button = o != nullptr && o->activeInHierarchy() ? o->GetComponent<Engine::UIButton>() : nullptr;
            if (button != nullptr && button->isEnabled()) shown.push_back(button);
        }
        // Goes on to the next panel when this one offers no button or was answered a moment ago.
        if (shown.empty() || !Once("answer " + panel->gameObject()->name())) continue;
        // Both bounds are inclusive, hence size - 1; the test for an empty list above keeps that
        // from wrapping around. With two of three buttons enabled, the index is 0 or 1.
        Engine::UIButton* choice = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(m_Random)];
        Engine::Log::Info("Autoplay: press " + choice->gameObject()->name());
        choice->Click();
        return true;
    }
    return false;
}

// Leaves the result on show for RESULT_PAUSE, as timed by Update, before closing it. This is the
// one place where a finished game is counted, which in turn decides when the bot quits.
bool Autoplay::ConfirmResult() {
    Engine::GameObject* panel = ResultPanel();
    if (m_ResultShownFor < RESULT_PAUSE || panel == nullptr) return false;
    Engine::GameObject* ok = panel->Find("Contents/Btn_OK");
    auto* button = ok != nullptr && ok->activeInHierarchy() ? ok->GetComponent<Engine::UIButton>() : nullptr;
    if (button == nullptr || !button->isEnabled() || !Once("confirm the result")) return false;
    // Requested before the click, while the result is still open.
    Shot("result.png");
    button->Click();
    ++m_GamesPlayed;
    // Starts the roll count afresh, so each game takes its board pictures at the same rolls.
    m_Rolls = 0;
    Engine::Log::Info("Autoplay: game over (" + std::to_string(m_GamesPlayed) + " played)");
    return true;
}

// Works in two steps over separate calls: the first opens the form, the next fills it in and
// creates the room. The form is tested first because the button that opens it may still be active
// behind it.
bool Autoplay::MakeRoom() {
    if (Active("Panel_CreateRoom/Contents")) {
        if (!Once("make a room of " + std::to_string(m_RoomSeats))) return false;
        SetInput("Panel_CreateRoom/Contents/RoomTitle/Field", m_Nickname);
        // The seat toggles are named by their number, so 3 seats lead to
        // "Panel_CreateRoom/Contents/Player/3".
        const std::string seats = "Panel_CreateRoom/Contents/Player/" + std::to_string(m_RoomSeats);
        if (Engine::GameObject* toggle = Active(seats))
            if (auto* t = toggle->GetComponent<Engine::UIToggle>()) t->Set(true);
        return Click("Panel_CreateRoom/Contents/Btn_create");
    }
    if (!Active("Panel_RoomLists/Contents/Btn_CreateRoom")) return false;
    return Once("open the room form") && Click("Panel_RoomLists/Contents/Btn_CreateRoom");
}

void Autoplay::Shot(const std::string& file) const {
    // An empty folder means that no pictures are wanted.
    if (!m_ShotsFolder.empty()) Engine::Graphics::Screenshot(m_ShotsFolder + "/" + file);
}

// A roll takes two calls: one presses the dice and remembers them in m_PressedDice, a later one
// releases them. As the press counts as an action, at least ACTION_PAUSE lies between the two.
bool Autoplay::RollDice() {
    if (auto* held = dynamic_cast<DiceUI*>(m_PressedDice.Get())) {
        // Forgotten before the visibility test, so dice hidden in the meantime are dropped and not
        // released later.
        m_PressedDice = nullptr;
        if (!held->gameObject()->activeInHierarchy()) return false;
        Engine::Log::Info("Autoplay: release the dice");
        held->OnRelease();
        return true;
    }
    auto* button = Engine::SceneManager::FindObjectOfType<DiceUI>(false);
    // Once comes last in the test, so m_Rolls goes up only when the dice are really pressed.
    if (button == nullptr || !button->gameObject()->activeInHierarchy() || !Once("press the dice")) return false;
    ++m_Rolls;
    for (int at : SHOT_ROLLS) {
        if (at != m_Rolls) continue;
        std::string name = std::to_string(at);
        // Pads to two digits: roll 5 gives "board_roll05.png", roll 12 stays "12". The min keeps
        // the subtraction from going below zero for longer numbers.
        name.insert(0, 2 - std::min<std::size_t>(2, name.size()), '0');
        Shot("board_roll" + name + ".png");
    }
    button->OnPress();
    m_PressedDice = button;
    return true;
}

// Acts only in the three selection modes named below. It gathers the tiles that the mode accepts,
// picks one at random and taps it on the screen.
bool Autoplay::PickTile() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return false;
    const TileSelectType mode = game->SelectType();
    if (mode != TileSelectType::TileSelect_CruiseTravel && mode != TileSelectType::TileSelect_Olympic &&
        mode != TileSelectType::TileSelect_Auction)
        return false;
    Ingame_Map* map = game->gameObject()->GetComponent<Ingame_Map>();
    Engine::Camera* camera = Engine::Camera::main();
    if (map == nullptr || camera == nullptr) return false;
    // The tiles the pick accepts; for an auction the unowned land and resorts the board offers.
    std::vector<TileInfo*> accepted;
    for (TileInfo* tile : map->Tiles()) {
        const TileType type = tile->TileData.eTileType;
        // Travel accepts every tile except those of the cruise type itself. The Olympic pick needs
        // a tile of the player's own; the test for an empty owner keeps unowned tiles from
        // matching an empty uid.
        const bool ok = mode == TileSelectType::TileSelect_CruiseTravel ? type != TileType::TileType_CruiseTravel
                        : mode == TileSelectType::TileSelect_Olympic
                            ? !tile->TileOwner().empty() && tile->TileOwner() == GameManager::MyUID()
                            : tile->TileOwner().empty() &&
                                  (type == TileType::TileType_Land || type == TileType::TileType_VacationSpot);
        if (ok) accepted.push_back(tile);
    }
    if (accepted.empty() || !Once("pick a tile")) return false;
    TileInfo* tile = accepted[std::uniform_int_distribution<std::size_t>(0, accepted.size() - 1)(m_Random)];
    const Engine::Vector3 screen = camera->WorldToScreenPoint(tile->transform()->position());
    // A point that is not in front of the camera has no usable screen position, so no tap is sent.
    if (screen.z <= 0) return false;
    Engine::Log::Info("Autoplay: tap " + tile->TileData.ObjectID);
    // Goes in as a tap at the tile's screen position instead of calling the tile, so the pick
    // takes the same way as a player's.
    Engine::Input::InjectTap({screen.x, screen.y});
    return true;
}

}  // namespace Velmor::App
