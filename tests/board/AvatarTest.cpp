// The pieces: made per player, spread on shared tiles, walking the reported path with the salary
// on the start tile, and reporting MoveEnd when the walk has played.
#include <gtest/gtest.h>

#include <set>

#include "BoardTestWorld.h"
#include "assets/ResManager.h"
#include "camera/CameraMove.h"
#include "data/TableManager.h"
#include "engine/resource/Prefab.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

using namespace Velmor;
using VelmorTest::BoardTestWorld;

namespace {

// Each test starts with four players in seats 0 to 3, paired on Tile30 and Tile05, their pieces
// placed. A test then calls the avatar, moves time on through world.engine, and reads the outcome
// from the player records, the piece positions, the log and the sent notifications.
class Pieces : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use map and avatar
        // without checking them again.
        ASSERT_TRUE(world.ready);
        // The players are added before Create, so their records exist when the pieces are made.
        // The shared tiles give the spread test its pairs.
        world.AddPlayer("u0", 0, "Dodo001", "Tile30");
        world.AddPlayer("u1", 1, "Tiki001", "Tile30");
        world.AddPlayer("u2", 2, "Nina001", "Tile05");
        world.AddPlayer("u3", 3, "Boing001", "Tile05");
        map = world.MakeBoard();
        ASSERT_NE(map, nullptr);
        avatar = world.gm->gameObject()->AddComponent<Avatar>();
        avatar->SetContext(world.Context());
        ASSERT_TRUE(avatar->Create());
        for (const char* uid : {"u0", "u1", "u2", "u3"}) {
            avatar->SetActiveAvatar(uid, true);
            // The tile is read from the player's record, so the piece and the record agree before
            // a test moves either one.
            avatar->SetAvatarToTile(uid, world.gm->GetUserDataReferUID(uid)->CurrentPos);
        }
        world.engine.Frame();
    }

    // A missing piece gives -99 on each axis and a missing station +99. Comparing PiecePos with
    // Station therefore fails when both are missing, instead of matching on equal defaults.
    Engine::Vector3 PiecePos(const std::string& uid) {
        Character* c = avatar->FindCharacterUID(uid);
        return c != nullptr && c->Object() != nullptr ? c->Object()->transform()->position() : Engine::Vector3{-99, -99, -99};
    }
    Engine::Vector3 Station(const std::string& tile) {
        Engine::Transform* s = world.Tile(tile).station.Get();
        return s != nullptr ? s->position() : Engine::Vector3{99, 99, 99};
    }
    // Counts over the whole life of the world, not since the last walk, so a test with two walks
    // expects 2 after the second. Ends of other actions are sent under the same name and are left
    // out by the EAction value, which is compared as text.
    int MoveEnds() const {
        int n = 0;
        for (const auto& m : world.SentOf("noti_action_end")) n += m.at("EAction") == "608" ? 1 : 0;
        return n;
    }
    // Walks and counts the salary effects that appeared, until the walk is over.
    int Walk(const std::string& uid, const boost::json::array& path, const boost::json::value* salary) {
        // Parentheses matter here: with braces, boost::json could take the array as a one-element
        // list and nest it inside another array. The value also lives until the walk has ended, as
        // MoveAvatar is handed its address.
        const boost::json::value list(path);
        avatar->MoveAvatar(uid, &list, salary);
        // A set of objects, because one effect stays in the scene for many frames and must count
        // once.
        std::set<Engine::GameObject*> seen;
        // The frame limit keeps a walk that never finishes from hanging the test. Walk doesn't
        // report reaching it; the callers notice through the MoveEnd count or the final position.
        for (int i = 0; i < 3000 && avatar->IsWalking(); ++i) {
            world.engine.Frame();
            if (Engine::GameObject* fx = Engine::GameObject::FindInScenes("FX_Pay_Effect"))
                if (!fx->IsBeingDestroyed()) seen.insert(fx);
        }
        return static_cast<int>(seen.size());
    }

    BoardTestWorld world;
    Ingame_Map* map = nullptr;
    Avatar* avatar = nullptr;
};

// The piece's name joins the character and the colour of the seat: seat 0 is Pink, 1 Blue, 2 Green
// and 3 Yellow, so Dodo001 in seat 0 becomes Dodo_Pink.
TEST_F(Pieces, EveryPlayerHasAPieceOfItsCharacterInItsColour) {
    ASSERT_EQ(avatar->Avatars().size(), 4u);
    const std::pair<const char*, const char*> names[] = {
        {"u0", "Dodo_Pink"}, {"u1", "Tiki_Blue"}, {"u2", "Nina_Green"}, {"u3", "Boing_Yellow"}};
    for (const auto& [uid, name] : names) {
        Character* c = avatar->FindCharacterUID(uid);
        ASSERT_NE(c, nullptr);
        Engine::GameObject* o = c->Object();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), name);
        Engine::Animation* anim = c->AnimControl();
        ASSERT_NE(anim, nullptr);
        // No test code has started a clip, so idle1 must be running as a result of creating and
        // placing the piece.
        EXPECT_TRUE(anim->IsPlaying("idle1"));
        for (const char* clip : {"idle1", "idle2", "happy1", "sad1", "jump", "run"}) EXPECT_NE(anim->GetClip(clip), nullptr) << clip;
    }
    EXPECT_EQ(avatar->FindCharacterUID("nobody"), nullptr);
}

// The offsets depend on how many pieces share the tile as well as on their order. Going from three
// to four rearranges pieces that were already there: u0 moves from (-0.3, 0.3) to (0.3, 0.3) in x
// and z.
TEST_F(Pieces, PiecesSharingATileSpreadByCount) {
    using V = Engine::Vector3;
    const V s30 = Station("Tile30");
    EXPECT_EQ(PiecePos("u0"), s30 + V(-0.3f, 0, 0.3f));
    EXPECT_EQ(PiecePos("u1"), s30 + V(0.3f, 0, -0.3f));
    // Three, then four on one tile.
    world.gm->GetUserDataReferUID("u2")->CurrentPos = "Tile30";
    // Just the record was changed, and no frame runs before the check. AlignAvatar must therefore
    // find the pieces of a tile through CurrentPos and place them within the call, which also
    // brings u2 over from Tile05.
    avatar->AlignAvatar("Tile30");
    EXPECT_EQ(PiecePos("u2"), s30 + V(0.3f, 0, 0.3f));
    world.gm->GetUserDataReferUID("u3")->CurrentPos = "Tile30";
    avatar->AlignAvatar("Tile30");
    EXPECT_EQ(PiecePos("u0"), s30 + V(0.3f, 0, 0.3f));
    EXPECT_EQ(PiecePos("u1"), s30 + V(-0.3f, 0, -0.3f));
    EXPECT_EQ(PiecePos("u2"), s30 + V(-0.3f, 0, 0.3f));
    EXPECT_EQ(PiecePos("u3"), s30 + V(0.3f, 0, -0.3f));
}

TEST_F(Pieces, AWalkAcrossTheStartPaysTheSalaryOnceAndEndsWithMoveEnd) {
    // Round the whole board and across the start a second time.
    boost::json::array path{"Tile31", "Tile32"};
    // Pads the number to two digits, so 9 gives Tile09 and 10 gives Tile10. The finished path has
    // 2 + 32 + 2 = 36 steps and enters Tile01 twice, yet a single salary effect is expected.
    for (int i = 1; i <= 32; ++i) path.emplace_back((i < 10 ? "Tile0" : "Tile") + std::to_string(i));
    path.emplace_back("Tile01");
    path.emplace_back("Tile02");
    const boost::json::value salary(0);   // present, whatever its value
    // Taken while u0 still shares Tile30. Once u0 has gone, u1 is alone there but must keep its
    // offset from the centre.
    const Engine::Vector3 left = PiecePos("u1");
    EXPECT_EQ(Walk("u0", path, &salary), 1);
    EXPECT_EQ(world.gm->GetUserDataReferUID("u0")->CurrentPos, "Tile02");
    EXPECT_EQ(PiecePos("u0"), Station("Tile02"));
    EXPECT_EQ(MoveEnds(), 1);
    // The piece left behind is not spread again.
    EXPECT_EQ(PiecePos("u1"), left);
    Character* c = avatar->FindCharacterUID("u0");
    ASSERT_NE(c, nullptr);
    // The flag has to be down again after the walk, with the piece back in its idle clip.
    EXPECT_FALSE(c->MoveEffect);
    Engine::Animation* anim = c->AnimControl();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("idle1"));

    // Without the member the salary never shows.
    world.gm->GetUserDataReferUID("u1")->CurrentPos = "Tile32";
    // This path enters Tile01 as well, so the missing effect can be put down to the null salary
    // and not to the route.
    const boost::json::array across{"Tile01", "Tile02"};
    EXPECT_EQ(Walk("u1", across, nullptr), 0);
    EXPECT_EQ(MoveEnds(), 2);
}

// Arrival falls at 0.25 + 0.01 + 0.25 = 0.51 s, which puts the report at about 1.01 s. The three
// advances stop at 0.52, 0.97 and 1.05 s: just after arrival, just before the report and just
// after it.
TEST_F(Pieces, AOneTileWalkJumpsOnceAndReportsHalfASecondAfterArriving) {
    const boost::json::value one(boost::json::array{"Tile06"});
    avatar->MoveAvatar("u2", &one, nullptr);
    CameraMove* cam = CameraMove::Instance();
    ASSERT_NE(cam, nullptr);
    // Checked before any frame has run, so MoveAvatar itself must set the zoom target.
    EXPECT_EQ(cam->targetFOV, CameraMove::ZOOM_IN_FOV);
    // 0.25 s before the first step, 0.01 s, then the step of half the jump (0.25 s): arrival.
    world.engine.Advance(0.52);
    EXPECT_EQ(world.gm->GetUserDataReferUID("u2")->CurrentPos, "Tile06");
    EXPECT_EQ(MoveEnds(), 0);
    world.engine.Advance(0.45);
    EXPECT_EQ(MoveEnds(), 0);
    world.engine.Advance(0.08);
    EXPECT_EQ(MoveEnds(), 1);
    EXPECT_EQ(cam->targetFOV, CameraMove::ZOOM_OUT_FOV);
    // The camera must also let go of the piece when the walk is reported, not just zoom out.
    EXPECT_EQ(cam->tTarget.Get(), nullptr);
    // u3 stayed on Tile05 alone and keeps its place; u2 stands on the station of Tile06.
    EXPECT_EQ(PiecePos("u2"), Station("Tile06"));
}

// The station point of a tile: every tile of the board has one; a tile whose station is gone is
// stepped over (logged), and the walk still ends where the server said, with MoveEnd.
TEST_F(Pieces, ATileWithoutItsStationIsSteppedOverAndTheWalkEnds) {
    const StationInfo six = world.Tile("Tile06").GetStation();
    EXPECT_TRUE(six.bExist);
    EXPECT_EQ(six.transform.Get(), world.Tile("Tile06").station.Get());
    // DestroyImmediate takes effect within the call, so GetStation can be asked on the next line
    // without running a frame.
    Engine::DestroyImmediate(world.Tile("Tile06").station->gameObject());
    EXPECT_FALSE(world.Tile("Tile06").GetStation().bExist);

    // The capture starts after the board is set up and the station removed, so the lines it checks
    // come from the walk.
    Engine::LogCapture log;
    const Engine::Vector3 before = PiecePos("u2");
    EXPECT_EQ(Walk("u2", boost::json::array{"Tile06", "Tile07"}, nullptr), 0);
    EXPECT_TRUE(log.Contains("TileInfo Null : Tile06"));
    EXPECT_EQ(world.gm->GetUserDataReferUID("u2")->CurrentPos, "Tile07");
    EXPECT_EQ(PiecePos("u2"), Station("Tile07"));
    // Shows that the piece really left its spread place on Tile05.
    EXPECT_NE(PiecePos("u2"), before);
    EXPECT_EQ(MoveEnds(), 1);
}

// A walk of 100,000 unknown tiles is cut to two laps of the board: one line for the rest, and the
// walk ends.
TEST_F(Pieces, AHugeMoveListIsCutToTheBoardsSize) {
    boost::json::array path;
    for (int i = 0; i < 100000; ++i) path.emplace_back("Nowhere" + std::to_string(i));
    // Taken from the live tile count so that the limit follows the board. Two laps of 32 tiles
    // make 64 steps, and the log then has to report 99936 dropped.
    const std::size_t steps = Avatar::MAX_LAPS * map->Tiles().size();
    Engine::LogCapture log;
    Walk("u2", path, nullptr);
    EXPECT_FALSE(avatar->IsWalking());
    EXPECT_EQ(MoveEnds(), 1);
    EXPECT_TRUE(log.Has("MoveAvatar: " + std::to_string(100000 - steps) + " steps beyond the first " +
                        std::to_string(steps) + " dropped"));
    std::size_t skipped = 0;
    // rfind with position 0 is a starts-with test. Each kept step names an unknown tile and logs
    // one such line, so the number of lines equals the number of steps really tried.
    for (const std::string& line : log.Lines()) skipped += line.rfind("TileInfo Null : ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(skipped, steps);
    // No step had a tile to stand on, so the record keeps the tile where the walk began.
    EXPECT_EQ(world.gm->GetUserDataReferUID("u2")->CurrentPos, "Tile05");
}

// Four calls are refused: a value that is no array, a null pointer, an empty array and an unknown
// player. All share one counter, so a single callback run by mistake would show.
TEST_F(Pieces, AMissingOrEmptyMoveListStartsNoWalk) {
    const Engine::Vector3 before = PiecePos("u0");
    Engine::LogCapture log;
    int ended = 0;
    const boost::json::value notAList("Tile01");
    EXPECT_FALSE(avatar->MoveAvatar("u0", &notAList, nullptr, [&] { ++ended; }));
    EXPECT_FALSE(avatar->MoveAvatar("u0", nullptr, nullptr, [&] { ++ended; }));
    const boost::json::array empty;
    const boost::json::value emptyList(empty);
    EXPECT_FALSE(avatar->MoveAvatar("u0", &emptyList, nullptr, [&] { ++ended; }));
    // The path itself is valid, so the refusal can come from the unknown player alone.
    const boost::json::value path(boost::json::array{"Tile04"});
    EXPECT_FALSE(avatar->MoveAvatar("nobody", &path, nullptr, [&] { ++ended; }));
    // Gives a delayed callback or MoveEnd time to appear before the checks that there was none.
    world.engine.Advance(1.0);
    EXPECT_TRUE(log.Contains("MoveAvatar failed parsing"));
    EXPECT_TRUE(log.Contains("tilelist was 0"));
    EXPECT_EQ(ended, 0);   // no walk: the caller reports the move itself
    EXPECT_EQ(PiecePos("u0"), before);
    EXPECT_EQ(MoveEnds(), 0);
}

// The callback and the return to idle1 must fall between 1.1 s and 1.25 s after the start, not
// when the clip begins.
TEST_F(Pieces, AOneOffClipReturnsToTheClipAfterAndRunsItsCallback) {
    int called = 0;
    avatar->PlayAnimation("u0", "happy1", 0.0f, "idle1", [&] { ++called; });
    Character* c = avatar->FindCharacterUID("u0");
    ASSERT_NE(c, nullptr);
    Engine::Animation* anim = c->AnimControl();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->IsPlaying("happy1"));
    world.engine.Advance(1.1);
    EXPECT_EQ(called, 0);
    world.engine.Advance(0.15);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(anim->IsPlaying("idle1"));
    // For an unknown player there is nothing to play, yet the callback runs inside the call, with
    // no frame in between. A caller that waits for it to continue is not left hanging.
    avatar->PlayAnimation("nobody", "sad1", 0.0f, "idle1", [&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST_F(Pieces, EveryCharacterHasAPieceInEveryColourAndAMenuModelWithItsClips) {
    const auto& characters = TableManager::Instance().CharacterInfos();
    ASSERT_EQ(characters.size(), 10u);
    // The ASSERT macros return from the enclosing function, here the lambda, so a broken prefab
    // ends its own check and the loops go on to the next. SCOPED_TRACE adds the path to each
    // failure.
    auto clips = [](const std::string& path, std::initializer_list<const char*> names) {
        SCOPED_TRACE(path);
        auto prefab = ResManager::Instance().LoadObject(path);
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* o = prefab->Instantiate(nullptr);
        ASSERT_NE(o, nullptr);
        Engine::GameObject* model = o->Find("Character");
        ASSERT_NE(model, nullptr);
        auto* anim = model->GetComponent<Engine::Animation>();
        ASSERT_NE(anim, nullptr);
        for (const char* n : names) EXPECT_NE(anim->GetClip(n), nullptr) << n;
        // Each model is removed before the next is loaded; otherwise 10 characters with 5 models
        // each would leave 50 objects in the scene.
        Engine::DestroyImmediate(o);
    };
    for (const auto& [id, info] : characters) {
        for (const char* colour : {"Pink", "Blue", "Green", "Yellow"})
            clips(Avatar::PiecePath(info.Prefab, colour), {"idle1", "idle2", "happy1", "sad1", "jump", "run"});
        // The menu model is not asked for jump and run, the two clips that the board pieces need
        // in addition.
        clips("Prefabs/Character/Basic/" + info.Prefab + "_Lobby", {"idle1", "idle2", "happy1", "sad1"});
    }
}

}  // namespace

// Two walks that overlap keep their own paths and end callbacks: each piece ends on its own last
// tile, each callback runs once, and two MoveEnds are sent.
TEST_F(Pieces, TwoOverlappingWalksKeepTheirOwnPathsAndEnds) {
    const boost::json::value first(boost::json::array{"Tile31", "Tile32", "Tile01", "Tile02"});
    const boost::json::value second(boost::json::array{"Tile06", "Tile07"});
    int firstEnds = 0;
    int secondEnds = 0;
    ASSERT_TRUE(avatar->MoveAvatar("u0", &first, nullptr, [&] { ++firstEnds; }));
    // The first walk leaves its start after 0.26 s, so at 0.3 s it is in its first step when the
    // second begins.
    world.engine.Advance(0.3);   // the first is on its way
    ASSERT_TRUE(avatar->MoveAvatar("u2", &second, nullptr, [&] { ++secondEnds; }));
    // IsWalking has to stay true until both walks are over; if it followed just one of them, the
    // loop could stop early and the counts below would fail.
    for (int i = 0; i < 3000 && avatar->IsWalking(); ++i) world.engine.Frame();
    EXPECT_FALSE(avatar->IsWalking());
    EXPECT_EQ(firstEnds, 1);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(MoveEnds(), 2);
    EXPECT_EQ(world.gm->GetUserDataReferUID("u0")->CurrentPos, "Tile02");
    EXPECT_EQ(world.gm->GetUserDataReferUID("u2")->CurrentPos, "Tile07");
}
