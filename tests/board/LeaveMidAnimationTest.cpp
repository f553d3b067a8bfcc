// Leaving a game while the board is animating: at each moment of a throw, a walk, a payment or a
// building, ending the game neither crashes (the sanitizer build runs this) nor leaves anything of
// the game in the scene, and nothing of it reports an end afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <map>
#include <string>

#include "BoardTestWorld.h"
#include "engine/scene/SceneManager.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// The names of the scene's objects, counted.
std::map<std::string, int> SceneNames() {
    std::map<std::string, int> names;
    Engine::SceneManager::VisitAll([&](Engine::GameObject* o) { ++names[o->name()]; }, true);
    return names;
}

// What `after` has more or less of than `before`, by name.
std::map<std::string, int> Difference(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::map<std::string, int> diff;
    for (const auto& [name, count] : after) diff[name] += count;
    for (const auto& [name, count] : before) diff[name] -= count;
    std::erase_if(diff, [](const auto& entry) { return entry.second == 0; });
    return diff;
}

struct Moment {
    const char* name;
    // What is received once the game is loaded.
    std::string message;
    // True when the moment to leave has come (polled frame by frame).
    std::function<bool(BoardTestWorld&)> reached;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

Dice* DiceOf(BoardTestWorld& w) { return w.gm->gameObject()->GetComponent<Dice>(); }

const std::string TURN_DICE = R"({"cmd":"bct_turn_dice","result":"1","dice":[3,4]})";

class LeaveMidAnimation : public ::testing::TestWithParam<Moment> {};

TEST_P(LeaveMidAnimation, EndingTheGameLeavesNothingOfItBehind) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    w.AddPlayer(BoardTestWorld::ME, 0);
    w.AddPlayer("p2", 1, "Dodo001", "Tile01");
    auto ends = [&] { return w.SentOf("noti_action_end").size(); };

    // What an ended game leaves (the menu's panels) does not depend on the moment: a first game
    // ended at rest shows it, and a second one left at the moment must leave the same.
    auto play = [&](const Moment& m) {
        w.Receive(R"({"cmd":"enter_game","result":"1"})");
        const std::size_t loaded = ends() + 1;
        ASSERT_TRUE(w.RunUntil([&] { return ends() >= loaded; }, 3000));
        // The HUD corners the payments fly between.
        w.gm->UserObjectPosition[BoardTestWorld::ME] = 0;
        w.gm->UserObjectPosition["p2"] = 1;
        if (!m.message.empty()) w.Receive(m.message);
        if (m.reached) {
            ASSERT_TRUE(w.RunUntil([&] { return m.reached(w); }, 3000)) << m.name;
        }
        const std::size_t endsAtLeaving = ends();
        w.gm->GameEnd();
        w.engine.Advance(5.0);
        EXPECT_EQ(ends(), endsAtLeaving) << m.name << ": something of the game reported an end after it";
        EXPECT_EQ(w.gm->gameObject()->GetComponent<Dice>(), nullptr);
    };
    play(Moment{"at rest", "", {}});
    const std::map<std::string, int> atRest = SceneNames();
    const Moment& m = GetParam();
    play(m);
    EXPECT_EQ(Difference(atRest, SceneNames()), (std::map<std::string, int>{})) << m.name;
}

std::string Walk(const std::string& owner) {
    return R"({"cmd":"bct_action","result":"1","owner":")" + owner +
           R"(","action":0,"target":0,"arg":{"moveList":["Tile02","Tile03","Tile04"]}})";
}

const Moment MOMENTS[] = {
    {"during the throw", TURN_DICE,
     [](BoardTestWorld& w) { return DiceOf(w) != nullptr && DiceOf(w)->dice() != nullptr; }},
    {"during the total", TURN_DICE,
     [](BoardTestWorld& w) { return DiceOf(w) != nullptr && DiceOf(w)->DiceNumber() != nullptr; }},
    {"during a walk", Walk("p2"),
     [](BoardTestWorld& w) { return w.gm->GetUserDataReferUID("p2")->CurrentPos == "Tile02"; }},
    {"during the payment", R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile03","buildinglevel":[0]})",
     [](BoardTestWorld&) { return Engine::GameObject::FindInScenes("Fx_Money_take") != nullptr; }},
    {"during the building",
     R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile03","buildinglevel":[0,1,1,1]})",
     [](BoardTestWorld& w) {
         ITileInfo* tile = w.gm->Map() != nullptr ? w.gm->Map()->FindTile("Tile03") : nullptr;
         return tile != nullptr && tile->TileOwner() == "p2";
     }},
};

INSTANTIATE_TEST_SUITE_P(Moments, LeaveMidAnimation, ::testing::ValuesIn(MOMENTS),
                         [](const ::testing::TestParamInfo<Moment>& row) {
                             std::string n = row.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
