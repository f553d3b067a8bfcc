#pragma once
// The polite bot of `--autoplay`: it drives the screens as a player would, one action at a time
// with a short pause between actions. It signs in as a guest (the given code, else the one kept
// in its preferences, else a new one that it keeps), signs up when asked (the given nickname or a
// generated one, the first starting character), takes a held seat of a running game back when
// the server offers it (the popup's yes), enters the lobby, joins the first listed room
// with a free seat (waiting for one when there is none), readies, and starts the game once it
// owns the room and every seat is ready. In a game it presses and releases the roll button when it
// is shown, answers the decision panels (build, landmark, resort, takeover, escape, shortfall,
// card, auction) with one of their shown buttons (each opening once, but the auction, where it may
// bid again), and answers the tile picks (world-tour
// destination, olympic host, land to auction) by tapping, through the board's touch picker, a
// tile the pick accepts, chosen by a generator seeded from `--autoplay-seed`; where it knows no
// question on screen it does nothing. At the result it confirms the list after a short look and is
// back at the menu. Optionally it makes the room itself (a number of seats) instead of joining
// one, quits back at the menu after a number of games, and screenshots the board at its first few
// rolls, the result and the menu after it.
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Velmor::App {

class Autoplay : public Engine::Component {
public:
    static constexpr const char* PREF_GUEST_CODE = "AUTOPLAY_GUEST_CODE";
    static constexpr double ACTION_PAUSE = 0.4;     // real seconds between two actions
    static constexpr double REPEAT_PAUSE = 3.0;     // before the same action is tried again
    static constexpr double RESULT_PAUSE = 2.0;     // real seconds the result list is looked at
    static constexpr double MENU_PAUSE = 1.0;       // at the menu before quitting after the last game
    static constexpr int SHOT_ROLLS[] = {1, 4, 8};  // the own rolls at which the board is screenshot

    // Creates a persistent object running the bot.
    static Autoplay* Create(std::string guestCode, std::string nickname, unsigned seed = 1);

    // The guest code to sign in with: the given one, else the kept one, else a new one (kept).
    static std::string ResolveGuestCode(const std::string& given);
    // A nickname without spaces from a guest code ("Bot" and five digits of the code's hash, none
    // of the code itself).
    static std::string GeneratedNickname(const std::string& code);

    const std::string& LastAction() const { return m_LastAction; }

    // Makes a room of this many seats (2 to 4) in the lobby instead of joining one; 0: joins.
    void SetRoomSeats(int seats) { m_RoomSeats = seats; }
    // Quits the program (code 0) back at the menu once this many games are over; 0: never.
    void SetGamesToPlay(int games) { m_GamesToPlay = games; }
    // Folder for screenshots ("board_roll01.png"..., "result.png", "menu.png"); empty: none.
    void SetShotsFolder(std::string folder) { m_ShotsFolder = std::move(folder); }
    int GamesPlayed() const { return m_GamesPlayed; }

protected:
    void Update() override;

private:
    // Tries one action on the screens as they are; true when it acted.
    bool Act();
    bool Once(const std::string& action);
    bool Click(const std::string& path);
    // A tile pick of the game manager, answered by a tap on an accepted tile.
    bool PickTile();
    // The roll button: pressed in one action, released in the next.
    bool RollDice();
    // An open decision panel, answered with one of its shown buttons.
    bool AnswerPanel();
    // The result list, confirmed after a look; the game is over on this side.
    bool ConfirmResult();
    // The lobby with a room to make: the form opened, filled in and sent.
    bool MakeRoom();
    void Shot(const std::string& file) const;

    std::string m_GuestCode;
    std::string m_Nickname;
    std::string m_LastAction;
    double m_SinceAction = 0.0;
    double m_SinceRepeat = 0.0;
    std::mt19937 m_Random{1};
    Engine::Ref<Engine::Component> m_PressedDice;   // the roll button held down, until released
    // The panels answered that are still open: a panel that does not close on its answer (the
    // shortfall warning) is answered once, not again every few seconds.
    std::vector<Engine::Ref<Engine::Component>> m_Answered;
    int m_RoomSeats = 0;
    int m_GamesToPlay = 0;
    int m_GamesPlayed = 0;
    int m_Rolls = 0;                // own rolls in this game
    double m_ResultShownFor = 0.0;  // real seconds the result list has been open
    double m_MenuShownFor = 0.0;    // real seconds at the menu after the last game
    std::string m_ShotsFolder;
};

}  // namespace Velmor::App
