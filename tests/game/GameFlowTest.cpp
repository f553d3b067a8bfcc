// The game flow's edge cases: entering and leaving a game, the mirror's updates from the player-
// and tile-information actions, taps on tiles by touch mode, what purchases, takeovers, olympics
// and bankruptcies do to the board, and hostile payloads (logged and skipped, never written).
#include <gtest/gtest.h>

#include "GameFlowWorld.h"
#include "model/GameInfo.h"

using namespace Velmor;
using VelmorTest::FakeRelay;
using VelmorTest::FakeTile;
using VelmorTest::GameFlowWorld;
using VelmorTest::NoticePlayer;
using VelmorTest::NotiCounter;
using VelmorTest::Pending;
using VelmorTest::UITestWorld;
using Strings = std::vector<std::string>;

namespace {

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowWorld w;
    // Initialized from w, so it has to be declared after it: members are constructed in
    // declaration order.
    GameManager* game = w.game;
    Engine::LogCapture log;
};

TEST_F(GameFlowTest, EnteringBuildsTheBoardAndReportsLoadingTwoSecondsLater) {
    UITestWorld::Feed(R"({"cmd":"enter_game","result":"1"})");
    ASSERT_NE(w.map, nullptr);
    ASSERT_NE(w.avatar, nullptr);
    // The whole call list is compared, so a second load or a load before the creation fails.
    EXPECT_EQ(w.map->calls, (Strings{"Create Dx_Board", "Load"}));
    EXPECT_EQ(GameInfo::Instance().m_strMapID, "Dx_Board");
    EXPECT_EQ(GameInfo::Instance().m_strMapDataID, "Basic");
    EXPECT_TRUE(w.avatar->Called("Create"));
    for (const char* id : {"me", "p2", "p3", "p4"}) {
        EXPECT_TRUE(w.avatar->Called(std::string("SetActiveAvatar ") + id + " 1"));
        EXPECT_TRUE(w.avatar->Called(std::string("SetAvatarToTile ") + id + " Tile01"));
    }
    EXPECT_TRUE(w.world.ui->mPanelIngameUI);
    // 1.98 s is just short of the two seconds and the next step brings it to 2.02 s, so the report
    // is pinned from both sides.
    w.world.engine.Advance(1.98);
    EXPECT_EQ(w.TakeSent(), Strings{});
    w.world.engine.Advance(0.04);
    EXPECT_EQ(w.TakeSent(), Strings{"end:0"});
}

// The board object still exists and records the attempt. The missing "Load" shows that the failure
// is noticed, and the loading report must come anyway because it is tied to the clock and not to
// the board.
TEST_F(GameFlowTest, ABoardThatCannotBeCreatedIsNotLoadedButTheGameStillReportsLoading) {
    w.mapCreates = false;
    UITestWorld::Feed(R"({"cmd":"enter_game","result":"1"})");
    EXPECT_EQ(w.map->calls, Strings{"Create Dx_Board"});
    w.world.engine.Advance(2.02);
    EXPECT_EQ(w.TakeSent(), Strings{"end:0"});
}

TEST_F(GameFlowTest, WithoutBoardPartsEveryStepStillEnds) {
    // Must come before enter_game, which is where the board parts are created.
    GameManager::SetBoardParts({});
    UITestWorld::Feed(R"({"cmd":"enter_game","result":"1"})");
    w.world.engine.Advance(2.02);
    EXPECT_EQ(w.TakeSent(), Strings{"end:0"});
    UITestWorld::Feed(R"({"cmd":"bct_turn_dice","result":"1","dice":[1,2]})");
    UITestWorld::Feed(GameFlowWorld::Action("p2", 0, R"({"moveList":["Tile02"]})"));
    UITestWorld::Feed(GameFlowWorld::Action("p2", 20, "{}"));
    // No animations are finished here. With no dice, pieces or effects to wait for, each step has
    // to send its code directly; a step that waited for a part that does not exist would leave its
    // code unsent.
    EXPECT_EQ(w.TakeSent(), (Strings{"end:603", "end:608", "end:101"}));
}

TEST_F(GameFlowTest, PhasesFollowTheBroadcasts) {
    EXPECT_EQ(game->Phase(), GamePhase::None);
    w.EnterGame();
    EXPECT_EQ(game->Phase(), GamePhase::Ready);
    // An assertion that stops the test: the check after the ordering broadcast would pass for the
    // wrong reason if the loading panel had never been open.
    ASSERT_TRUE(w.world.ui->mLoadingPanel);
    UITestWorld::Feed(R"({"cmd":"bct_ordering_start","result":"1"})");
    EXPECT_EQ(game->Phase(), GamePhase::Ordering);
    EXPECT_FALSE(w.world.ui->mLoadingPanel);
    UITestWorld::Feed(R"({"cmd":"bct_turn","result":"1","turn_owner":"p2"})");
    EXPECT_EQ(game->Phase(), GamePhase::Play);
    UITestWorld::Feed(R"({"cmd":"bct_turn_dice","result":"1","dice":[5,2]})");
    EXPECT_EQ(game->SelectType(), TileSelectType::TileSelect_None);
    ASSERT_EQ(w.dice->throws.size(), 1u);
    EXPECT_EQ(w.dice->throws[0].values, (std::array<std::int32_t, 2>{5, 2}));
    // The dice message names no player. That the throw is another user's follows from the bct_turn
    // before it, which gave the turn to p2, so the order of these two messages matters.
    EXPECT_TRUE(w.dice->throws[0].otherUser);
    EXPECT_EQ(w.dice->throws[0].parent, game->Parent());
}

// Numbers given as strings are accepted, so p2 gets 700. The later entries are each refused for
// one reason: a negative sum, an unknown player, text that is no number, an absent total, a total
// too big for 64 bits and an entry that is no object. One bad entry must not stop the others from
// being read.
TEST_F(GameFlowTest, PlayerInformationRanksByTotalWithStableTiesAndSkipsWhatItCannotTrust) {
    w.EnterGame();
    NotiCounter<UIEvent::ReceivePlayerInfo> infos;
    std::vector<std::pair<int, std::string>> ranks;
    // Records each rank event in order of arrival, so the test can compare the order as well as
    // the numbers.
    struct RankListener {
        std::vector<std::pair<int, std::string>>* out;
        void On(const UIEvent::ReceivePriority& e) { out->emplace_back(e.index, e.UID); }
    } listener{&ranks};
    UINotiManager::Instance()->AddListener(&listener, &RankListener::On);
    UITestWorld::Feed(GameFlowWorld::Action("p2", 26, R"({"info":[
        {"id":"me","marble":100,"Total":500},
        {"id":"p2","marble":"200","Total":"700"},
        {"id":"p3","marble":50,"Total":500},
        {"id":"p4","marble":-5,"Total":900},
        {"id":"ghost","marble":1,"Total":2},
        {"id":"p4","marble":"lots","Total":900},
        {"id":"p4","marble":1},
        {"id":"p4","marble":1,"Total":99999999999999999999},
        "not an object"]})"));
    // The listener is a local object registered by its address, so it is taken off before the
    // test's scope ends.
    UINotiManager::Instance()->RemoveListener(&listener, &RankListener::On);
    // One event for each accepted entry: me, p2 and p3.
    EXPECT_EQ(infos.count, 3);
    EXPECT_EQ(game->GetUserDataReferUID("me")->Marble, 100);
    EXPECT_EQ(game->GetUserDataReferUID("p2")->Total, 700);
    // p4 was never written: its money stays as the room message left it.
    EXPECT_EQ(game->GetUserDataReferUID("p4")->Marble, -1);
    EXPECT_EQ(game->GetUserDataReferUID("p4")->Total, -1);
    // p2 leads with 700. me and p3 tie at 500 and keep their order, and p4 comes last because its
    // total is still -1; had the refused 900 been written, it would be first.
    EXPECT_EQ(ranks, (std::vector<std::pair<int, std::string>>{{1, "p2"}, {2, "me"}, {3, "p3"}, {4, "p4"}}));
}

// 2.9 becomes "2", not the rounded "3". 1e20 does not fit an integer, so the conversion is skipped
// and the text of Tile03 stays as it was.
TEST_F(GameFlowTest, TileInformationTruncatesMultipliersAndSkipsUnknownTiles) {
    w.EnterGame();
    UITestWorld::Feed(GameFlowWorld::Action("p2", 25, R"({"info":[
        {"landID":"Tile02","IsMonopoly":true,"ratio":2.9},
        {"landID":"Tile03","IsMonopoly":false,"ratio":1e20},
        {"landID":"Nowhere","IsMonopoly":true,"ratio":2}]})"));
    EXPECT_TRUE(w.map->Tile("Tile02").monopoly);
    EXPECT_EQ(w.map->Tile("Tile02").multi, "2");
    EXPECT_EQ(w.map->Tile("Tile03").multi, "unset");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// A tap that is accepted sends one request, closes the mode and switches the board's marking off.
// A tap that is refused does none of this and leaves the mode open, so the player can tap another
// tile.
TEST_F(GameFlowTest, TapsOnTilesByTouchMode) {
    struct Case {
        TileSelectType mode;
        std::string tile;
        Strings sent;
        TileSelectType after;
        std::string boardCall;
    };
    // The pairs show which tiles each mode takes: an auction refuses Tile01 but takes Tile04, the
    // olympics refuse Tile02 and Tile04 but take Tile03, and the world tour refuses Tile25, its
    // own tile, but takes Tile01.
    const std::vector<Case> cases = {
        {TileSelectType::TileSelect_None, "Tile02", {}, TileSelectType::TileSelect_None, ""},
        {TileSelectType::TileSelect_Auction, "Tile01", {}, TileSelectType::TileSelect_Auction, ""},
        {TileSelectType::TileSelect_Auction, "Tile04", {R"(req_select_auction_land landid="Tile04")"},
         TileSelectType::TileSelect_None, "AuctionSelectActive 0"},
        {TileSelectType::TileSelect_Olympic, "Tile04", {}, TileSelectType::TileSelect_Olympic, ""},
        {TileSelectType::TileSelect_Olympic, "Tile02", {}, TileSelectType::TileSelect_Olympic, ""},
        {TileSelectType::TileSelect_Olympic, "Tile03", {R"(req_olympic landid="Tile03" action="0")"},
         TileSelectType::TileSelect_None, "OlympicActive 0"},
        {TileSelectType::TileSelect_CruiseTravel, "Tile25", {}, TileSelectType::TileSelect_CruiseTravel, ""},
        {TileSelectType::TileSelect_CruiseTravel, "Tile01", {R"(req_world_tour landid="Tile01")"},
         TileSelectType::TileSelect_None, "WorldTourActive 0"},
        {TileSelectType::TileSelect_TileInfo, "Tile01", {}, TileSelectType::TileSelect_TileInfo, ""},
    };
    NoticePlayer notices;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.tile);
        // An accepted tap uses the mode up, so each case starts from a newly entered game.
        GameFlowWorld fresh;
        fresh.EnterGame();
        // Put the manager in the mode the way the server does.
        switch (c.mode) {
        case TileSelectType::TileSelect_None: UITestWorld::Feed(R"({"cmd":"bct_turn_dice","result":"1","dice":[1,1]})"); break;
        case TileSelectType::TileSelect_Auction: UITestWorld::Feed(R"({"cmd":"bct_auction_begin","result":"1","turn_owner":"me"})"); break;
        case TileSelectType::TileSelect_Olympic: UITestWorld::Feed(GameFlowWorld::Action("me", 14, "{}")); break;
        case TileSelectType::TileSelect_CruiseTravel: UITestWorld::Feed(R"({"cmd":"bct_worldtour","result":"1","turn_owner":"me"})"); break;
        // The information mode needs no message: the manager is already in it after entering.
        default: break;
        }
        Pending().Finish();
        // Comes after Finish, because playing out the dice sends 603. With that set aside,
        // TakeSent below holds just what the tap caused.
        fresh.MarkSent();
        // If the mode was not reached, the tap would test something else, so the case stops here.
        ASSERT_EQ(fresh.game->SelectType(), c.mode);
        fresh.game->SelectTile(&fresh.map->Tile(c.tile));
        EXPECT_EQ(fresh.TakeSent(), c.sent);
        EXPECT_EQ(fresh.game->SelectType(), c.after);
        if (!c.boardCall.empty()) {
            EXPECT_TRUE(fresh.map->Called(c.boardCall));
        }
    }
}

// The server refuses a pick and puts the question again at once: the pick, closed by the tap,
// opens again and the next tap goes out.
TEST_F(GameFlowTest, ARefusedPickIsOpenAgainWhenTheQuestionComesAgain) {
    struct Case {
        std::string question;
        TileSelectType mode;
        std::string refusedTap;
        std::string refusedRequest;
        std::string tap;
        std::string request;
    };
    // The auction case taps a different tile the second time, the olympic case the same one, so a
    // refused tile must not stay blocked.
    const std::vector<Case> cases = {
        {R"({"cmd":"bct_auction_begin","result":"1","turn_owner":"me"})", TileSelectType::TileSelect_Auction, "Tile04",
         R"(req_select_auction_land landid="Tile04")", "Tile02", R"(req_select_auction_land landid="Tile02")"},
        {GameFlowWorld::Action("me", 14, "{}"), TileSelectType::TileSelect_Olympic, "Tile03", R"(req_olympic landid="Tile03" action="0")",
         "Tile03", R"(req_olympic landid="Tile03" action="0")"},
    };
    NoticePlayer notices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedRequest);
        GameFlowWorld fresh;
        fresh.EnterGame();
        UITestWorld::Feed(c.question);
        Pending().Finish();
        // Sets aside what entering and the question sent, so the next comparison sees the tap's
        // request alone.
        fresh.MarkSent();
        ASSERT_EQ(fresh.game->SelectType(), c.mode);
        fresh.game->SelectTile(&fresh.map->Tile(c.refusedTap));
        EXPECT_EQ(fresh.TakeSent(), Strings{c.refusedRequest});
        EXPECT_EQ(fresh.game->SelectType(), TileSelectType::TileSelect_None);
        // The command is the part before the first space: "req_olympic landid=..." gives
        // "req_olympic", the name the refusal carries.
        const std::string cmd = c.refusedRequest.substr(0, c.refusedRequest.find(' '));
        // The refusal arrives as a print of kind 12 and does not reopen the pick by itself in this
        // test; the mode is read after the question has been fed again.
        UITestWorld::Feed(GameFlowWorld::Action("me", 12, R"({"cmd":")" + cmd + R"(","reason":"0"})"));
        UITestWorld::Feed(c.question);
        Pending().Finish();
        EXPECT_EQ(fresh.game->SelectType(), c.mode);
        // Sending the request twice is the point: a flag left over from the first tap would
        // swallow this one.
        fresh.game->SelectTile(&fresh.map->Tile(c.tap));
        EXPECT_EQ(fresh.TakeSent(), Strings{c.request});
        EXPECT_EQ(fresh.game->SelectType(), TileSelectType::TileSelect_None);
    }
}

TEST_F(GameFlowTest, InformationModeOpensThePanelOfTheTilesType) {
    w.EnterGame();
    using Slot = Engine::Ref<UIBase> UIManager::*;
    const std::vector<std::pair<std::string, Slot>> cases = {
        {"Tile02", &UIManager::mLandInfoPanel},          {"Tile05", &UIManager::mResortInfoPanel},
        {"Tile25", &UIManager::mWorldTourInfoPanel},     {"Tile09", &UIManager::mDesertIslandInfoPanel},
        {"Tile17", &UIManager::mOlympicsInfoPanel}};
    // The cases share one game, and information mode is not used up by a tap, so the five panels
    // can be opened one after another.
    for (const auto& [tile, slot] : cases) {
        game->SelectTile(&w.map->Tile(tile));
        ASSERT_TRUE(w.world.ui->*slot) << tile;
        EXPECT_EQ(UITestWorld::RecordOf<UITileInfoData>((w.world.ui->*slot).Get())->TileID, tile);
        EXPECT_EQ(game->SelectedTileID(), tile);
    }
    // A null tile is ignored and the last selection, Tile17, is kept.
    game->SelectTile(nullptr);
    EXPECT_EQ(game->SelectedTileID(), "Tile17");
}

TEST_F(GameFlowTest, APurchaseBuildsForTheBuyerAndSetsResortAndMonopolyMarks) {
    w.EnterGame();
    UITestWorld::Feed(R"({"cmd":"bct_buy_land","result":"1","owner":"me","landid":"Tile02","buildinglevel":[0,1],
        "vaction_list":["Tile05","Tile02","Nowhere"],"monopoly":true,"monopoly_list":[{"landID":"Tile02","ratio":2}]})");
    // Levels 0 and 1 in the message must end up as entries 0 and 1 of the building list, but not
    // before the delay has passed.
    EXPECT_TRUE(w.map->Tile("Tile02").builds.empty()) << "the construction waits for the payment's 0.3 s";
    w.world.engine.Advance(0.31);
    ASSERT_EQ(w.map->Tile("Tile02").builds.size(), 1u);
    EXPECT_EQ(w.map->Tile("Tile02").builds[0].owner, "me");
    EXPECT_EQ(w.map->Tile("Tile02").builds[0].list, (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}));
    // The list has three entries, one of them a tile the board lacks, and both real tiles show
    // "4". The one-entry list further down brings Tile05 to "1", so the text is set anew by each
    // purchase and does not add up.
    EXPECT_EQ(w.map->Tile("Tile05").multi, "4");
    EXPECT_EQ(w.map->Tile("Tile02").multi, "4");
    EXPECT_TRUE(w.map->Called("MonopolySet 1"));
    // Handling a purchase puts the manager back into information mode.
    EXPECT_EQ(game->SelectType(), TileSelectType::TileSelect_TileInfo);
    EXPECT_TRUE(log.Has("pay animation 0 => 0"));

    // Without the monopoly flag the list is not read at all.
    UITestWorld::Feed(R"({"cmd":"bct_buy_land","result":"1","owner":"me","landid":"Tile02","buildinglevel":[1],
        "vaction_list":["Tile05"],"monopoly_list":[{"landID":"Tile02","ratio":2}]})");
    w.world.engine.Advance(0.31);
    // The count is still 1 from the first purchase, which shows that the second did not mark its
    // tile again.
    EXPECT_EQ(std::count(w.map->calls.begin(), w.map->calls.end(), "MonopolySet 1"), 1);
    EXPECT_EQ(w.map->Tile("Tile05").multi, "1");
}

// The purchase broadcast names the levels standing on the tile; the tile is built from the building
// list they make. Levels outside LAND..LANDMARK_C are skipped; no levels build nothing.
TEST_F(GameFlowTest, APurchasesStandingLevelsBecomeTheTilesBuildingList) {
    w.EnterGame();
    using List = std::vector<std::int32_t>;
    // Each level is an index into a list of seven, so order does not matter: [3,0] sets entries 3
    // and 0. [0,1,2,3,5] leaves entry 4 at 0. For [] the tile still gets its Build call, but with
    // no list, which differs from a list of seven zeros.
    const std::pair<const char*, std::optional<List>> cases[] = {
        {"[0]", List{1, 0, 0, 0, 0, 0, 0}},
        {"[0,1,2,3]", List{1, 1, 1, 1, 0, 0, 0}},
        {"[3,0]", List{1, 0, 0, 1, 0, 0, 0}},
        {"[0,1,2,3,5]", List{1, 1, 1, 1, 0, 1, 0}},
        {"[9,-1,0]", List{1, 0, 0, 0, 0, 0, 0}},
        {"[]", std::nullopt},
    };
    for (const auto& [levels, list] : cases) {
        SCOPED_TRACE(levels);
        VelmorTest::FakeTile& tile = w.map->Tile("Tile04");
        // The cases share one tile, so the earlier builds are removed to let the size check count
        // this purchase alone.
        tile.builds.clear();
        UITestWorld::Feed(std::string(R"({"cmd":"bct_buy_land","result":"1","owner":"p2","landid":"Tile04","buildinglevel":)") +
                          levels + "}");
        w.world.engine.Advance(0.31);
        ASSERT_EQ(tile.builds.size(), 1u);
        EXPECT_EQ(tile.builds[0].owner, "p2");
        EXPECT_EQ(tile.builds[0].list, list);
    }
    EXPECT_TRUE(log.Has("[BtcBuyLand] level 9 skipped on Tile04"));
    EXPECT_TRUE(log.Has("[BtcBuyLand] level -1 skipped on Tile04"));
}

TEST_F(GameFlowTest, TollsPlayTheCharactersAndTheCardNotices) {
    w.EnterGame();
    NoticePlayer notices;
    NotiCounter<UIEvent::ChangeCard> cards;
    // The payer p2 looks sad and the receiver happy even though card 4 exempts the toll. The used
    // card must also leave p2's corner, hence the ChangeCard event with EMPTY.
    UITestWorld::Feed(GameFlowWorld::Action("p2", 3, R"({"from":"p2","to":"me","marble":100,"card":4})"));
    EXPECT_TRUE(w.avatar->Called("PlayAnimation p2 sad1 0.83 idle1"));
    EXPECT_TRUE(w.avatar->Called("PlayAnimation me happy1 0.83 idle1"));
    ASSERT_EQ(cards.count, 1);
    EXPECT_EQ(cards.last->UserID, "p2");
    EXPECT_EQ(cards.last->cardCode, CardCode::EMPTY);
    Pending().Finish();
    EXPECT_EQ(FakeRelay::effectsPlayed(), 0) << "an exempted toll plays no money";
    // A missing card member is no card at all (not card 0).
    UITestWorld::Feed(GameFlowWorld::Action("p2", 3, R"({"from":"p2","to":"me","marble":100})"));
    // The count stays at 1: without a card there is nothing to remove, so no second ChangeCard
    // event is raised.
    EXPECT_EQ(cards.count, 1);
    EXPECT_EQ(FakeRelay::effectsPlayed(), 1);
    // The numbers are the corners of payer and receiver: p2 sits at 1 and the local player at 0.
    EXPECT_TRUE(log.Has("pay animation 1 => 0"));
}

TEST_F(GameFlowTest, ATakeoverRebuildsTheTileForTheNewOwnerAndPaysThePreviousOne) {
    w.EnterGame();
    VelmorTest::FakeTile& tile = w.map->Tile("Tile04");
    // The takeover message carries no buildings, so the list the tile is rebuilt with has to be
    // the one set here.
    tile.SetList({1, 1, 0, 0, 0, 0, 0});
    tile.takeOverPrice = 300;
    UITestWorld::Feed(R"({"cmd":"bct_takeover","result":"1","to":{"owner":"me"},"from":{"owner":"p3","landid":"Tile04"}})");
    // The mismatch is logged but does not stop the takeover: demolition, rebuild and payment all
    // follow.
    EXPECT_TRUE(log.Has("[TakeOverTo] WARNING : not match owner id"));
    EXPECT_EQ(tile.destroys, 1);
    // The list has to survive the demolition, and the rebuild must not begin while the old
    // buildings are still falling.
    EXPECT_TRUE(tile.builds.empty()) << "the rebuild waits for the demolition";
    Pending().Finish();
    ASSERT_EQ(tile.builds.size(), 1u);
    EXPECT_EQ(tile.builds[0].owner, "me");
    EXPECT_EQ(tile.builds[0].list, (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}));
    // The payment goes from the local player at corner 0 to corner 2, that of p3, the previous
    // owner named by the message.
    EXPECT_TRUE(log.Has("pay animation 0 => 2"));
}

TEST_F(GameFlowTest, OlympicsMoveTheEffectAndTheMultiplierText) {
    w.EnterGame();
    // The effect is hung on the tile's anchor, so both tiles need one of their own for the parent
    // check to tell them apart.
    Engine::GameObject* anchor3 = Engine::GameObject::Create("olympic3");
    Engine::GameObject* anchor4 = Engine::GameObject::Create("olympic4");
    w.map->Tile("Tile03").anchor = anchor3->transform();
    w.map->Tile("Tile04").anchor = anchor4->transform();
    UITestWorld::Feed(R"({"cmd":"bct_olympic","result":"1","landid":"Tile03","ratio":1.5})");
    // The fraction is kept here, unlike the multipliers of the tile information, which are cut to
    // whole numbers.
    EXPECT_EQ(w.map->Tile("Tile03").multi, "1.5");
    Engine::GameObject* first = w.map->Tile("Tile03").OlympicEffect();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), anchor3->transform());
    EXPECT_EQ(game->obj_FX_Olympic.Get(), first);
    EXPECT_EQ(game->SelectType(), TileSelectType::TileSelect_TileInfo);

    UITestWorld::Feed(R"({"cmd":"bct_olympic","result":"1","landid":"Tile04","ratio":2})");
    // A frame is run before looking, so an effect whose removal was put off to the frame would be
    // gone by now.
    w.world.engine.Frame();
    EXPECT_NE(w.map->Tile("Tile03").OlympicEffect(), nullptr) << "without a previous host the earlier effect stays";
    // Naming the previous host is what clears it: Tile03 loses its effect and takes the ratio
    // given for it, while Tile04 takes the new one.
    UITestWorld::Feed(R"({"cmd":"bct_olympic","result":"1","landid":"Tile04","ratio":4,
        "previous_olympic":{"landid":"Tile03","ratio":1}})");
    w.world.engine.Frame();
    EXPECT_EQ(w.map->Tile("Tile03").OlympicEffect(), nullptr);
    EXPECT_EQ(w.map->Tile("Tile03").multi, "1");
    EXPECT_EQ(w.map->Tile("Tile04").multi, "4");
    EXPECT_NE(w.map->Tile("Tile04").OlympicEffect(), nullptr);
}

TEST_F(GameFlowTest, BankruptcyHidesThePieceClearsEachTileAndRebuildsOnlyListedBuildingsGrey) {
    w.EnterGame();
    NotiCounter<UIEvent::Bankrupt> bankrupt;
    NotiCounter<UIEvent::InGameUIPrint> prints;
    // Puts one finished construction on Tile04. It is the single entry that builds still holds at
    // the end, where a second would mean that the empty list was rebuilt.
    w.map->Tile("Tile04").Build("p2", std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0}, {}, false);
    Pending().Finish();
    UITestWorld::Feed(GameFlowWorld::Action("p2", 23, R"({"landinfo":[{"id":"Tile04","buildinglist":[]},
        {"id":"Nowhere","buildinglist":[1]},{"id":"Tile03","buildinglist":[1,0,0,0,0,0,0]}]})"));
    // The print appears at once, while the Bankrupt event waits for two seconds: none at 1.98 s,
    // one by 2.02 s.
    ASSERT_EQ(prints.count, 1);
    EXPECT_EQ(prints.last->P, PrintType::BANKRUPT);
    w.world.engine.Advance(1.98);
    EXPECT_EQ(bankrupt.count, 0);
    w.world.engine.Advance(0.04);
    EXPECT_EQ(bankrupt.count, 1);
    EXPECT_TRUE(w.avatar->Called("SetActiveAvatar p2 0"));
    EXPECT_EQ(w.map->Tile("Tile04").releases, 0) << "the tile is given back once its buildings have fallen";
    // The demolitions are started by the two-second step, so they can be finished just after it.
    Pending().Finish();
    FakeTile& freed = w.map->Tile("Tile04");
    EXPECT_EQ(freed.destroys, 1);
    EXPECT_EQ(freed.releases, 1);
    EXPECT_EQ(freed.TileOwner(), "") << "an empty list leaves the tile to the bank";
    EXPECT_TRUE(freed.BuildList().empty());
    EXPECT_EQ(freed.builds.size(), 1u) << "an empty list rebuilds nothing";
    FakeTile& rebuilt = w.map->Tile("Tile03");
    EXPECT_EQ(rebuilt.releases, 1);
    ASSERT_EQ(rebuilt.builds.size(), 1u);
    EXPECT_EQ(rebuilt.builds.back().owner, "me") << "listed buildings stand again for the owner the tile had";
    EXPECT_EQ(rebuilt.builds.back().list, (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(rebuilt.builds.back().bankrupt);
    // One code for each of the two tiles found, and none for "Nowhere". The 619 of the print is
    // not here because it is due at 3 s and the clock stands at 2.02 s.
    EXPECT_EQ(w.TakeSent(), (Strings{"end:618", "end:618"}));
}

TEST_F(GameFlowTest, ACollectedCardIsShownOnTheOwnersCornerAndAnEmptyArrayRemovesIt) {
    w.EnterGame();
    NotiCounter<UIEvent::ChangeCard> cards;
    // The panel is opened first so that its closing can be seen; without it the check below would
    // pass with nothing done.
    w.world.ui->ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(CardCode::Escape, "p2", CardPopupType::None));
    UITestWorld::Feed(GameFlowWorld::Action("p2", 13, R"({"card":[6,4]})"));
    w.world.engine.Frame();
    EXPECT_FALSE(w.world.ui->mCardSelectPanel);
    // With several cards the first one, 6, is shown and not the 4 after it.
    EXPECT_EQ(cards.last->cardCode, CardCode::Escape);
    UITestWorld::Feed(GameFlowWorld::Action("p2", 13, R"({"card":[]})"));
    EXPECT_EQ(cards.last->cardCode, CardCode::EMPTY);
    // A code that no card has shows an empty corner instead of failing, and 614 is still sent, as
    // the last line counts.
    UITestWorld::Feed(GameFlowWorld::Action("p2", 13, R"({"card":[999]})"));
    EXPECT_EQ(cards.last->cardCode, CardCode::EMPTY);
    EXPECT_EQ(w.TakeSent(), (Strings{"end:614", "end:614", "end:614"}));
}

TEST_F(GameFlowTest, AFailedRequestShowsItsTextOnlyWhenTheTableHasIt) {
    w.EnterGame();
    UITestWorld::Feed(GameFlowWorld::Action("p2", 12, R"({"msg":"","cmd":"req_jail","reason":6})"));
    EXPECT_TRUE(log.Has("PrintFailPacket (Not Defined String)"));
    EXPECT_FALSE(w.world.ui->mCommonPopup);
    // The key joins the command and the reason. Adding this entry is what makes the same failure
    // open the popup that it did not open before.
    TableManager::Instance().Strings["FailPacket_req_jail__6"] = "탈출할 수 없습니다";
    UITestWorld::Feed(GameFlowWorld::Action("p2", 12, R"({"cmd":"req_jail","reason":6})"));
    EXPECT_TRUE(log.Has("PrintFailPacket"));
    EXPECT_TRUE(w.world.ui->mCommonPopup);
    // Five seconds are well past the three after which other prints send 619, so a late code would
    // be caught.
    w.world.engine.Advance(5.0);
    EXPECT_EQ(w.TakeSent(), Strings{});
}

TEST_F(GameFlowTest, HostileOffersAreAnsweredWithoutShowingThem) {
    w.EnterGame();
    struct Case {
        std::string message;
        Strings sent;
    };
    const std::vector<Case> cases = {
        // An offer on a tile the board lacks is declined.
        {GameFlowWorld::Action("me", 1, R"({"tileID":"Nowhere","building_level":1,"buildinglist":[1,0,0,0,0,0,0]})"),
         {"end:305"}},
        // A takeover price that is negative, missing or too big for 64 bits is declined.
        {GameFlowWorld::Action("me", 8, R"({"landid":"Tile04","price":-5})"), {R"(req_takeover landid="Tile04" action="1")"}},
        {GameFlowWorld::Action("me", 8, R"({"landid":"Tile04"})"), {R"(req_takeover landid="Tile04" action="1")"}},
        {GameFlowWorld::Action("me", 8, R"({"landid":"Tile04","price":"99999999999999999999"})"),
         {R"(req_takeover landid="Tile04" action="1")"}},
        // A move of someone who is not in the game: nobody walks, the move still ends.
        {GameFlowWorld::Action("ghost", 0, R"({"moveList":["Tile02"]})"), {"end:608"}},
        // Payloads that are not objects at all.
        // (a toll between nobody's corners has no path to animate and ends at once)
        {GameFlowWorld::Action("p2", 3, "[1,2,3]"), {"end:609"}},
        {GameFlowWorld::Action("p2", 26, R"("info")"), {}},
        {GameFlowWorld::Action("p2", 23, "null"), {}},
    };
    // One game takes the whole list in turn, so a payload that damaged the state would also upset
    // the cases after it. The clock is not advanced in this loop, and delayed codes stay waiting
    // until the end of the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        UITestWorld::Feed(c.message);
        EXPECT_EQ(w.TakeSent(), c.sent);
    }
    EXPECT_FALSE(w.world.ui->mBuyBuildPanel);
    EXPECT_FALSE(w.world.ui->mTakeoverPanel);
    // The missing player must be caught before the avatars are asked to walk; the code 608 alone
    // would not show that.
    EXPECT_FALSE(w.avatar->Called("MoveAvatar ghost [\"Tile02\"]"));
    // A print type the vocabulary lacks is not shown but still ends 3 s later.
    NotiCounter<UIEvent::InGameUIPrint> prints;
    UITestWorld::Feed(GameFlowWorld::Action("p2", 12, R"({"msg":999})"));
    EXPECT_EQ(prints.count, 0);
    // 3.02 s after the last message is also past the wait of each earlier one, since no time
    // passed between them.
    w.world.engine.Advance(3.02);
    Pending().Finish();
    // Two codes for two prints: one for the unknown type 999, and one left waiting by the
    // bankruptcy whose payload was null. That bankruptcy lists no tiles, so no 618 comes with it.
    EXPECT_EQ(w.TakeSent(), (Strings{"end:619", "end:619"}));
}

TEST_F(GameFlowTest, AResultOpensThePanelAndTheEndTakesTheBoardDown) {
    w.EnterGame();
    NotiCounter<UIEvent::GameResult> results;
    UITestWorld::Feed(GameFlowWorld::Action("p2", 24, R"({"win":"p2","Rank":[]})"));
    ASSERT_TRUE(w.world.ui->mGameResult);
    auto record = UITestWorld::RecordOf<UIGameResultData>(w.world.ui->mGameResult.Get());
    EXPECT_EQ(record->WinnerID, "p2");
    // An empty ranking is valid and still opens the panel.
    EXPECT_TRUE(record->RankList.empty());
    EXPECT_EQ(results.count, 1);
    // The second result reaches the panel as another event. The marble given as "900" is read as a
    // number, the 7 is dropped, and the row without marble is kept, so two rows remain in their
    // order.
    UITestWorld::Feed(GameFlowWorld::Action("p2", 24, R"({"win":"me","Rank":[{"id":"me","marble":"900","rank":0},7,{"id":"p2","rank":1}]})"));
    ASSERT_EQ(results.count, 2);
    ASSERT_EQ(results.last->RankList.size(), 2u) << "a row that is not an object is skipped";
    EXPECT_EQ(results.last->RankList[0].marble, 900);
    EXPECT_EQ(results.last->RankList[1].rank, 1);
    EXPECT_EQ(w.TakeSent(), Strings{}) << "no action end for the result";

    // Kept in locals because GameEnd takes both out of the manager, and their last recorded calls
    // are read after that.
    VelmorTest::FakeMap* map = w.map;
    VelmorTest::FakeAvatar* avatar = w.avatar;
    EXPECT_TRUE(map->Called("Load"));
    game->GameEnd();
    EXPECT_EQ(map->calls.back(), "Clear");
    EXPECT_EQ(avatar->calls.back(), "Clear");
    EXPECT_EQ(game->Map(), nullptr);
    EXPECT_EQ(game->Avatar(), nullptr);
    // The panels are checked after a frame, once their closing has taken effect.
    w.world.engine.Frame();
    EXPECT_FALSE(w.world.ui->mGameResult);
    EXPECT_TRUE(w.world.ui->mMainUIPanel);
    // Ending again with nothing left still shows the menu.
    game->GameEnd();
    EXPECT_TRUE(w.world.ui->mMainUIPanel);
    // A new game builds a fresh board and pieces.
    w.EnterGame();
    ASSERT_NE(game->Map(), nullptr);
    // Exactly these two calls: a board carried over from the ended game would still have its
    // earlier calls, with "Clear" among them.
    EXPECT_EQ(w.map->calls, (Strings{"Create Dx_Board", "Load"}));
}

TEST_F(GameFlowTest, WithoutAResultPanelTheGameEndsAtOnce) {
    w.EnterGame();
    // Taken away after entering, so the game itself starts normally and just the opening of the
    // result panel fails.
    w.world.source->Remove("UIPrefab/Panel_GameResult");
    UITestWorld::Feed(GameFlowWorld::Action("p2", 24, R"({"win":"p2","Rank":[]})"));
    // With no panel there is nothing for the player to close, so the result itself has to end the
    // game; otherwise the board would stay up.
    EXPECT_EQ(game->Map(), nullptr);
    EXPECT_TRUE(w.world.ui->mMainUIPanel);
    EXPECT_EQ(w.TakeSent(), Strings{});
}

}  // namespace
