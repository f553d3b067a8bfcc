#pragma once
// The polite bot of `--autoplay`: it drives the screens as a player would, one action at a time
// with a short pause between actions. It signs in as a guest (the given code, else the one kept
// in its preferences, else a new one that it keeps), signs up when asked (the given nickname or a
// generated one, the first starting character), enters the lobby, joins the first listed room
// with a free seat (waiting for one when there is none), readies, and starts the game once it
// owns the room and every seat is ready. In a game it presses and releases the roll button when it
// is shown, answers the decision panels (build, landmark, resort, takeover, escape, shortfall,
// card, auction) with one of their shown buttons (each opening once, but the auction, where it may
// bid again), and answers the tile picks (world-tour
// destination, olympic host, land to auction) by tapping, through the board's touch picker, a
// tile the pick accepts, chosen by a generator seeded from `--autoplay-seed`; where it knows no
// question on screen it does nothing.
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

    // Creates a persistent object running the bot.
    static Autoplay* Create(std::string guestCode, std::string nickname, unsigned seed = 1);

    // The guest code to sign in with: the given one, else the kept one, else a new one (kept).
    static std::string ResolveGuestCode(const std::string& given);
    // A nickname without spaces from a guest code ("Bot" and five digits of the code's hash, none
    // of the code itself).
    static std::string GeneratedNickname(const std::string& code);

    const std::string& LastAction() const { return m_LastAction; }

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
};

}  // namespace Velmor::App
