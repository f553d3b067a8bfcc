// The tile information panels over the real board (prices, toll, takeover price, landmark models,
// resort tolls, the name-only panels) and the game result with its rows.
#include <gtest/gtest.h>

#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "board/BoardTestWorld.h"
#include "rules/Util.h"
#include "ui/UIEvents.h"
#include "ui/UINotiManager.h"
#include "rules/Utility.h"
#include "ui/UIManager.h"
#include "ui/screens/common/IngamePanel.h"
#include "ui/screens/common/ScreenUtil.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Each test gets its own world, board and two players, so a tile built on or released in one test
// does not carry over into the next. A test opens a panel through the UI manager with a record
// naming a tile, runs a frame, then reads the labels by path.
class InfoPanels : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use map
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
        world.AddPlayer(BoardTestWorld::ME, 0, "Dodo001", "Tile01");
        world.AddPlayer("u1", 1, "Tiki001", "Tile01");
        ui = UIManager::Instance();
    }
    // Returns the first match in the order of Tiles(), or null when the board has no tile of that
    // type. For reads the tile at once, so it must not be given a null one.
    TileInfo* FirstOf(TileType type) const {
        for (TileInfo* t : map->Tiles())
            if (t->TileData.eTileType == type) return t;
        return nullptr;
    }
    // The record carries nothing but the tile's ID. Name, prices and owner on a panel must
    // therefore come from the board itself, which is what the tests compare against.
    template <class Record>
    std::shared_ptr<Record> For(TileInfo* tile) {
        auto r = std::make_shared<Record>();
        r->TileID = tile->TileData.ObjectID;
        return r;
    }
    // Expected texts go through the game's own conversion, so a check fails for a wrong amount and
    // not because the test formats money in another way.
    static std::string Money(std::int64_t v) { return Common::Util::ConvertDollar(v); }

    // Declared before the world: members are built in this order and destroyed in reverse, so
    // English is chosen before the world is set up and stays so until it is gone.
    VelmorTest::LanguageScope language{"en"};
    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    UIManager* ui = nullptr;
};

const std::string LAND = "Panel_Ingame_LandInfo";

TEST_F(InfoPanels, LandPanelUnownedOwnedAndWithALandmark) {
    TileInfo* tile = FirstOf(TileType::TileType_Land);
    ASSERT_NE(tile, nullptr);
    const auto& d = tile->TileData;
    const std::int64_t buyIn = BoardTestWorld::BUY_IN;
    ui->ShowUI_PanelLandInfo(For<UILandInfoData>(tile));
    world.engine.Frame();
    ASSERT_NE(world.Active(LAND), nullptr);
    EXPECT_EQ(world.LabelText(LAND + "/Contents/Title/Label"), d.Name);
    // Price indices count from 0 and the labels from 1: index 0 is shown in Label_price1, index 3
    // in Label_price4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceList/Label_price" + std::to_string(i + 1)),
                  Money(Common::Utility::GetPrice(buyIn, d, i)));
    // The three steps continue the same price index after the four prices above: Step1 shows index
    // 4, Step2 index 5 and Step3 index 6.
    for (int i = 0; i < 3; ++i) {
        const std::string step = LAND + "/Contents/Steps/Step" + std::to_string(i + 1);
        EXPECT_EQ(world.LabelText(step + "/Label_price"), Money(Common::Utility::GetPrice(buyIn, d, 4 + i)));
        // Dodo in pink: the landmark models A to C, scaled 0.8, 0.7, 0.7.
        Engine::GameObject* anchor = world.root->Find(step + "/Building");
        ASSERT_NE(anchor, nullptr);
        ASSERT_EQ(anchor->transform()->childCount(), 1) << "landmark model " << i;
        Engine::Transform* model = anchor->transform()->GetChild(0);
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->localScale().x, i == 0 ? 0.8f : 0.7f);
        const char* names[] = {"Dodo_A_Pink", "Dodo_B_Pink", "Dodo_C_Pink"};
        // Only a part of the object's name has to match, so a prefix or suffix on the instance
        // does no harm.
        EXPECT_NE(model->gameObject()->name().find(names[i]), std::string::npos) << model->gameObject()->name();
    }
    // Nobody owns the tile yet, so both amounts are a plain 0.
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_tolls"), "0");
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_take"), "0");
    world.Click(LAND + "/Contents/Btn_Exit");
    EXPECT_FALSE(world.Exists(LAND));

    // One entry for each price index 0 to 6. Here the first two are built, and the same list goes
    // into the expected toll and takeover price.
    const std::vector<std::int32_t> two{1, 1, 0, 0, 0, 0, 0};
    tile->Build("u1", &two);
    world.engine.Advance(2.0);
    ui->ShowUI_PanelLandInfo(For<UILandInfoData>(tile));
    world.engine.Frame();
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_tolls"), Money(Common::Utility::GetTollPrice(buyIn, d, two)));
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_take"),
              Money(Common::Utility::GetTakeOverPrice(buyIn, d, two)));
    // The second way to close the panel, without its exit button. The panel is looked for only
    // after another frame has run.
    ui->HideUI_AllInfo();
    world.engine.Frame();
    EXPECT_FALSE(world.Exists(LAND));

    // Entry 4, the one priced in Step1, is now set as well. With it the takeover box shows a
    // sentence instead of an amount, while the toll is still a number.
    const std::vector<std::int32_t> landmark{1, 1, 1, 1, 1, 0, 0};
    tile->Build("u1", &landmark);
    world.engine.Advance(3.0);
    ui->ShowUI_PanelLandInfo(For<UILandInfoData>(tile));
    world.engine.Frame();
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_take"), "Can't take over");
    // The expected toll is taken from the list the tile holds after both Build calls, not from the
    // literal above.
    EXPECT_EQ(world.LabelText(LAND + "/Contents/PriceBox/Label_price_tolls"),
              Money(Common::Utility::GetTollPrice(buyIn, d, tile->BuildList())));
}

TEST_F(InfoPanels, ResortPanelTollsByResortsOwnedAndNameOnlyPanels) {
    TileInfo* resort = FirstOf(TileType::TileType_VacationSpot);
    ASSERT_NE(resort, nullptr);
    // An empty build list gives the toll of a single resort. All other tolls in this test are
    // multiples of this t.
    const std::int64_t t = Common::Utility::GetTollPrice(BoardTestWorld::BUY_IN, resort->TileData, std::vector<int>{});
    const std::string R = "Panel_Ingame_resort_info";
    ui->ShowUI_PanelResortInfo(For<UIResortInfData>(resort));
    world.engine.Frame();
    ASSERT_NE(world.Active(R), nullptr);
    EXPECT_EQ(world.LabelText(R + "/Contents/Title/Label"), resort->TileData.Name);
    // For a resort without an owner the toll box shows the same amount as the first line of the
    // table.
    EXPECT_EQ(world.LabelText(R + "/Contents/PriceBox/Label_price_tolls"), Money(t));
    EXPECT_EQ(world.LabelText(R + "/Contents/buildInfo/Label_price_1st"), Money(t));
    // The toll with two, three and four resorts owned: the multiplier doubles with each one.
    EXPECT_EQ(world.LabelText(R + "/Contents/buildInfo/Label_price_2nd"), Money(t * 2));
    EXPECT_EQ(world.LabelText(R + "/Contents/buildInfo/Label_price_3rd"), Money(t * 4));
    EXPECT_EQ(world.LabelText(R + "/Contents/buildInfo/Label_price_4th"), Money(t * 8));
    EXPECT_EQ(world.Must<Engine::UISprite>(R + "/Contents/buildInfo/Info/Nation").spriteName(), "flag_resort");
    world.Click(R + "/Contents/Btn_Exit");
    EXPECT_FALSE(world.Exists(R));

    // The toll now uses the multiplier the server reports for the tile ("TileInfo", land events,
    // olympics): an owner with four resorts pays 8 times, with an olympic on top 16 times.
    const std::vector<std::int32_t> owned{1, 0, 0, 0, 0, 0, 0};
    resort->Build("u1", &owned);
    world.engine.Advance(2.0);
    // The multiplier arrives as text. "0" must count as 1, so the panel shows t and not a toll of
    // nothing.
    const std::pair<const char*, std::int64_t> reported[] = {{"8", 8}, {"16", 16}, {"1", 1}, {"0", 1}};
    for (const auto& [ratio, times] : reported) {
        // Set before the panel is opened, and the panel is closed at the end of each round, so
        // every round reads the new multiplier on a newly opened panel.
        resort->SetMulti(ratio);
        ui->ShowUI_PanelResortInfo(For<UIResortInfData>(resort));
        world.engine.Frame();
        EXPECT_EQ(world.LabelText(R + "/Contents/PriceBox/Label_price_tolls"), Money(t * times)) << ratio;
        // The table does not follow the reported multiplier: with "16" the toll box shows 16 times
        // t, while the line for four resorts stays at 8 times t.
        EXPECT_EQ(world.LabelText(R + "/Contents/buildInfo/Label_price_4th"), Money(t * 8)) << ratio;
        world.Click(R + "/Contents/Btn_Exit");
        EXPECT_FALSE(world.Exists(R));
    }
    // The loop ended with "0", which already shows the plain toll. Setting 8 again first means
    // that only a Release that drops the multiplier can bring the label back to t.
    resort->SetMulti("8");
    resort->Release();   // back to the bank: no multiplier left
    ui->ShowUI_PanelResortInfo(For<UIResortInfData>(resort));
    world.engine.Frame();
    EXPECT_EQ(world.LabelText(R + "/Contents/PriceBox/Label_price_tolls"), Money(t));
    world.Click(R + "/Contents/Btn_Exit");

    // Each panel has its own record type and its own show method, so the case keeps the call as a
    // function and the loop below can treat the three alike.
    struct Case {
        TileType type;
        std::string layout;
        std::function<void(TileInfo*)> open;
    };
    const Case cases[] = {
        {TileType::TileType_Olympics, "Panel_Ingame_olympic_info", [this](TileInfo* x) { ui->ShowUI_PanelOlympicsInfo(For<UIOlympicsInfoData>(x)); }},
        {TileType::TileType_Jail, "Panel_Ingame_desert_island_info", [this](TileInfo* x) { ui->ShowUI_PanelDesertIslandInfo(For<UIDesertIslandInfoData>(x)); }},
        {TileType::TileType_CruiseTravel, "Panel_Ingame_world_tour_info", [this](TileInfo* x) { ui->ShowUI_PanelWorldTourInfo(For<UIWorldTourInfoData>(x)); }},
    };
    for (const Case& c : cases) {
        TileInfo* tile = FirstOf(c.type);
        ASSERT_NE(tile, nullptr) << c.layout;
        c.open(tile);
        world.engine.Frame();
        EXPECT_EQ(world.LabelText(c.layout + "/Contents/Title/Label"), tile->TileData.Name);
        world.Click(c.layout + "/Contents/Btn_Exit");
        EXPECT_FALSE(world.Exists(c.layout)) << c.layout;
    }
}

TEST_F(InfoPanels, GameResultRowsAndTheLocalPlayersAssets) {
    // u1 ends with nothing, both here and in its Rank entry below. Its row is the one that must
    // carry the bankrupt mark.
    world.gm->GetUserDataReferUID("u1")->Marble = 0;
    // Ranks count from 0: rank 0 gets the sprite ui_chara_no1 and rank 1 gets ui_chara_no2.
    ui->ShowUI_GameResult(std::make_shared<UIGameResultData>(
        BoardTestWorld::ME, std::vector<Rank>{{0, BoardTestWorld::ME, 2345678}, {1, "u1", 0}}));
    world.engine.Frame();
    const std::string P = "Panel_GameResult/Contents";
    ASSERT_NE(world.Active(P), nullptr);
    EXPECT_EQ(world.LabelText(P + "/MyResult/back/Label_getmoney"), "2,345,678");
    Engine::GameObject* slots = world.root->Find(P + "/Slots");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->transform()->childCount(), 2);
    const auto text = [](Engine::Transform* row, const char* path) {
        Engine::GameObject* o = row != nullptr ? row->gameObject()->Find(path) : nullptr;
        auto* l = o != nullptr ? o->GetComponent<Engine::UILabel>() : nullptr;
        return l != nullptr ? l->text() : std::string("<none>");
    };
    const auto sprite = [](Engine::Transform* row, const char* path) {
        Engine::GameObject* o = row != nullptr ? row->gameObject()->Find(path) : nullptr;
        auto* s = o != nullptr ? o->GetComponent<Engine::UISprite>() : nullptr;
        return s != nullptr ? s->spriteName() : std::string("<none>");
    };
    // A missing object counts as inactive. The check that the second row's bankrupt mark is active
    // shows that the path exists, which gives the negative check on the first row its meaning.
    const auto active = [](Engine::Transform* row, const char* path) {
        Engine::GameObject* o = row != nullptr ? row->gameObject()->Find(path) : nullptr;
        return o != nullptr && o->activeSelf();
    };
    Engine::Transform* first = slots->transform()->GetChild(0);
    Engine::Transform* second = slots->transform()->GetChild(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(text(first, "Label_money"), "2,345,678");
    EXPECT_EQ(text(first, "Label_nickname"), "P0");
    EXPECT_EQ(text(second, "Label_nickname"), "P1");
    EXPECT_EQ(sprite(first, "Sprite_rank"), "ui_chara_no1");
    EXPECT_EQ(sprite(second, "Sprite_rank"), "ui_chara_no2");
    EXPECT_FALSE(active(first, "bankrupt"));
    EXPECT_TRUE(active(second, "bankrupt"));
    Engine::GameObject* model = first->gameObject()->Find("Char/char_3d");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->transform()->childCount(), 1);
    // The piece stands in its frame without the seat badge it wears on the board.
    Engine::GameObject* piece = model->transform()->GetChild(0)->gameObject();
    // The badge has to exist first, since only then does an inactive flag mean that it was hidden
    // on this piece.
    ASSERT_NE(piece->Find("Character/Badge"), nullptr);
    EXPECT_FALSE(piece->Find("Character/Badge")->activeSelf());
    EXPECT_TRUE(piece->Find("Character/Ring")->activeSelf());
    // The grid lays the rows out one under the other.
    EXPECT_GT(first->localPosition().y, second->localPosition().y);
    world.Click(P + "/Btn_OK");
    EXPECT_FALSE(world.Exists("Panel_GameResult"));
}

// The panels that are not decisions, driven by a script through their paths: the roll button and
// the exit confirmation of the HUD, an information panel's exit and the result's OK.
TEST_F(InfoPanels, AScriptDrivesTheHudTheInformationPanelsAndTheResult) {
    world.gm->Maxium = 2;
    ui->ShowUI_PanelIngameUI();
    world.engine.Frame();
    // Raised after the HUD is open and has run a frame. The script's first command then waits for
    // the roll button to appear.
    UINotiManager::Instance()->Raise(UIEvent::OrderingStart());
    ui->ShowUI_PanelLandInfo(For<UILandInfoData>(FirstOf(TileType::TileType_Land)));
    ui->ShowUI_GameResult(std::make_shared<UIGameResultData>(
        BoardTestWorld::ME, std::vector<Rank>{{0, BoardTestWorld::ME, 2000}, {1, "u1", 0}}));
    // Messages sent up to here belong to the setup. Only those after this count are compared at
    // the end.
    const std::size_t before = world.transport.Sent().size();
    // The exit confirmation is opened twice, answered with no and then with yes, so the sent
    // commands can show that only the second answer leaves the room. Amounts and captions are
    // expected in their English form.
    const auto parsed = App::UiScript::Parse(
        "wait Panel_IngameUI/Roll/RollFrame/btnback/Btn_roll 5\n"
        "click Panel_IngameUI/Roll/RollFrame/btnback/Btn_roll\n"
        "expect Panel_IngameUI/Panel_Ingame_LandInfo/Contents/PriceBox/Label_price_tolls/Caption Toll\n"
        "click Panel_IngameUI/Panel_Ingame_LandInfo/Contents/Btn_Exit\n"
        "click Panel_IngameUI/Exit/Btn_Exit\n"
        "click Panel_IngameUI/ExitToMenu/Contents/BtnNo\n"
        "click Panel_IngameUI/Exit/Btn_Exit\n"
        "click Panel_IngameUI/ExitToMenu/Contents/BtnYes\n"
        "expect Panel_IngameUI/Panel_GameResult/Contents/MyResult/back/Label_getmoney 2,000\n"
        "click Panel_IngameUI/Panel_GameResult/Contents/Btn_OK\n");
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list. The same holds for the failures below.
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    App::UiScriptRunner* runner = App::UiScriptRunner::Create(parsed.commands);
    std::vector<std::string> failures;
    runner->SetFailureHandler([&](const std::string& report) { failures.push_back(report); });
    // The runner advances with the engine's frames. The limit of 1000 turns a script that never
    // ends into a failed assertion instead of a hanging test.
    for (int i = 0; i < 1000 && !runner->Finished(); ++i) world.engine.Frame();
    ASSERT_TRUE(runner->Finished());
    ASSERT_TRUE(failures.empty()) << failures.front();
    EXPECT_FALSE(world.Exists("Panel_IngameUI/Panel_Ingame_LandInfo"));
    EXPECT_FALSE(world.Exists("Panel_GameResult"));
    const auto& sent = world.transport.Sent();
    // Only the command names are compared, in the order they were sent, so the other fields of the
    // messages may change without touching this test.
    std::vector<std::string> cmds;
    for (std::size_t i = before; i < sent.size(); ++i)
        cmds.emplace_back(boost::json::parse(sent[i]).as_object().at("cmd").as_string());
    // The roll (out of the ordering phase a turn roll), then leaving the room (not on "no").
    EXPECT_EQ(cmds, (std::vector<std::string>{"req_turn_dice", "exitroom"}));
}

}  // namespace
