// The dice: the model of the reported pair, the total pop-up with its double mark, the action
// end once both have played; the roll button's requests and its gauge.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestWorld.h"
#include "board/AnimatorEvent.h"
#include "board/DiceUI.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "ui/UIManager.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Runs the dice in simulated time and checks both what appears in the scene and what reaches the
// fake transport. A throw has two timed stages: the model of the pair plays for about 1.6 s, then
// the total pops up for about 1.2 s, and after that the end code is sent. The tests advance the
// engine to just past a stage before looking, so a change in clip length shifts what they find.
// The derived fixture adds a roll button whose gauge moves with engine frames while it is pressed.
class Dices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        objects = Engine::GameObject::Create("Objects");
        // CreateDiceObj hangs the model on one of these spots. The tests check the User_ and Pos_
        // prefixes rather than full names, so they hold whichever spot is picked.
        for (int k = 0; k < 4; ++k) {
            Engine::GameObject* area = Engine::GameObject::Create("User_" + std::to_string(k), objects);
            for (int p = 0; p < 5; ++p) Engine::GameObject::Create("Pos_" + std::to_string(p), area);
        }
        dice = world.gm->gameObject()->AddComponent<Dice>();
    }

    // Counts the sent end notices that carry one code, so a test can tell a single report from
    // none or a repeated one. The turn roll ends with 603, the ordering roll with 605 and the jail
    // roll with 610.
    int Ends(const char* code) const {
        int n = 0;
        for (const auto& m : world.SentOf("noti_action_end")) n += m.at("EAction") == code ? 1 : 0;
        return n;
    }

    BoardTestWorld world;
    Engine::GameObject* objects = nullptr;
    Dice* dice = nullptr;
};

// Covers all 36 ordered pairs, because 1_2 and 2_1 are separate models. The last clip event has to
// call EndDelegate exactly at the clip's length, so that the end is signalled neither before the
// throw has played nor not at all.
TEST_F(Dices, EveryPairHasItsThrowEndingInTheRelayEvent) {
    for (int a = 1; a <= 6; ++a) {
        for (int b = 1; b <= 6; ++b) {
            const std::string path = "Model/DiceModel/Dice_" + std::to_string(a) + "_" + std::to_string(b);
            SCOPED_TRACE(path);
            Engine::GameObject* model = dice->CreateDice(path);
            ASSERT_NE(model, nullptr);
            EXPECT_NE(model->GetComponent<AnimatorEvent>(), nullptr);
            auto* anim = model->GetComponent<Engine::Animation>();
            ASSERT_NE(anim, nullptr);
            const Engine::AnimationClip* clip = anim->GetClip(anim->clip);
            ASSERT_NE(clip, nullptr);
            ASSERT_FALSE(clip->events.empty());
            EXPECT_EQ(clip->events.back().function, "EndDelegate");
            EXPECT_FLOAT_EQ(clip->events.back().time, clip->length);
            // No frame runs inside the loop, so the model is destroyed immediately instead of
            // piling up with the others.
            Engine::DestroyImmediate(model);
        }
    }
}

TEST_F(Dices, ADoubleShowsItsModelTheTotalAndTheDoubleMarkThenReports) {
    Engine::LogCapture log;
    dice->CreateDiceObj({3, 3}, objects, EAction::TurnDiceEnd, false);
    Engine::GameObject* model = dice->dice();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Dice_3_3");
    Engine::Transform* spot = model->transform()->parent();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->gameObject()->name().rfind("Pos_", 0), 0u);
    EXPECT_EQ(spot->parent()->gameObject()->name().rfind("User_", 0), 0u);
    EXPECT_EQ(dice->DiceNumber(), nullptr);

    world.engine.Advance(1.62);   // the throw has played
    Engine::GameObject* number = dice->DiceNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->transform()->parent(), UIManager::RootObj()->transform());
    auto* sprite = number->GetComponent<Engine::UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteName(), "dice_6");
    Engine::GameObject* mark = number->Find("Label");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    // The total is visible but still playing, so nothing may be reported yet. The code is due by
    // 1.62 + 1.25 = 2.87 s, once both stages are over.
    EXPECT_EQ(Ends("603"), 0);

    world.engine.Advance(1.25);   // the total has played
    EXPECT_EQ(Ends("603"), 1);
    EXPECT_EQ(dice->dice(), nullptr);
    EXPECT_EQ(dice->DiceNumber(), nullptr);
    EXPECT_TRUE(log.Contains("Dice animation end"));
}

// 2 + 5 selects the sprite dice_7. The mark's object is part of the pop-up here too and is merely
// inactive, so it must be found first and then be off.
TEST_F(Dices, APairThatIsNoDoubleShowsItsTotalWithoutTheMark) {
    dice->CreateDiceObj({2, 5}, objects, EAction::OrderDiceEnd, true);
    Engine::GameObject* model = dice->dice();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Dice_2_5");
    EXPECT_TRUE(dice->OtherUser());
    world.engine.Advance(1.62);
    Engine::GameObject* number = dice->DiceNumber();
    ASSERT_NE(number, nullptr);
    auto* sprite = number->GetComponent<Engine::UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteName(), "dice_7");
    Engine::GameObject* mark = number->Find("Label");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->activeSelf());
    world.engine.Advance(1.25);
    EXPECT_EQ(Ends("605"), 1);
}

TEST_F(Dices, ValuesOutsideOneToSixAreRefusedAndThePreviousPairShown) {
    EXPECT_TRUE(dice->Roll({4, 1}));
    // Each pair breaks one bound: first value too low, first too high, second too low, second too
    // high. A refused pair must leave the stored 4 and 1 untouched, including its valid half.
    const std::array<std::int32_t, 2> bad[] = {{0, 3}, {7, 1}, {2, -1}, {6, 7}};
    for (const auto& pair : bad) {
        EXPECT_FALSE(dice->Roll(pair));
        EXPECT_EQ(dice->wantDiceValue(), (std::array<std::int32_t, 2>{4, 1}));
    }
    // {9, 9} is refused as well, so the throw falls back on the stored pair and still has a model
    // to show.
    dice->CreateDiceObj({9, 9}, objects, EAction::JailDiceEnd, false);
    Engine::GameObject* model = dice->dice();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "Dice_4_1");
    // A new throw replaces the previous model at once.
    dice->CreateDiceObj({6, 6}, objects, EAction::JailDiceEnd, false);
    world.engine.Frame();
    EXPECT_EQ(Engine::GameObject::FindInScenes("Dice_4_1"), nullptr);
    world.engine.Advance(3.0);
    // 3.0 s is longer than the 2.87 s of a whole throw. One report, not two, shows that the
    // replaced throw does not send an end of its own.
    EXPECT_EQ(Ends("610"), 1);
}

TEST_F(Dices, TheMoneyEffectFliesFromCornerToCornerAndReportsItsEnd) {
    Engine::GameObject* effect = Engine::Resources::Instantiate("Model/FX_Money_take01", nullptr);
    ASSERT_NE(effect, nullptr);
    Engine::GameObject* coins = effect->Find("Fx_Money_take");
    ASSERT_NE(coins, nullptr);
    auto* animator = coins->GetComponent<Engine::Animator>();
    auto* relay = coins->GetComponent<AnimatorEvent>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(relay, nullptr);
    int ended = 0;
    relay->SetCallback([&] { ++ended; });
    world.engine.Frames(3);
    EXPECT_EQ(ended, 0);   // idle until told where to fly
    // The animator stays idle until these integers are set, which is why the callback count is
    // still 0 after the first three frames. The flight then ends within 1.1 s and calls the relay
    // once.
    animator->SetInteger("StartType", 1);
    animator->SetInteger("GiveType", 2);
    world.engine.Advance(0.5);
    EXPECT_GT(coins->transform()->position().y, 2.0f);   // in the air between the stacks
    world.engine.Advance(0.6);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(coins->transform()->position().x, 12.6f, 0.01f);
    EXPECT_NEAR(coins->transform()->position().z, 5.5f, 0.01f);
}

class RollButton : public Dices {
protected:
    void SetUp() override {
        Dices::SetUp();
        button = Engine::GameObject::Create("Roll", world.root);
        Engine::GameObject* frame = Engine::GameObject::Create("RollFrame", button);
        gauge = frame->AddComponent<Engine::UIProgressBar>();
        Engine::GameObject* back = Engine::GameObject::Create("btnback", frame);
        Engine::GameObject::Create("Btn_roll", back);
        // Added last, so that the frame, its gauge and the nested button already exist under the
        // object when the component arrives.
        ui = button->AddComponent<DiceUI>();
    }
    Engine::GameObject* button = nullptr;
    Engine::UIProgressBar* gauge = nullptr;
    DiceUI* ui = nullptr;
};

// The gauge moves 0.05 a frame: 0.95 after 19 frames, 1 after 20, back to 0.95 after 21, 0 after
// 40 and 0.05 after 41. The two ends are compared exactly, so they must not carry rounding error
// from the repeated steps.
TEST_F(RollButton, TheGaugeSwingsFromZeroToOneInTwentyFramesAndBack) {
    EXPECT_EQ(gauge->value(), 0.0f);
    ui->OnPress();
    EXPECT_TRUE(ui->bClick);
    world.engine.Frames(19);
    EXPECT_NEAR(gauge->value(), 0.95f, 1e-4f);
    world.engine.Frame();
    EXPECT_EQ(gauge->value(), 1.0f);
    world.engine.Frame();
    EXPECT_NEAR(gauge->value(), 0.95f, 1e-4f);
    world.engine.Frames(19);
    EXPECT_EQ(gauge->value(), 0.0f);
    world.engine.Frame();
    EXPECT_NEAR(gauge->value(), 0.05f, 1e-4f);
}

// No ordering round has been started in this world, so the release must send the turn request and
// not the ordering one.
TEST_F(RollButton, ReleasingSendsTheTurnRollHidesTheButtonAndStopsTheGauge) {
    ui->OnPress();
    world.engine.Frames(5);
    ui->OnRelease();
    EXPECT_EQ(world.SentOf("req_turn_dice").size(), 1u);
    EXPECT_EQ(world.SentOf("req_order_dice").size(), 0u);
    EXPECT_FALSE(button->activeSelf());
    // Five frames bring the gauge to about 0.25, a value away from both ends, so a gauge that kept
    // moving would be noticed.
    const float held = gauge->value();
    world.engine.Frames(5);
    EXPECT_EQ(gauge->value(), held);
    // Shown again, the gauge starts from zero.
    button->SetActive(true);
    EXPECT_EQ(gauge->value(), 0.0f);
    EXPECT_FALSE(ui->bClick);
}

}  // namespace
