// The in-game decision panels: the build, landmark and resort purchase, takeover, escape,
// lack-of-money warning, auction and card panels, opened with their records over a game whose
// local player and tiles the test sets, checked for the labels they fill and the exact request of
// each button.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "ScreenTestWorld.h"
#include "app/UiScript.h"
#include "app/UiScriptRunner.h"
#include "core/CardCode.h"
#include "core/CardPopupType.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "net/PlayerData.h"
#include "rules/Util.h"
#include "ui/UIData.h"
#include "ui/UIManager.h"
#include "rules/Utility.h"
#include "engine/scene/Component.h"
#include "game/BoardParts.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "ui/screens/common/ScreenUtil.h"
#include "ui/screens/decision/Panel_IngameBuild.h"
#include "ui/screens/decision/SelectionPopUp.h"

using namespace VelmorTest;
using Velmor::UIManager;

namespace {
// ME is the player signed in for each test, and OTHER is an opponent with a record of its own.
// Both appear literally in the server messages below.
const std::string ME = "01234567890";
const std::string OTHER = "99999999999";

// A tile as the test sets it: its description, picture mark and standing buildings.
struct TestTile {
    Velmor::Data::Tile Desc;
    std::string MarkSpriteName;
    std::vector<std::int32_t> BuildList;
};

// The game's board for the panels: the test's tiles, recording what the panels ask of them.
class TestBoard final : public Engine::Component, public Velmor::IMap {
public:
    // A view of one TestTile under the interface the panels use. It holds no tile data of its own
    // beyond the id; m_Owner is not set anywhere, so each tile reports an empty owner.
    class Tile final : public Velmor::ITileInfo {
    public:
        Tile(const TestBoard& board, std::string id) : m_Board(board), m_Id(std::move(id)) {}
        // The tile is looked up by id on every call, so a change a test makes to the map shows at
        // once. An id that has left the map makes at() throw.
        const TestTile& T() const { return m_Board.tiles->at(m_Id); }
        const std::string& ObjectID() const override { return m_Id; }
        Velmor::TileType Type() const override { return T().Desc.eTileType; }
        const std::string& TileOwner() const override { return m_Owner; }
        const std::vector<std::int32_t>& BuildList() const override { return T().BuildList; }
        std::int64_t TakeOverPrice() const override { return 0; }
        // The price goes into the fixture's map and not into the tile, which is why TakeOverPrice
        // keeps returning 0. Tests read the map to see what a panel set.
        void SetTakeOverPrice(std::int64_t price) override { (*m_Board.takeover)[m_Id] = price; }
        const Velmor::Data::Tile& Desc() const override { return T().Desc; }
        std::string FlagSprite() const override {
            std::string name = "flag_" + T().MarkSpriteName;
            // Sprite names are lower case: the mark "Group3" becomes "flag_group3". The cast to
            // unsigned char is needed because tolower is undefined for negative char values.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return name;
        }
        float Multiplier() const override { return 1.0f; }
        void Build(const std::string& owner, const std::optional<std::vector<std::int32_t>>&, std::function<void()> onEnd,
                   bool) override {
            // Just the tile and its new owner are recorded; the levels are ignored. The end
            // callback runs at once, with no build animation to wait for, so whatever the caller
            // does after building happens within the same call.
            m_Board.won->emplace_back(m_Id, owner);
            if (onEnd) onEnd();
        }
        void AllDestroy(std::function<void()> onEnd) override {
            if (onEnd) onEnd();
        }
        void Release() override {}
        void MonopolySet(bool) override {}
        void SetMulti(const std::string&) override {}
        Engine::GameObject* OlympicEffect() const override { return nullptr; }
        void SetOlympicEffect(Engine::GameObject*) override {}
        Engine::Transform* OlympicAnchor() const override { return nullptr; }

    private:
        const TestBoard& m_Board;
        std::string m_Id;
        std::string m_Owner;
    };

    Engine::Component* Component() override { return this; }
    bool Create(const std::string&) override { return true; }
    bool Load() override { return true; }
    void Clear() override {}
    Velmor::ITileInfo* FindTile(const std::string& tileId) const override {
        // An unknown id gives null. A known one gets its Tile on first request and the same object
        // afterwards, so a pointer handed out earlier stays valid while the board lives.
        if (tiles->count(tileId) == 0) return nullptr;
        auto& made = m_Made[tileId];
        if (!made) made = std::make_unique<Tile>(*this, tileId);
        return made.get();
    }
    std::size_t TileCount() const override { return tiles->size(); }
    void MonopolySet(const std::vector<Velmor::MonopolySet>&) override {}
    void WorldTourActive(bool) override {}
    void OlympicActive(bool) override {}
    void AuctionSelectActive(bool) override {}
    void AuctionActive(bool on, const std::string& tileId) override { auction->emplace_back(on, tileId); }
    void EnsureTileSelection() override {}

    // These four point into the fixture and are null until the addMap hook in SetUp fills them.
    // The panels act through the board, and the test reads the results from its own members.
    const std::map<std::string, TestTile>* tiles = nullptr;
    std::map<std::string, std::int64_t>* takeover = nullptr;
    std::vector<std::pair<bool, std::string>>* auction = nullptr;
    std::vector<std::pair<std::string, std::string>>* won = nullptr;

private:
    // Mutable because FindTile is const yet creates tiles on demand. The board owns the tiles, and
    // each tile refers back to the board.
    mutable std::map<std::string, std::unique_ptr<Tile>> m_Made;
};

// Gives each test a signed-in player, an opponent, four tiles and a board that records calls. A
// test opens a panel through ui, runs a frame, clicks widgets by path and compares labels and the
// last request sent. Server answers are fed in with world.Receive. The starting cash of 100 is
// chosen to sit among the tile prices, and tests that need another amount call SetPlayer again
// before opening the panel.
class DecisionPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions in SetUp are fatal, so a test body does not run with a missing bundle,
        // game or UI manager.
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        world.SignedIn(ME);
        game = Velmor::GameManager::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(Velmor::GameManager::MyUID(), ME);
        // Tile prices are thousandths of the buy-in, so with 1000 a listed price of 30 also shows
        // as 30, which keeps the expected labels easy to follow.
        game->BuyIn = 1000;
        SetPlayer(ME, 100, 0);
        SetPlayer(OTHER, 5000, 1);
        // Land: prices 30, 30, 60, 60 and landmarks 100, 200, 300 (thousandths of the buy-in).
        AddTile("t_land", "Seoul", "Group3", {30, 30, 60, 60, 100, 200, 300}, {});
        AddTile("t_built", "Tokyo", "Group5", {30, 30, 60, 60, 100, 200, 300}, {1, 1, 0, 0});
        AddTile("t_full", "Paris", "Group8", {30, 30, 60, 60, 100, 200, 300}, {1, 1, 1, 1});
        AddTile("t_resort", "Bali", "Resort", {200}, {}, Velmor::TileType::TileType_VacationSpot);
        // The panels find these tiles on the game manager's board.
        Velmor::BoardParts parts;
        // The hook is called while the game adds its board. It attaches a TestBoard to the host
        // object and wires it to this fixture before returning it, so the pointers are set before
        // the game gets the board.
        parts.addMap = [this](Engine::GameObject& host, std::shared_ptr<const Velmor::BoardContext>) -> Velmor::IMap* {
            auto* board = host.AddComponent<TestBoard>();
            board->tiles = &tiles;
            board->takeover = &takeover;
            board->auction = &auction;
            board->won = &won;
            return board;
        };
        // The parts must be in place before AddBoard, which is what builds the board from them.
        Velmor::GameManager::SetBoardParts(std::move(parts));
        ASSERT_NE(game->AddBoard(), nullptr);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }

    void SetPlayer(const std::string& id, std::int64_t marble, int colour) {
        Velmor::PlayerData p;
        p.ID = id;
        p.Marble = marble;
        p.iColor = colour;
        p.CharID = "Tiki001";
        // An existing record is overwritten in place, and a new one is registered. Either way the
        // whole record is replaced, so fields not set here fall back to their defaults.
        if (game->GetUserDataReferUID(id) != nullptr) *game->GetUserDataReferUID(id) = p;
        else game->SetUserData(p, id);
    }
    // Adding an id again replaces the tile. The index in prices and built is the building level: 0
    // to 3 for land and its buildings, 4 to 6 for landmarks.
    void AddTile(const std::string& id, const std::string& name, const std::string& mark,
                 std::vector<std::int32_t> prices, std::vector<std::int32_t> built,
                 Velmor::TileType type = Velmor::TileType::TileType_Land) {
        TestTile t;
        t.Desc.Name = name;
        t.Desc.ObjectID = id;
        t.Desc.PriceList = std::move(prices);
        t.Desc.eTileType = type;
        t.MarkSpriteName = mark;
        t.BuildList = std::move(built);
        tiles[id] = t;
    }
    // Time passes in whole frames. Adding 0.5 before the cast rounds to the nearest count, so a
    // quotient of 35.9999 gives 36 frames and not 35.
    void Seconds(double s) { world.engine.Frames(static_cast<int>(s / Engine::TestEngine::DEFAULT_DT + 0.5)); }
    // Gives an empty string when nothing was sent, so a comparison fails with a readable message
    // instead of reading a last element that does not exist.
    std::string Sent() const { return world.transport.Sent().empty() ? std::string() : world.transport.LastSent(); }
    // Steps are numbered from 1 as in the widget names, one more than the building level. A tick
    // counts only if its widget is active, so a hidden parent also reads as not ticked.
    bool Ticked(const std::string& panel, int step) const {
        return world.Active(panel + "/Contents/Steps/Step" + std::to_string(step) + "/Checkmark/Background/Checkmark") !=
               nullptr;
    }
    // A missing button reads as disabled. An expectation of false therefore does not prove that
    // the button is there.
    bool Enabled(const std::string& path) const {
        auto* b = world.Get<Engine::UIButton>(path);
        return b != nullptr && b->isEnabled();
    }

    // Members are constructed in this order, so the language scope exists before the world is
    // built and outlives it. The expected captions are the English ones.
    LanguageScope language{"en"};
    ScreenTestWorld world;
    Velmor::GameManager* game = nullptr;
    UIManager* ui = nullptr;
    std::map<std::string, TestTile> tiles;
    std::map<std::string, std::int64_t> takeover;
    std::vector<std::pair<bool, std::string>> auction;
    std::vector<std::pair<std::string, std::string>> won;
};

const std::string BUILD = "Panel_Ingame_build";

TEST_F(DecisionPanels, BuildPanelPreselectsWhatTheCashCoversAndSendsTheNewLevels) {
    // The last argument lists what already stands on the tile by level; here nothing does, so all
    // four steps are open to purchase.
    ui->ShowUI_PanelBuyBuilding(std::make_shared<Velmor::UIBuyBuildingPanelData>("t_land", 0, std::vector<int>{0, 0, 0, 0}));
    world.engine.Frame();
    ASSERT_NE(world.Active(BUILD), nullptr);
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/landname/Label"), "Seoul");
    EXPECT_EQ(world.Must<Engine::UISprite>(BUILD + "/Contents/landname/mark").spriteName(), "flag_group3");
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/Steps/Step3/Label_price"), "60");
    // Cash 100: land (70 left) and villa (40 left), not the building (-20) nor the hotel.
    EXPECT_TRUE(Ticked(BUILD, 1));
    EXPECT_TRUE(Ticked(BUILD, 2));
    EXPECT_FALSE(Ticked(BUILD, 3));
    EXPECT_FALSE(Ticked(BUILD, 4));
    // The price box adds up the ticked steps: 30 for land and 30 for the villa.
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/PriceBox/Label_price_build"), "60");
    // The expected toll comes from the rule itself, for the levels as they would be after buying,
    // so this checks which levels the panel passes and not the formula.
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/PriceBox/Label_price_tolls"),
              std::to_string(Velmor::Common::Utility::GetTollPrice(1000, tiles["t_land"].Desc, std::vector<int>{1, 1, 0, 0})));
    EXPECT_EQ(world.Active(BUILD + "/Contents/Steps/Step4/fog"), nullptr);

    world.Click(BUILD + "/Contents/Btns/Btn_yes");
    // The request carries levels and not step numbers, as strings: steps 1 and 2 become "0" and
    // "1". A successful answer also closes the panel.
    EXPECT_EQ(Sent(), R"({"cmd":"req_buy_land","buildinglevel":["0","1"],"landid":"t_land"})");
    EXPECT_FALSE(world.Exists(BUILD));
}

TEST_F(DecisionPanels, BuildPanelSelectionFollowsTheLevelsBelow) {
    // The four steps cost 30 + 30 + 60 + 60 = 180, so this cash covers them all and the
    // preselection is complete.
    SetPlayer(ME, 10000, 0);
    ui->ShowUI_PanelBuyBuilding(std::make_shared<Velmor::UIBuyBuildingPanelData>("t_land", 0, std::vector<int>{0, 0, 0, 0}));
    world.engine.Frame();
    // All four preselected; deselecting land clears everything and disables yes.
    world.Click(BUILD + "/Contents/Steps/Step1/frame");
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(Ticked(BUILD, s)) << s;
    EXPECT_FALSE(Enabled(BUILD + "/Contents/Btns/Btn_yes"));
    // The hotel alone pulls in land, villa and building; deselecting the building keeps the hotel.
    world.Click(BUILD + "/Contents/Steps/Step4/frame");
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(Ticked(BUILD, s)) << s;
    EXPECT_TRUE(Enabled(BUILD + "/Contents/Btns/Btn_yes"));
    world.Click(BUILD + "/Contents/Steps/Step3/frame");
    EXPECT_FALSE(Ticked(BUILD, 3));
    EXPECT_TRUE(Ticked(BUILD, 4));
    // Land, villa and hotel remain: 30 + 30 + 60 = 120. The gap is kept in the request too, which
    // skips level 2.
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/PriceBox/Label_price_build"), "120");
    world.Click(BUILD + "/Contents/Btns/Btn_yes");
    EXPECT_EQ(Sent(), R"({"cmd":"req_buy_land","buildinglevel":["0","1","3"],"landid":"t_land"})");
}

TEST_F(DecisionPanels, BuildPanelOnABuiltTileAndWithoutEnoughMoney) {
    // Land and villa stand; cash 60 equals the building's price: not preselected, and yes with it
    // alone opens "Lack of Money" and keeps the panel.
    SetPlayer(ME, 60, 0);
    ui->ShowUI_PanelBuyBuilding(std::make_shared<Velmor::UIBuyBuildingPanelData>("t_built", 2, std::vector<int>{1, 1, 0, 0}));
    world.engine.Frame();
    // A built step shows its "Owned" mark in place of the checkmark, so the player can tell it
    // from a step about to be bought.
    EXPECT_NE(world.Active(BUILD + "/Contents/Steps/Step1/Owned"), nullptr);
    EXPECT_EQ(world.Active(BUILD + "/Contents/Steps/Step1/Checkmark"), nullptr);
    EXPECT_FALSE(Ticked(BUILD, 3));
    auto& panel = world.Must<Velmor::Panel_IngameBuild>(BUILD);
    // Selected takes the level, counted from 0, while the paths count steps from 1. A built level
    // counts as selected although no tick is shown, and clicking it must not clear it.
    EXPECT_TRUE(panel.Selected(0));
    world.Click(BUILD + "/Contents/Steps/Step1/frame");  // built: ignored
    EXPECT_TRUE(panel.Selected(0));
    EXPECT_TRUE(panel.Selected(1));
    world.Click(BUILD + "/Contents/Steps/Step3/frame");
    EXPECT_TRUE(Ticked(BUILD, 3));
    // Built levels are not charged again: land and villa are selected but only the building's 60
    // is in the total.
    EXPECT_EQ(world.LabelText(BUILD + "/Contents/PriceBox/Label_price_build"), "60");
    const std::size_t before = world.SentCount();
    world.Click(BUILD + "/Contents/Btns/Btn_yes");
    // The refusal happens in the client. Nothing may reach the server, and the panel stays so the
    // player can choose again.
    EXPECT_EQ(world.SentCount(), before);
    EXPECT_NE(world.Active(BUILD), nullptr);
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Label"), "Lack of Money");
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Info");
    world.Click("Panel_CommonPopup/Contents/Btn_ok");

    // Both ways of declining send the same message. The first pass uses the panel left open by the
    // refused purchase; that pass closes it, so the second one opens it anew.
    for (const char* decline : {"Contents/Btns/Btn_no", "Contents/Btn_Exit"}) {
        if (!world.Exists(BUILD))
            ui->ShowUI_PanelBuyBuilding(std::make_shared<Velmor::UIBuyBuildingPanelData>("t_built", 2, std::vector<int>{1, 1, 0, 0}));
        world.engine.Frame();
        world.Click(BUILD + "/" + decline);
        EXPECT_EQ(Sent(), R"({"cmd":"noti_action_end","EAction":"305"})") << decline;
        EXPECT_FALSE(world.Exists(BUILD)) << decline;
    }
}

const std::string LANDMARK = "Panel_Ingame_build_landmark";

TEST_F(DecisionPanels, LandmarkPanelOneSlotAtMost) {
    // All four ordinary levels stand, so just the landmark slots are for sale. Steps 1 to 3 of
    // this panel are levels 4 to 6, priced 100, 200 and 300.
    ui->ShowUI_PanelBuyLandmark(std::make_shared<Velmor::UIBuyLandmarkPanelData>("t_full", 4, std::vector<int>{1, 1, 1, 1}));
    world.engine.Frame();
    ASSERT_NE(world.Active(LANDMARK), nullptr);
    EXPECT_EQ(world.LabelText(LANDMARK + "/Contents/Steps/Step1/Label_price"), "100");
    EXPECT_EQ(world.LabelText(LANDMARK + "/Contents/Steps/Step3/Label_price"), "300");
    EXPECT_EQ(world.LabelText(LANDMARK + "/Contents/landname/Label"), "Paris");
    // Unlike the build panel, nothing is preselected here, so yes starts disabled and a click on
    // it sends nothing.
    EXPECT_FALSE(Enabled(LANDMARK + "/Contents/Btns/Btn/Btn_yes"));
    const std::size_t before = world.SentCount();
    world.Click(LANDMARK + "/Contents/Btns/Btn/Btn_yes");
    EXPECT_EQ(world.SentCount(), before);

    world.Click(LANDMARK + "/Contents/Steps/Step2/frame");
    EXPECT_TRUE(Ticked(LANDMARK, 2));
    EXPECT_TRUE(Enabled(LANDMARK + "/Contents/Btns/Btn/Btn_yes"));
    const auto& desc = tiles["t_full"].Desc;
    // Slot 2 is level 5, so the expected toll is worked out for the four standing buildings plus
    // entry 5 alone.
    EXPECT_EQ(world.LabelText(LANDMARK + "/Contents/PriceBox/Label_price_tolls"),
              Velmor::Common::Util::ConvertDollar(
                  Velmor::Common::Utility::GetTollPrice(1000, desc, std::vector<int>{1, 1, 1, 1, 0, 1, 0})));
    world.Click(LANDMARK + "/Contents/Steps/Step2/frame");  // the same slot again: none
    EXPECT_FALSE(Ticked(LANDMARK, 2));
    EXPECT_FALSE(Enabled(LANDMARK + "/Contents/Btns/Btn/Btn_yes"));
    world.Click(LANDMARK + "/Contents/Steps/Step3/frame");
    world.Click(LANDMARK + "/Contents/Btns/Btn/Btn_yes");
    // Slot 3 becomes level 6, and just the newly bought level is sent, not the four that already
    // stand.
    EXPECT_EQ(Sent(), R"({"cmd":"req_buy_land","buildinglevel":["6"],"landid":"t_full"})");
    EXPECT_FALSE(world.Exists(LANDMARK));

    ui->ShowUI_PanelBuyLandmark(std::make_shared<Velmor::UIBuyLandmarkPanelData>("t_full", 4, std::vector<int>{1, 1, 1, 1}));
    world.engine.Frame();
    world.Click(LANDMARK + "/Contents/Btn_Exit");
    // Declining is sent as a purchase of nothing. The empty list travels as the string "[]" and
    // not as a JSON array, and the comparison holds the request to that exact text.
    EXPECT_EQ(Sent(), R"({"cmd":"req_buy_land","buildinglevel":"[]","landid":"t_full"})");
    EXPECT_FALSE(world.Exists(LANDMARK));
}

const std::string RESORT = "Panel_Ingame_buy_resort";

TEST_F(DecisionPanels, ResortPanelShowsTheTollsByResortsOwned) {
    // The larger buy-in brings the amounts above 999 so that the digit grouping shows: a price of
    // 200 thousandths of 100000 is 20,000.
    game->BuyIn = 100000;
    for (const char* button : {"Contents/Buttons/Btn_buy", "Contents/Btn_Exit"}) {
        ui->ShowUI_PanelBuyResort(std::make_shared<Velmor::UIBuyResortPanelData>("t_resort", std::vector<int>{}));
        world.engine.Frame();
        ASSERT_NE(world.Active(RESORT), nullptr);
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/Title/Label"), "Bali");
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/PriceBox/Label_price_buy"), "20,000");
        // The toll is the land price × 1.2, then doubled per resort owned.
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/PriceBox/Label_price_tolls"), "24,000");
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/buildInfo/Label_price_1st"), "24,000");
        // The columns follow the resort multiplier: 24,000 × 1, × 2 for the second and × 8 for the
        // fourth, which is 192,000.
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/buildInfo/Label_price_2nd"), "48,000");
        EXPECT_EQ(world.LabelText(RESORT + "/Contents/buildInfo/Label_price_4th"), "192,000");
        // The picture comes from the tile's mark "Resort" by way of FlagSprite, not from the
        // tile's name.
        EXPECT_EQ(world.Must<Engine::UISprite>(RESORT + "/Contents/buildInfo/building/Sprite_build").spriteName(),
                  "flag_resort");
        world.Click(RESORT + "/" + button);
        EXPECT_FALSE(world.Exists(RESORT));
    }
    // The loop clicked buy first and the exit second, so the purchase is the last but one request
    // and the refusal the last. An extra message from either click would shift these positions.
    EXPECT_EQ(world.transport.Sent()[world.SentCount() - 2],
              R"({"cmd":"req_buy_land","buildinglevel":["0"],"landid":"t_resort"})");
    EXPECT_EQ(Sent(), R"({"cmd":"req_buy_land","buildinglevel":"[]","landid":"t_resort"})");
}

const std::string TAKEOVER = "Panel_Ingame_Takeover";

TEST_F(DecisionPanels, TakeoverPanelAboveTheCashStillSends) {
    struct Case {
        const char* button;
        const char* sent;
    };
    // Cancel and the exit button must be the same answer, action "1"; accepting is action "0".
    for (const Case& c : {Case{"Contents/Buttons/Btn_takeover", R"({"cmd":"req_takeover","landid":"t_built","action":"0"})"},
                          Case{"Contents/Buttons/Btn_cancel", R"({"cmd":"req_takeover","landid":"t_built","action":"1"})"},
                          Case{"Contents/Btn_Exit", R"({"cmd":"req_takeover","landid":"t_built","action":"1"})"}}) {
        ui->ShowUI_PanelTakeover(std::make_shared<Velmor::UITakeoverPanelData>("t_built", 1500));
        world.engine.Frame();
        ASSERT_NE(world.Active(TAKEOVER), nullptr);
        EXPECT_EQ(world.LabelText(TAKEOVER + "/Contents/buildInfo/Label_price_val"), "1,500");
        // The label shows the cash left after paying, 100 - 1,500, and may go below zero. The
        // client does not stop the takeover; the request goes out all the same.
        EXPECT_EQ(world.LabelText(TAKEOVER + "/Contents/Label_moneyleft"), "-1,400");
        EXPECT_EQ(world.LabelText(TAKEOVER + "/Contents/nation/name"), "Tokyo");
        // Opening the panel writes the price to the tile through the board. The test's map starts
        // without an entry, so the first pass shows that the panel did it.
        EXPECT_EQ(takeover["t_built"], 1500);
        world.Click(TAKEOVER + "/" + c.button);
        EXPECT_EQ(Sent(), c.sent) << c.button;
        EXPECT_FALSE(world.Exists(TAKEOVER));
    }
}

const std::string ESCAPE = "Panel_Ingame_escape";

TEST_F(DecisionPanels, EscapePanelGreysWhatTheOwnerCannotUse) {
    struct Case {
        std::int64_t price;
        Velmor::CardCode card;
        bool money, cardUsable;
    };
    // Cash 100: a price of 100 is payable, 101 is not; no card greys the card button.
    for (const Case& c : {Case{100, Velmor::CardCode::Escape, true, true}, Case{101, Velmor::CardCode::EMPTY, false, false}}) {
        ui->ShowUI_PanelEscape(std::make_shared<Velmor::UIEscapePanelData>(ME, c.price, "3", c.card));
        world.engine.Frame();
        ASSERT_NE(world.Active(ESCAPE), nullptr);
        EXPECT_EQ(world.LabelText(ESCAPE + "/Contents/Btns/Btn_Money/Label"),
                  "Escape with money\n(" + std::to_string(c.price) + ")");
        EXPECT_EQ(world.LabelText(ESCAPE + "/Contents/Btns/Btn_Dice/Label"), "Escape with dice\n(3)");
        EXPECT_EQ(Enabled(ESCAPE + "/Contents/Btns/Btn_Money"), c.money);
        EXPECT_EQ(Enabled(ESCAPE + "/Contents/Btns/Btn_Card"), c.cardUsable);
        EXPECT_TRUE(Enabled(ESCAPE + "/Contents/Btns/Btn_Dice"));
        if (!c.money) {
            EXPECT_EQ(world.Must<Engine::UISprite>(ESCAPE + "/Contents/Btns/Btn_Money").spriteName(), "btn_gray");
        }
        // The same click serves both rows. In the payable row it sends choice 2 and ends the pass;
        // in the other it must do nothing, so that the dice can still be used afterwards.
        world.Click(ESCAPE + "/Contents/Btns/Btn_Money");  // refused when disabled
        if (c.money) {
            EXPECT_EQ(Sent(), R"({"cmd":"req_jail","choise":"2"})");
            continue;
        }
        // A refused click leaves the panel open. Dice stay available without money or a card, so
        // the player can still get out of the panel.
        EXPECT_NE(world.Active(ESCAPE), nullptr);
        world.Click(ESCAPE + "/Contents/Btns/Btn_Dice");
        EXPECT_EQ(Sent(), R"({"cmd":"req_jail","choise":"1"})");
        EXPECT_FALSE(world.Exists(ESCAPE));
    }
    // The card button needs an opening of its own, because each answer above closes the panel.
    ui->ShowUI_PanelEscape(std::make_shared<Velmor::UIEscapePanelData>(ME, 10, "3", Velmor::CardCode::Escape));
    world.engine.Frame();
    world.Click(ESCAPE + "/Contents/Btns/Btn_Card");
    EXPECT_EQ(Sent(), R"({"cmd":"req_jail","choise":"3"})");
}

const std::string WARNING = "Panel_Ingame_warning";

TEST_F(DecisionPanels, WarningPanelEnablesTheOfferedWaysAndStaysOpen) {
    // The array enables the buttons in the order loan, sell, bankrupt, so the false in the middle
    // disables selling. The last number is the amount shown in the price box.
    ui->ShowUI_LackOfMarble(std::make_shared<Velmor::UILackOfMarble>(boost::json::array{true, false, true}, 900, 1234));
    world.engine.Frame();
    ASSERT_NE(world.Active(WARNING), nullptr);
    EXPECT_EQ(world.LabelText(WARNING + "/Contents/PriceBox/Label_money"), "1,234");
    EXPECT_TRUE(Enabled(WARNING + "/Contents/Steps/Btn_Loan"));
    EXPECT_FALSE(Enabled(WARNING + "/Contents/Steps/Btn_Sell"));
    EXPECT_TRUE(Enabled(WARNING + "/Contents/Steps/Btn_bankrupt"));
    const std::size_t before = world.SentCount();
    world.Click(WARNING + "/Contents/Steps/Btn_Loan");
    world.Click(WARNING + "/Contents/Steps/Btn_Loan");
    // Two clicks give two requests: the button does not lock itself after the first, and the panel
    // does not close on an answer.
    EXPECT_EQ(world.SentCount(), before + 2);
    EXPECT_EQ(Sent(), R"({"cmd":"req_lackofmarble","action":"6"})");
    world.Click(WARNING + "/Contents/Steps/Btn_bankrupt");
    EXPECT_EQ(Sent(), R"({"cmd":"req_lackofmarble","action":"8"})");
    EXPECT_NE(world.Active(WARNING), nullptr);
    // The panel goes when the info panels are hidden from outside. The frame after it lets the
    // removal take effect before the check.
    ui->HideUI_AllInfo();
    world.engine.Frame();
    EXPECT_FALSE(world.Exists(WARNING));
}

const std::string AUCTION = "Panel_Auction";

TEST_F(DecisionPanels, AuctionPanelAsksForStepsAndFollowsTheServer) {
    // The cash is set so that the bid reached below, 190, is one step short of it.
    SetPlayer(ME, 200, 0);
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    world.engine.Frame();
    ASSERT_NE(world.Active(AUCTION), nullptr);
    // The minimum is the opening price plus one raise, 100 + 10, while our own bid reads 0 until
    // the server confirms one.
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/min/Label_price_min_bid"), "110");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/my/Label_price_my_bid"), "0");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/Btn_Up/Label"), "+10");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/Btn_Down/Label"), "-10");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Land/Label_land"), "Seoul");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Label"), "10");

    std::size_t count = world.SentCount();
    world.Click(AUCTION + "/Contents/Bid/Btn_Down");  // nothing confirmed yet
    EXPECT_EQ(world.SentCount(), count);
    world.Click(AUCTION + "/Contents/Bid/Btn_Up");
    // A click sends a request without any amount. The label changes only when the server's answer
    // arrives with the number of raises.
    EXPECT_EQ(Sent(), R"({"cmd":"req_auction","action":"4"})");
    // Another player's raise leaves our own bid alone; our own count 9 makes it 190.
    world.Receive(R"({"cmd":"ack_auction","count":"5","owner":")" + OTHER + R"(","action":"4"})");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/my/Label_price_my_bid"), "0");
    // A bid is the opening price plus the count times the raise: 100 + 9 × 10 = 190.
    world.Receive(R"({"cmd":"ack_auction","count":"9","owner":")" + ME + R"(","action":"4"})");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/my/Label_price_my_bid"), "190");
    count = world.SentCount();
    world.Click(AUCTION + "/Contents/Bid/Btn_Up");  // 200 is not below the cash
    EXPECT_EQ(world.SentCount(), count);
    // Lowering is allowed even where raising is refused, since it is measured against our
    // confirmed bid and not the cash.
    world.Click(AUCTION + "/Contents/Bid/Btn_Down");
    EXPECT_EQ(Sent(), R"({"cmd":"req_auction","action":"5"})");
    world.Receive(R"({"cmd":"bct_auction_time","time":"7"})");
    EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Label"), "7");
    // Action 3 with our own id means we gave up, so raising and giving up again are both disabled.
    world.Receive(R"({"cmd":"ack_auction","count":"9","owner":")" + ME + R"(","action":"3"})");
    EXPECT_FALSE(Enabled(AUCTION + "/Contents/Bid/Btn_Up"));
    EXPECT_FALSE(Enabled(AUCTION + "/Contents/Bid/Btn_Giveup"));
    // This button shares its name with the one in the bid group but sits under Result, and it
    // sends action 0.
    world.Click(AUCTION + "/Contents/Result/Btn_Giveup");
    EXPECT_EQ(Sent(), R"({"cmd":"req_auction","action":"0"})");
    // The end of the auction closes the panel, reports the action as finished and switches the
    // board's auction display off with an empty tile id.
    world.Receive(R"({"cmd":"bct_auction_end","owner":")" + OTHER + R"(","landid":"t_land","price":150})");
    EXPECT_FALSE(world.Exists(AUCTION));
    EXPECT_EQ(Sent(), R"({"cmd":"noti_action_end","EAction":"615"})");
    ASSERT_FALSE(auction.empty());
    EXPECT_EQ(auction.back(), std::make_pair(false, std::string()));
    // The winner's flag goes up on the board; an auction nobody won gives the land to nobody.
    EXPECT_EQ(won, (std::vector<std::pair<std::string, std::string>>{{"t_land", OTHER}}));
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    world.engine.Frame();
    world.Receive(R"({"cmd":"bct_auction_end","owner":"","landid":"t_land","price":0})");
    EXPECT_EQ(Sent(), R"({"cmd":"noti_action_end","EAction":"615"})");
    // The end without an owner is still reported to the server, but the board gets no new build
    // call, so the count stays at the one from the first auction.
    EXPECT_EQ(won.size(), 1u);
}

// Every bidder's answer moves the highest bid (the most raises held now) and the minimum one raise
// above it: raises, lowerings and give-ups, ours and the others', a tie and the largest count.
TEST_F(DecisionPanels, AuctionPanelFollowsTheHighestBidOfEveryBidder) {
    // This bidder has no player record in the fixture, so the highest bid must be tracked from the
    // messages alone.
    const std::string THIRD = "55555555555";
    SetPlayer(ME, 1000, 0);
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    world.engine.Frame();
    ASSERT_NE(world.Active(AUCTION), nullptr);
    // The highest bid and our own bid have the same widget name under different parents, Result
    // and Bid. Mixing up the two paths would compare the wrong label.
    const std::string highest = AUCTION + "/Contents/Result/my/Label_price_my_bid";
    const std::string minimum = AUCTION + "/Contents/min/Label_price_min_bid";
    const std::string mine = AUCTION + "/Contents/Bid/my/Label_price_my_bid";
    EXPECT_EQ(world.LabelText(highest), "0");
    EXPECT_EQ(world.LabelText(minimum), "110");
    struct Step {
        std::string owner, count, action;
        std::string highest, minimum, mine;
    };
    // The rows build on each other, so their order matters. The highest bid is 100 + 10 × the
    // largest count still held, or 0 when nobody bids, and the minimum is one raise more. After
    // our give-up the counts are 2 and 4, giving 140; when the 4 leaves too, the remaining 2 gives
    // 120. The last count is the 32-bit maximum, whose product with 10 needs 64 bits.
    const Step steps[] = {
        {OTHER, "3", "4", "130", "140", "0"},     // another's raise leads
        {ME, "1", "4", "130", "140", "110"},      // ours below it does not
        {ME, "5", "4", "150", "160", "150"},      // ours above it does
        {OTHER, "2", "5", "150", "160", "150"},   // another's lowering under ours
        {ME, "4", "5", "140", "150", "140"},      // our lowering lowers the lead
        {THIRD, "4", "4", "140", "150", "140"},   // an equal count: the same highest
        {ME, "0", "3", "140", "150", "0"},        // we give up: our bid goes, the other four raises lead
        {THIRD, "4", "0", "140", "150", "0"},     // a confirmed bid stays in
        {THIRD, "4", "3", "120", "130", "0"},     // a give-up holds no bid, whatever its count
        {OTHER, "0", "3", "0", "110", "0"},       // nobody bids
        {OTHER, "2147483647", "4", "21,474,836,570", "21,474,836,580", "0"},
    };
    for (const Step& step : steps) {
        // A failing row is named by its owner, count and action, since the messages are built in a
        // loop.
        SCOPED_TRACE(step.owner + " " + step.count + " action " + step.action);
        world.Receive(R"({"cmd":"ack_auction","count":")" + step.count + R"(","owner":")" + step.owner +
                      R"(","action":")" + step.action + R"("})");
        EXPECT_EQ(world.LabelText(highest), step.highest);
        EXPECT_EQ(world.LabelText(minimum), step.minimum);
        EXPECT_EQ(world.LabelText(mine), step.mine);
    }
    // A new auction starts with nobody bidding.
    ui->HideUI_PanelAuction(true);
    world.engine.Frame();
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    world.engine.Frame();
    EXPECT_EQ(world.LabelText(highest), "0");
    EXPECT_EQ(world.LabelText(minimum), "110");
}

// Prices at the 64-bit limits: the bids shown stop at the limit instead of wrapping, and a raise
// past the cash is still refused.
TEST_F(DecisionPanels, AuctionBidsOfHugePricesStopAtTheLimit) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
    // minBid is the opening price plus one raise, and myBid the opening price plus count raises,
    // each stopped at the 64-bit limits.
    struct Case {
        std::int64_t opening, call;
        std::string count;
        std::int64_t minBid, myBid;
    };
    // The second row overflows in the sum alone and the first in the product as well. The third
    // goes below the lower limit: MIN - 1 stays MIN. The last is an ordinary auction, 100 + 9 × 10
    // = 190, to show that small prices remain exact.
    const Case cases[] = {
        {MAX, MAX, "2147483647", MAX, MAX},
        {MAX, 1, "3", MAX, MAX},
        {MIN, -1, "2", MIN, MIN},
        {1000, MAX, "1", MAX, MAX},
        {100, 10, "9", 110, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opening) + " + " + std::to_string(c.call) + " x " + c.count);
        // The cash is the largest possible amount, so a refused raise below is due to the bid
        // having reached the limit and not to a poor player.
        SetPlayer(ME, MAX, 0);
        ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", c.opening, c.call));
        world.engine.Frame();
        ASSERT_NE(world.Active(AUCTION), nullptr);
        EXPECT_EQ(world.LabelText(AUCTION + "/Contents/min/Label_price_min_bid"), Velmor::Common::Util::ConvertDollar(c.minBid));
        world.Receive(R"({"cmd":"ack_auction","count":")" + c.count + R"(","owner":")" + ME + R"(","action":"4"})");
        EXPECT_EQ(world.LabelText(AUCTION + "/Contents/Bid/my/Label_price_my_bid"), Velmor::Common::Util::ConvertDollar(c.myBid));
        if (c.myBid == MAX) {
            const std::size_t count = world.SentCount();
            world.Click(AUCTION + "/Contents/Bid/Btn_Up");
            EXPECT_EQ(world.SentCount(), count) << "a bid at the limit is not below any cash";
        }
        // Each row needs a fresh panel, as the opening price and the raise are given when it is
        // opened.
        ui->HideUI_PanelAuction(true);
        world.engine.Frame();
    }
}

TEST_F(DecisionPanels, AuctionPanelOfABankruptPlayerOnlyWatches) {
    // With no cash the three bidding buttons are disabled, but the button under Result stays
    // usable, so the panel can still be answered.
    SetPlayer(ME, 0, 0);
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    world.engine.Frame();
    EXPECT_FALSE(Enabled(AUCTION + "/Contents/Bid/Btn_Up"));
    EXPECT_FALSE(Enabled(AUCTION + "/Contents/Bid/Btn_Down"));
    EXPECT_FALSE(Enabled(AUCTION + "/Contents/Bid/Btn_Giveup"));
    EXPECT_TRUE(Enabled(AUCTION + "/Contents/Result/Btn_Giveup"));
}

const std::string CARD = "Panel_Card_Select";

TEST_F(DecisionPanels, CardPopupKeepDropUseAndWatch) {
    using Velmor::CardCode;
    using Velmor::CardPopupType;
    struct Case {
        CardCode code;
        std::string owner;
        CardPopupType type;
        const char* group;   // the button group the owner sees, or null
        const char* button;  // pressed in it
        const char* sent;
    };
    // Keep and drop differ just in the action sent, 0 or 1, and a card being used has a request of
    // its own. The last row shows a card that belongs to someone else, where this player has no
    // buttons at all.
    const Case cases[] = {
        {CardCode::__Defense, ME, CardPopupType::Collect, "SelectionBtn_Collect", "SelectionBtn_Collect/SelectionBtn_Collect_Keep",
         R"({"cmd":"req_collect_card","action":"0"})"},
        {CardCode::__Defense, ME, CardPopupType::Collect, "SelectionBtn_Collect", "SelectionBtn_Collect/SelectionBtn_Collect_Drop",
         R"({"cmd":"req_collect_card","action":"1"})"},
        {CardCode::Escape, ME, CardPopupType::Use, "SelectionBtn_Use", "SelectionBtn_Use/SelectionBtn_Use_No",
         R"({"cmd":"req_using_card","action":"1"})"},
        {CardCode::__Defense, OTHER, CardPopupType::None, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(c.code, c.owner, c.type));
        world.engine.Frame();
        ASSERT_NE(world.Active(CARD), nullptr);
        // The icon's name is made from the enumerator's own name, so renaming a card code also
        // changes the sprite that is looked for.
        EXPECT_EQ(world.Must<Engine::UISprite>(CARD + "/Card_Select/SelectionCardfront/CardIcon").spriteName(),
                  "ui_itemcard_" + Velmor::EnumName(c.code));
        EXPECT_FALSE(world.LabelText(CARD + "/Card_Select/SelectionCardfront/CardNameLabel").empty());
        EXPECT_EQ(world.Active(CARD + "/SelectionBtn_Collect"), nullptr);  // not before the animation
        // This covers the opening clip, after which the buttons appear.
        Seconds(0.6);
        if (c.group == nullptr) {
            EXPECT_EQ(world.Active(CARD + "/SelectionBtn_Collect"), nullptr);
            EXPECT_EQ(world.Active(CARD + "/SelectionBtn_Use"), nullptr);
            // A watched card closes by itself, here at the latest 1.8 seconds after opening,
            // because nobody on this side can answer it.
            Seconds(1.2);
            EXPECT_FALSE(world.Exists(CARD));
            continue;
        }
        ASSERT_NE(world.Active(CARD + "/" + c.group), nullptr) << c.button;
        const std::size_t before = world.SentCount();
        world.Click(CARD + "/" + c.button);
        // One click gives exactly one request. Comparing the last message alone would not notice a
        // second identical one.
        EXPECT_EQ(world.SentCount(), before + 1);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_FALSE(world.Exists(CARD));
    }
}

TEST_F(DecisionPanels, CardPopupPassiveCardUsesItselfOnce) {
    ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(Velmor::CardCode::Gostart, ME,
                                                                               Velmor::CardPopupType::Collect));
    world.engine.Frame();
    const std::size_t before = world.SentCount();
    Seconds(0.6);
    // The popup is opened as a Collect for its owner, yet no buttons come up after the clip: the
    // kind of card decides here, not the popup type.
    EXPECT_EQ(world.Active(CARD + "/SelectionBtn_Collect"), nullptr);
    EXPECT_TRUE(world.Exists(CARD));
    Seconds(1.2);
    EXPECT_FALSE(world.Exists(CARD));
    EXPECT_EQ(world.SentCount(), before + 1);
    // The popup answers for the player with action 9, distinct from keep (0) and drop (1), by the
    // time it has closed.
    EXPECT_EQ(Sent(), R"({"cmd":"req_collect_card","action":"9"})");
    // The extra wait shows that no second answer follows once the popup is gone; the server is
    // waiting for one.
    Seconds(2.0);
    EXPECT_EQ(world.SentCount(), before + 1);
}

// The popup closes about a second after its clip; what the card did stays on the HUD's notice
// line for longer, in the chosen language.
TEST_F(DecisionPanels, APassiveCardLeavesItsLineOnTheHud) {
    // The HUD has to be open first, as the notice line is one of its widgets.
    ui->ShowUI_PanelIngameUI();
    world.engine.Frame();
    ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(Velmor::CardCode::Gostart, ME,
                                                                               Velmor::CardPopupType::Collect));
    world.engine.Frame();
    Seconds(1.8);
    ASSERT_FALSE(world.Exists(CARD));
    const std::string noti = "Panel_IngameUI/Noti";
    ASSERT_NE(world.Active(noti), nullptr);
    EXPECT_EQ(world.LabelText(noti + "/Label"), "Card Back to Start: Move to the start and collect your salary.");
    // These two waits bracket the end of the line. It is still there half a second before its full
    // time counted from here, and gone half a second after. That fits a line that appears late in
    // the 1.8 seconds above, near the closing of the popup, and not when the card is opened.
    Seconds(Velmor::SelectionPopUp::CARD_LINE_SECONDS - 0.5f);
    EXPECT_NE(world.Active(noti), nullptr) << "still readable";
    Seconds(1.0);
    EXPECT_EQ(world.Active(noti), nullptr);
}

TEST_F(DecisionPanels, CardPopupTollCardFillsTheNumbersAndAnUnknownCardCanBeAnswered) {
    // The JSON gives the two amounts of the card's text: the toll of 500 and the 250 left to pay.
    // They must replace the numbered placeholders.
    ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(
        Velmor::CardCode::Tollhalf, ME, Velmor::CardPopupType::Use, boost::json::parse(R"({"toll":500,"useItemtoll":250})")));
    world.engine.Frame();
    const std::string text = world.LabelText(CARD + "/Card_Select/SelectionCardfront/CardContentLabel");
    EXPECT_NE(text.find("500"), std::string::npos) << text;
    EXPECT_NE(text.find("250"), std::string::npos) << text;
    EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
    // The card table's Korean texts reach the player in the chosen language.
    EXPECT_EQ(text, "Halve the 500 marble toll and pay 250 marbles?");
    EXPECT_EQ(world.LabelText(CARD + "/Card_Select/SelectionCardfront/CardNameLabel"), "Half Toll");
    // The popup is closed without an answer, and the frame lets it go before the next one opens.
    ui->HideUI_PanelCardSelect(true);
    world.engine.Frame();

    // A card missing from the card table (a code this client does not know, or none) shows generic
    // texts and the normal buttons; the answer is the request the server waits for, the popup
    // closes, and the next card opens as usual.
    struct Unknown {
        Velmor::CardCode code;
        Velmor::CardPopupType type;
        const char* button;
        const char* sent;
        const char* text;
    };
    // 77 stands for a code outside the card table, and EMPTY for no card. The generic text depends
    // on the popup type: collecting says there is no description, while using asks a plain
    // question.
    const Unknown unknown[] = {
        {static_cast<Velmor::CardCode>(77), Velmor::CardPopupType::Collect, "SelectionBtn_Collect/SelectionBtn_Collect_Keep",
         R"({"cmd":"req_collect_card","action":"0"})", "This card has no description in this version of the game."},
        {Velmor::CardCode::EMPTY, Velmor::CardPopupType::Collect, "SelectionBtn_Collect/SelectionBtn_Collect_Drop",
         R"({"cmd":"req_collect_card","action":"1"})", "This card has no description in this version of the game."},
        {Velmor::CardCode::EMPTY, Velmor::CardPopupType::Use, "SelectionBtn_Use/SelectionBtn_Use_Yes",
         R"({"cmd":"req_using_card","action":"0"})", "Use the card?"},
    };
    for (const Unknown& c : unknown) {
        // The capture belongs to one pass, so the count below covers this popup alone. Exactly one
        // line about the missing card is expected, not one per label or per frame.
        Engine::LogCapture log;
        ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(c.code, ME, c.type));
        world.engine.Frame();
        const auto lines = log.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no card") != std::string::npos; }), 1)
            << c.button;
        EXPECT_EQ(world.LabelText(CARD + "/Card_Select/SelectionCardfront/CardNameLabel"), "Unknown Card");
        EXPECT_EQ(world.LabelText(CARD + "/Card_Select/SelectionCardfront/CardContentLabel"), c.text);
        // The buttons come after the clip for an unknown card too, so the same wait is needed
        // before clicking.
        Seconds(0.6);
        const std::size_t before = world.SentCount();
        world.Click(CARD + "/" + c.button);
        EXPECT_EQ(world.SentCount(), before + 1) << c.button;
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_FALSE(world.Exists(CARD));
    }
    // A known card opened last shows that the unknown ones left nothing behind that would keep the
    // buttons hidden.
    ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(Velmor::CardCode::__Defense, ME,
                                                                               Velmor::CardPopupType::Collect));
    world.engine.Frame();
    Seconds(0.6);
    EXPECT_NE(world.Active(CARD + "/SelectionBtn_Collect"), nullptr);
}

}  // namespace

namespace {

// A UI script answers each decision kind once, by the panels' widget paths, as `--script` runs it.
TEST_F(DecisionPanels, AScriptAnswersEachDecisionByItsPaths) {
    // The cash covers all four steps of the build panel, so the script can press yes without
    // ticking anything and the request lists levels 0 to 3.
    SetPlayer(ME, 100000, 0);
    // All eight panels are open at the same time before the script starts. Each command therefore
    // has to find its widget by its full path, whatever else is on screen.
    ui->ShowUI_PanelBuyBuilding(std::make_shared<Velmor::UIBuyBuildingPanelData>("t_land", 0, std::vector<int>{0, 0, 0, 0}));
    ui->ShowUI_PanelBuyLandmark(std::make_shared<Velmor::UIBuyLandmarkPanelData>("t_full", 4, std::vector<int>{1, 1, 1, 1}));
    ui->ShowUI_PanelBuyResort(std::make_shared<Velmor::UIBuyResortPanelData>("t_resort", std::vector<int>{}));
    ui->ShowUI_PanelTakeover(std::make_shared<Velmor::UITakeoverPanelData>("t_built", 50));
    ui->ShowUI_PanelEscape(std::make_shared<Velmor::UIEscapePanelData>(ME, 10, "4", Velmor::CardCode::EMPTY));
    ui->ShowUI_LackOfMarble(std::make_shared<Velmor::UILackOfMarble>(boost::json::array{false, true, true}, 10, 20));
    ui->ShowUI_PanelAuction(std::make_shared<Velmor::UIAuctionPanelData>("t_land", 100, 10));
    ui->ShowUI_PanelCardSelect(std::make_shared<Velmor::UISelectionPopupData>(Velmor::CardCode::Escape, ME,
                                                                               Velmor::CardPopupType::Collect));
    // Counted after the panels are opened, so messages sent before the script runs are not taken
    // for answers.
    const std::size_t before = world.SentCount();
    // The landmark panel needs a slot ticked first, since its yes starts disabled. The card's
    // buttons appear after its clip, hence the wait with a limit of its own before that click. The
    // expect line reads a caption and sends nothing.
    const auto parsed = Velmor::App::UiScript::Parse(
        "wait Panel_Ingame_build/Contents/Btns/Btn_yes\n"
        "click Panel_Ingame_build/Contents/Btns/Btn_yes\n"
        "click Panel_Ingame_build_landmark/Contents/Steps/Step1/frame\n"
        "click Panel_Ingame_build_landmark/Contents/Btns/Btn/Btn_yes\n"
        "click Panel_Ingame_buy_resort/Contents/Buttons/Btn_buy\n"
        "click Panel_Ingame_Takeover/Contents/Buttons/Btn_takeover\n"
        "expect Panel_Ingame_escape/Contents/Btns/Btn_Card/Label Escape with Card\n"
        "click Panel_Ingame_escape/Contents/Btns/Btn_Dice\n"
        "click Panel_Ingame_warning/Contents/Steps/Btn_Sell\n"
        "click Panel_Auction/Contents/Bid/Btn_Up\n"
        "wait Panel_Card_Select/SelectionBtn_Collect/SelectionBtn_Collect_Keep 5\n"
        "click Panel_Card_Select/SelectionBtn_Collect/SelectionBtn_Collect_Keep\n");
    ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
    Velmor::App::UiScriptRunner* runner = Velmor::App::UiScriptRunner::Create(parsed.commands);
    std::vector<std::string> failures;
    // Failures are collected instead of ending the run, so the script goes on and the report can
    // be shown with the check below.
    runner->SetFailureHandler([&](const std::string& report) { failures.push_back(report); });
    // The frame limit keeps a script that never finishes from hanging the test; the assertion
    // after it then fails.
    for (int i = 0; i < 1000 && !runner->Finished(); ++i) world.engine.Frame();
    ASSERT_TRUE(runner->Finished());
    // The streamed part is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    const auto& sent = world.transport.Sent();
    const std::vector<std::string> answers(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end());
    // The answers must match in number and order. The ten clicks and waits on eight panels leave
    // eight requests, because ticking the landmark slot, waiting and reading a caption send none.
    // Selling appears here as action 7, next to 6 for the loan and 8 for bankruptcy.
    EXPECT_EQ(answers, (std::vector<std::string>{
                           R"({"cmd":"req_buy_land","buildinglevel":["0","1","2","3"],"landid":"t_land"})",
                           R"({"cmd":"req_buy_land","buildinglevel":["4"],"landid":"t_full"})",
                           R"({"cmd":"req_buy_land","buildinglevel":["0"],"landid":"t_resort"})",
                           R"({"cmd":"req_takeover","landid":"t_built","action":"0"})",
                           R"({"cmd":"req_jail","choise":"1"})",
                           R"({"cmd":"req_lackofmarble","action":"7"})",
                           R"({"cmd":"req_auction","action":"4"})",
                           R"({"cmd":"req_collect_card","action":"0"})",
                       }));
}

}  // namespace
