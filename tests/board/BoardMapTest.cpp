// The board made from its map resource: every tile of the shared board file findable with its
// record, the corners with their card marker and money stack, and the stack's piece counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "BoardTestWorld.h"
#include "board/cTileSelection.h"
#include "core/EnumName.h"
#include "data/TableManager.h"
#include "engine/render/TextMesh.h"
#include "engine/log/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "rules/Util.h"
#include "rules/Utility.h"
#include "ui/UINotiManager.h"
#include "ui/UIEvent/ChangeCard.h"
#include "ui/UIEvent/ReceivePlayerInfo.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Reads the board file on its own, apart from the map resource, so the two can be compared. The
// folder comes from VELMOR_SOURCE_DIR, or is the working directory when that is unset. An
// unreadable file leaves the text empty, parse then throws and the test fails. The array is
// returned by value because the parsed document is gone after the return.
boost::json::array BoardFileTiles() {
    const char* root = std::getenv("VELMOR_SOURCE_DIR");
    std::ifstream in(std::string(root != nullptr ? root : ".") + "/content/board/board.json");
    std::stringstream text;
    text << in.rdbuf();
    return boost::json::parse(text.str()).as_object().at("Tiles").as_array();
}

// Looks at each piece's own active flag, not at its parents, so the result can be above zero while
// the whole stack is hidden. Callers check the stack object separately.
int ShownMoney(Engine::GameObject* money) {
    int shown = 0;
    for (int i = 1; i <= 50; ++i) {
        Engine::GameObject* piece = money->Find("Money_Stack_Bundle/money_" + std::to_string(i));
        if (piece != nullptr && piece->activeSelf()) ++shown;
    }
    return shown;
}

// A missing corner or child counts as not shown, just like a hidden one.
bool Shown(const Ingame_Map* map, int corner, const char* child) {
    Engine::GameObject* c = map->Corner(corner);
    Engine::GameObject* o = c != nullptr ? c->Find(child) : nullptr;
    return o != nullptr && o->activeSelf();
}

// Walks the board file and looks up each entry in the built map, so a tile missing from the map
// fails at its own identifier. The two size checks before the loop rule out extra tiles.
TEST(BoardMap, EveryTileOfTheBoardFileIsFoundWithItsRecordAndAnchors) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    const boost::json::array tiles = BoardFileTiles();
    ASSERT_EQ(tiles.size(), 32u);
    EXPECT_EQ(map->Tiles().size(), 32u);
    // The layer number is looked up by name, so the test holds whatever number the layer has been
    // given.
    const int tilesLayer = Engine::LayerMask::NameToLayer(cTileSelection::TILE_LAYER);
    for (const auto& v : tiles) {
        const auto& t = v.as_object();
        const std::string id(t.at("ObjectID").as_string());
        SCOPED_TRACE(id);
        TileInfo* tile = map->FindTile(id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->TileData.Name, std::string(t.at("Name").as_string()));
        EXPECT_EQ(tile->TileData.NextObjectID, std::string(t.at("NextObjectID").as_string()));
        EXPECT_EQ(tile->TileData.GroupID, std::string(t.at("GroupID").as_string()));
        // Enum values are compared through their names, since the board file stores them as text.
        EXPECT_EQ(EnumName(tile->TileData.eTileType), std::string(t.at("eTileType").as_string()));
        EXPECT_EQ(EnumName(tile->TileData.ePosType), std::string(t.at("ePosType").as_string()));
        // The sizes must match before the loop below uses one index for both lists.
        ASSERT_EQ(tile->TileData.PriceList.size(), t.at("PriceList").as_array().size());
        for (std::size_t i = 0; i < tile->TileData.PriceList.size(); ++i)
            EXPECT_EQ(tile->TileData.PriceList[i], t.at("PriceList").as_array()[i].as_int64());
        EXPECT_TRUE(tile->station && tile->olympic && tile->monopoly);
        Engine::Animation* anim = tile->AnimControl();
        ASSERT_NE(anim, nullptr);
        EXPECT_NE(anim->GetClip("Block_Run"), nullptr);
        // The collider the picker hits sits on a child of the tile, on the layer "Tiles".
        Engine::GameObject* collider = tile->gameObject()->Find("Collider");
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->layer(), tilesLayer);
        EXPECT_NE(collider->GetComponent<Engine::BoxCollider>(), nullptr);
        // Only tiles that can be built on carry a multiplier text and an anchor for building C. On
        // every other tile both must be null, so the same flag is used to check presence and
        // absence.
        const bool buildable = tile->TileData.eTileType == TileType::TileType_Land ||
                               tile->TileData.eTileType == TileType::TileType_VacationSpot;
        EXPECT_EQ(tile->MultiText() != nullptr, buildable);
        EXPECT_EQ(tile->Anchor(BuildingLevel::BUILDING_C) != nullptr, buildable);
        if (buildable) {
            // The name as the tile shows it, in the player's language (two words may take two lines).
            std::string shown = BoardTestWorld::Text(tile->TitleText());
            // A caption broken over two lines is joined with a space again before it is compared
            // with the table's name, which has the words on one line.
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            EXPECT_EQ(shown, TableManager::Instance().Localize(tile->TileData.Name));
            EXPECT_FALSE(BoardTestWorld::Text(tile->PriceText()).empty());
        }
    }
    // The land price in the room's money, in Korean units (1,000,000 × entry / 1000).
    std::string expected;
    // The price text is worked out again from the buy-in and the tile's first price entry, and
    // must match what the tile shows.
    TileInfo& two = w.Tile("Tile02");
    ASSERT_TRUE(Common::Util::ConvertMoneyString(
        static_cast<float>(Common::Utility::GetPrice(BoardTestWorld::BUY_IN, two.TileData, 0)), &expected));
    EXPECT_EQ(BoardTestWorld::Text(two.PriceText()), expected);
    // The comparison above uses the converter for both sides and would hold for any format it
    // produced. This line pins the Korean unit itself.
    EXPECT_NE(expected.find("만"), std::string::npos);
    // Tile33 is one past the last tile. An unknown or empty identifier gives null, not some
    // default tile.
    EXPECT_EQ(map->FindTile("Tile33"), nullptr);
    EXPECT_EQ(map->FindTile(""), nullptr);
}

TEST(BoardMap, CornersCarryTheCardMarkerAndTheMoneyStackTurnedBySeat) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    Engine::GameObject* fog = map->MapFog();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->name(), "Fog");
    // The corners turn in steps of 90 degrees, with the last written as -90 instead of 270, which
    // is the same rotation.
    const float yaw[4] = {0, 90, 180, -90};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Engine::GameObject* corner = map->Corner(k);
        ASSERT_NE(corner, nullptr);
        EXPECT_TRUE(corner->activeSelf());
        const Engine::Quaternion expected = Engine::Quaternion::FromEuler(0, yaw[k], 0);
        // Compares the angle between the rotations and not their components, because a quaternion
        // and its negative stand for the same rotation.
        EXPECT_LT(Engine::Quaternion::Angle(corner->transform()->localRotation(), expected), 0.01f);
        Engine::GameObject* card = corner->Find("CardObj");
        ASSERT_NE(card, nullptr);
        // On a new board the card marker is hidden while the money stack stands complete with 50
        // pieces, before any player event has arrived.
        EXPECT_FALSE(card->activeSelf());
        EXPECT_EQ(card->transform()->localPosition(), Engine::Vector3::zero());
        Engine::GameObject* money = corner->Find("MoneyObj");
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->transform()->localPosition(), (Engine::Vector3{-2.58f, -9.31f, -1.32f}));
        EXPECT_EQ(ShownMoney(money), 50);
    }
}

TEST(BoardMap, CreateRefusesASecondBoardAndAMissingMap) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    Engine::GameObject* first = map->MapObject();
    // A map that already holds a board refuses to create another and leaves the present one
    // untouched: same map object, and tiles still found.
    EXPECT_FALSE(map->Create("Dx_Board"));
    EXPECT_EQ(map->MapObject(), first);
    TileInfo* five = map->FindTile("Tile05");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->gameObject()->name(), "Tile05");

    // A separate map component is used, so the refusal comes from the unknown resource and not
    // from a board that is already there. A failed Create must leave no map object behind.
    auto* other = w.gm->gameObject()->AddComponent<Ingame_Map>();
    EXPECT_FALSE(other->Create("No_Such_Board"));
    EXPECT_EQ(other->MapObject(), nullptr);

    // Clear drops the board object and the tile lookup together. After that, Create accepts the
    // same name it refused above.
    map->Clear();
    EXPECT_EQ(map->MapObject(), nullptr);
    EXPECT_EQ(map->FindTile("Tile01"), nullptr);
    EXPECT_TRUE(map->Create("Dx_Board"));
}

TEST(BoardMap, ADuplicateTileIdentifierIsLoggedAndTheFirstTileKept) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    TileInfo* first = map->FindTile("Tile07");
    ASSERT_NE(first, nullptr);
    // A second tile with the same identifier, later in the hierarchy.
    Engine::GameObject* copy = Engine::Instantiate(first->gameObject(), map->MapObject()->transform());
    ASSERT_NE(copy, nullptr);
    Engine::LogCapture log;
    // MakeBoard has already loaded the tiles once. This second pass reads the hierarchy again with
    // the copy in it, and must neither replace the first Tile07 nor raise the count above 32.
    map->Load();
    EXPECT_TRUE(log.Contains("Already have same ObjectID"));
    EXPECT_EQ(map->FindTile("Tile07"), first);
    EXPECT_EQ(map->Tiles().size(), 32u);
}

TEST(BoardMap, MoneyStackCountsFollowCashAgainstTheBuyIn) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    // Supplies the link from a player to a corner for this test: u2 has corner 2 and everyone else
    // gets -1, meaning no corner. The function captures nothing, so it depends on no local of the
    // test.
    BoardLinks::Get().cornerOf = [](const std::string& uid) { return uid == "u2" ? 2 : (uid == "u3" ? -1 : -1); };
    Engine::GameObject* corner = map->Corner(2);
    ASSERT_NE(corner, nullptr);
    Engine::GameObject* money = corner->Find("MoneyObj");
    ASSERT_NE(money, nullptr);
    // The cases fit one piece per 1/25 of the buy-in, rounded down. With a buy-in of 1,000,000 a
    // piece stands for 40,000, so 80,000 gives 2 and 1,999,999 gives 49. Any positive amount shows
    // at least one piece, 50 is the ceiling, and zero or a debt shows none.
    struct Case {
        std::int64_t buyIn, marble;
        int pieces;   // 0: the whole stack hidden
    };
    const Case cases[] = {
        {1000000, 1000000, 25}, {1000000, 1, 1}, {1000000000, 1, 1}, {1000000, 0, 0}, {1000000, -500, 0},
        {1000000, 3000000, 50}, {1000000, 2000000, 50}, {1000000, 1999999, 49}, {1000000, 40000, 1}, {1000000, 80000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.buyIn) + " / " + std::to_string(c.marble));
        // The buy-in has to be set before the count is asked for and before the event is raised,
        // as both results depend on it.
        w.gm->BuyIn = c.buyIn;
        EXPECT_EQ(map->calcMoneyIcon(c.marble), c.pieces);
        Info::Player info;
        info.id = "u2";
        info.marble = c.marble;
        // Checks the same amount through the event path: the player's id leads to the corner, and
        // the stack there changes during the Raise call, with no frame in between.
        UINotiManager::Instance()->Raise(UIEvent::ReceivePlayerInfo(info));
        EXPECT_EQ(money->activeSelf(), c.pieces > 0);
        // With no pieces the stack object itself is hidden, so the flags of the single pieces are
        // not checked.
        if (c.pieces > 0) {
            EXPECT_EQ(ShownMoney(money), c.pieces);
        }
    }
    // A player without a corner changes nothing.
    w.gm->BuyIn = 1000000;
    // Cash of 0 would hide a stack if it reached one by mistake. The last case above left corner 2
    // with two pieces showing, so all four stacks must still be visible here.
    Info::Player other;
    other.id = "u3";
    other.marble = 0;
    UINotiManager::Instance()->Raise(UIEvent::ReceivePlayerInfo(other));
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Shown(map, k, "MoneyObj"));
}

TEST(BoardMap, TheCardMarkerShowsForAnyHeldCardAndHidesForNone) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    // Only u1 has a corner in this test; every other id gets -1.
    BoardLinks::Get().cornerOf = [](const std::string& uid) { return uid == "u1" ? 1 : -1; };
    Engine::GameObject* corner = map->Corner(1);
    ASSERT_NE(corner, nullptr);
    Engine::GameObject* card = corner->Find("CardObj");
    ASSERT_NE(card, nullptr);
    UINotiManager* bus = UINotiManager::Instance();
    bus->Raise(UIEvent::ChangeCard("u1", CardCode::Worldtravel));
    EXPECT_TRUE(card->activeSelf());
    // EMPTY stands for holding no card and hides the marker. The next event shows it again, so the
    // marker can be switched more than once.
    bus->Raise(UIEvent::ChangeCard("u1", CardCode::EMPTY));
    EXPECT_FALSE(card->activeSelf());
    bus->Raise(UIEvent::ChangeCard("u1", CardCode::Tollhalf));
    EXPECT_TRUE(card->activeSelf());
    // Spectators and players the HUD has not sorted have no corner.
    bus->Raise(UIEvent::ChangeCard("nobody", CardCode::Worldtravel));
    // Corner 1 is left out because its marker is still showing from the last card given to u1.
    for (int k : {0, 2, 3}) EXPECT_FALSE(Shown(map, k, "CardObj"));
}

// The second argument is the group. It becomes part of the name for land, where group 3 gives
// Hex_Basic3. The other types here have one fixed model name each.
TEST(BoardMap, TileModelNamesByType) {
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_Start, "0"), "Hex_Start");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_VacationSpot, "0"), "Hex_VacationTile");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_CruiseTravel, "0"), "Hex_Travel");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_Jail, "0"), "Hex_Snaptrap");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_FortuneCard, "0"), "Hex_Itemcard");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_Event, "0"), "Hex_Minigame");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_Olympics, "0"), "Hex_Olympic");
    EXPECT_EQ(Ingame_Map::Temp_GetPrefabNameReferTileType(TileType::TileType_Land, "3"), "Hex_Basic3");
}

// The board is authored with English captions; a Korean player reads the Korean names, two
// words on two lines; an English player the board as authored.
TEST(BoardMap, TileCaptionsAreInThePlayersLanguage) {
    // One row is one board built in a given language, with the exact caption expected on one tile.
    // A line break in the caption is part of what is checked.
    struct Case {
        const char* language;
        const char* tile;
        const char* caption;
    };
    const Case cases[] = {
        {"ko", "Tile18", "케스트럴\n베이"}, {"ko", "Tile02", "애시퍼드"}, {"ko", "Tile17", "올림픽"},
        {"ko", "Tile25", "세계\n여행"},     {"en", "Tile18", "Kestrel\nBay"}, {"en", "Tile17", "Olympics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.tile);
        // The language is chosen before the world and its board are made, so that the captions are
        // filled in under it.
        TableManager::SetLanguage(c.language);
        {
            // The world lives in an inner block, so this board is gone before the language is set
            // back to the default below.
            BoardTestWorld w;
            ASSERT_TRUE(w.ready);
            Ingame_Map* map = w.MakeBoard();
            ASSERT_NE(map, nullptr);
            TileInfo* tile = map->FindTile(c.tile);
            ASSERT_NE(tile, nullptr);
            std::vector<std::string> captions;
            // Searches every text under the tile and keeps those on objects named TextMesh, which
            // leaves out prices and multipliers.
            for (Engine::TextMesh* t : tile->gameObject()->GetComponentsInChildren<Engine::TextMesh>(true))
                if (t->gameObject()->name() == "TextMesh") captions.push_back(t->text());
            // Comparing whole lists checks that the tile has exactly one caption as well as what
            // it says.
            EXPECT_EQ(captions, std::vector<std::string>{c.caption});
            // Land prices too: Korean units for Korean, thousands and millions for English.
            TileInfo* land = map->FindTile("Tile02");
            ASSERT_NE(land, nullptr);
            // Both languages start from the same price, so the two expected texts differ in their
            // format alone.
            const std::int64_t price = Common::Utility::GetPrice(BoardTestWorld::BUY_IN, land->TileData, 0);
            std::string korean;
            ASSERT_TRUE(Common::Util::ConvertMoneyString(static_cast<float>(price), &korean));
            const std::string shown = BoardTestWorld::Text(land->PriceText());
            EXPECT_EQ(shown, std::string(c.language) == "ko" ? korean : Common::Util::ConvertMoneyShort(price));
            // The Korean unit must be there for Korean and absent for English. This holds the two
            // formats apart even if the converters were to return the same text.
            EXPECT_EQ(shown.find("만") != std::string::npos, std::string(c.language) == "ko") << shown;
        }
        TableManager::SetLanguage(TableManager::DEFAULT_LANGUAGE);
    }
}

}  // namespace

// A monopoly's ratio from the server that no int holds (NaN, infinite, beyond the int range) marks
// the monopoly, sets no multiplier and is logged; a usable one is set whole.
TEST(BoardMap, AMonopolyRatioNoIntHoldsSetsNoMultiplier) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    // An int ends at 2,147,483,647, so 3.0e9 is out of range on either side of zero. A usable
    // ratio loses its fraction: 2.7 gives 2 and the text x2.
    struct Case {
        float ratio;
        float multiplier;   // what the toll panels read back
        bool logged;
    };
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f, true},
                          {std::numeric_limits<float>::infinity(), 1.0f, true},
                          {-std::numeric_limits<float>::infinity(), 1.0f, true},
                          {3.0e9f, 1.0f, true},
                          {-3.0e9f, 1.0f, true},
                          {2.7f, 2.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        TileInfo& tile = w.Tile("Tile02");
        // Puts the tile back to no multiplier, which reads as 1, so that each case starts from the
        // same state and not from the result of the one before.
        tile.SetMulti("0");
        // A new capture for each case, so a line logged for an earlier ratio can't satisfy a later
        // check.
        Engine::LogCapture log;
        map->MonopolySet({Velmor::MonopolySet{"Tile02", c.ratio}});
        EXPECT_FLOAT_EQ(tile.Multiplier(), c.multiplier);
        EXPECT_EQ(log.Contains("MonopolySet: unusable ratio for Tile02"), c.logged);
        // For an unusable ratio the text must be empty as well; a reading of 1 is not shown as x1.
        EXPECT_EQ(BoardTestWorld::Text(tile.MultiText()), c.logged ? "" : "x2");
    }
}

// The olympic pick's markers go with the board when the game ends mid-pick.
TEST(BoardMap, TheOlympicPicksMarkersGoWithTheBoard) {
    BoardTestWorld w;
    ASSERT_TRUE(w.ready);
    w.AddPlayer(BoardTestWorld::ME, 0);
    Ingame_Map* map = w.MakeBoard();
    ASSERT_NE(map, nullptr);
    // Only the first entry is set, which builds just the flag. That is enough to make the tile the
    // player's own.
    const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
    w.Tile("Tile02").Build(BoardTestWorld::ME, &flag);
    w.Tile("Tile04").Build(BoardTestWorld::ME, &flag);
    // Lets the construction of both flags play out before the pick starts.
    w.engine.Advance(2.0);
    // Counts the markers by name across the scenes. Those already marked for destruction are left
    // out, as they may stay in the scene until the frame ends.
    auto markers = [] {
        int n = 0;
        Engine::SceneManager::VisitAll(
            [&](Engine::GameObject* o) { n += o->name().find("Fx_Select") != std::string::npos && !o->IsBeingDestroyed() ? 1 : 0; },
            true);
        return n;
    };
    map->OlympicActive(true);
    // One marker for each of the two tiles the player owns.
    EXPECT_EQ(markers(), 2);
    w.gm->GameEnd();
    // Gives the removal that GameEnd starts two frames to finish before the markers are counted
    // again.
    w.engine.Frames(2);
    EXPECT_EQ(markers(), 0);
}
