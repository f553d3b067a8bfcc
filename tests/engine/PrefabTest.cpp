/*
 * Parses JSON documents into prefabs, builds live objects from them and writes live objects back
 * to JSON. The path runs from text through Parse to Instantiate, which creates components by their
 * registered type names and lets them read their fields before Awake runs. One board document,
 * with some entries broken on purpose, serves several tests. Others load prefabs and text through
 * resource sources or start a scene from a prefab. Component types must be registered before
 * instantiation, which the fixture does for every test.
 */
#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/FolderSource.h"
#include "engine/resource/JsonFields.h"
#include "engine/resource/Resources.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// An authored component that looks up a sibling in Awake: the whole tree must exist by then.
class TileInfo : public Component {
public:
    std::string ObjectID;
    int price = 0;
    Color tint = Color::white();
    // Stays null when the object has no parent or the sibling did not exist yet, so a wrong build
    // order shows up in the test.
    GameObject* m_FoundInAwake = nullptr;
    bool m_FieldsReadBeforeAwake = false;

    // Absent or wrongly typed values do not fail here; the JsonFields getters supply defaults,
    // such as 0 for a price given as text.
    void Read(const boost::json::object& o) {
        ObjectID = JsonFields::GetString(o, "ObjectID");
        price = JsonFields::GetInt(o, "price");
        tint = JsonFields::GetColor(o, "tint");
    }
    // Uses the same keys as Read; a key changed in just one of the two would lose its value on a
    // round trip.
    void Write(boost::json::object& o) const {
        o["ObjectID"] = ObjectID;
        o["price"] = price;
        o["tint"] = JsonFields::FromColor(tint);
    }

protected:
    void Awake() override {
        m_FoundInAwake = gameObject()->parent() != nullptr ? gameObject()->parent()->Find("Marker") : nullptr;
        // ObjectID starts out empty, so finding text in it here proves that Read ran before Awake.
        m_FieldsReadBeforeAwake = !ObjectID.empty();
    }
};

// Has no Read or Write, which shows that a component without authored fields can be registered
// too.
class Plain : public Component {};
// Left out of the registry, so writing it to a prefab has to skip it.
class Unregistered : public Component {};

// Mixes valid data with an unknown component type and a child that is a string. The layer appears
// both as a name and as a number. Marker comes after Tile01, so the lookup in Awake succeeds only
// once the whole tree is built.
const char* BOARD = R"({
  "name": "Board", "layer": "Tiles",
  "children": [
    {"name": "Tile01", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "TileInfo", "ObjectID": "Tile01", "price": 50, "tint": "#FF000080"},
                    {"type": "NoSuchType", "x": 1},
                    {"type": "Plain", "enabled": false}]},
    {"name": "Marker", "active": false, "layer": 8},
    "not an object",
    {"name": "Anim", "components": [{"type": "Animation", "clip": "Bob", "playAutomatically": false,
       "clips": [{"name": "Bob", "length": 0.5, "wrap": "Loop", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0]],
                  "events": [{"time": 0.25, "function": "OnMid", "argument": "m"}]}]}]}
  ]
})";

struct PrefabTest : ::testing::Test {
    TestEngine engine;
    void SetUp() override {
        ComponentRegistry::Register<TileInfo>("TileInfo");
        ComponentRegistry::Register<Plain>("Plain");
    }
};

}  // namespace

TEST_F(PrefabTest, InstantiateBuildsTreeBeforeAwake) {
    LogCapture log;
    auto prefab = Prefab::Parse(BOARD, "Board");
    ASSERT_NE(prefab, nullptr);
    GameObject* board = prefab->Instantiate();
    ASSERT_NE(board, nullptr);
    // An unknown type is logged and skipped; the rest of the tile is still built.
    EXPECT_TRUE(log.Contains("unknown component type \"NoSuchType\""));
    EXPECT_EQ(board->layer(), LayerMask::TILES);
    GameObject* tile = board->Find("Tile01");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3::Near(tile->transform()->localEulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_EQ(tile->transform()->localScale(), Vector3(2, 2, 2));
    auto* info = tile->GetComponent<TileInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ObjectID, "Tile01");
    EXPECT_EQ(info->price, 50);
    EXPECT_NEAR(info->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(info->m_FieldsReadBeforeAwake);
    EXPECT_EQ(info->m_FoundInAwake, board->Find("Marker"));  // a sibling built after it
    Plain* plain = tile->GetComponent<Plain>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->enabled());
    // Find also returns inactive children.
    EXPECT_FALSE(board->Find("Marker")->activeSelf());
    // The document lists four children, but the string is dropped, leaving three.
    EXPECT_EQ(board->transform()->childCount(), 3);
}

TEST_F(PrefabTest, RoundTripThroughALiveObject) {
    GameObject* board = Prefab::Parse(BOARD, "Board")->Instantiate();
    board->Find("Tile01")->AddComponent<Unregistered>();
    LogCapture log;
    auto written = Prefab::FromObject(board);
    EXPECT_TRUE(log.Contains("not registered"));
    GameObject* copy = written->Instantiate();
    // The written form is compared with a second writing of its copy, not with the source text,
    // whose invalid entries are already gone. Equal JSON means that nothing is lost in a further
    // pass.
    EXPECT_EQ(Prefab::FromObject(copy)->ToJson(), written->ToJson());
    TileInfo* copied = copy->Find("Tile01")->GetComponent<TileInfo>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->price, 50);
    EXPECT_EQ(copy->Find("Tile01")->GetComponent<Unregistered>(), nullptr);
    auto* anim = copy->Find("Anim")->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->GetClip("Bob"), nullptr);
    EXPECT_EQ(anim->GetClip("Bob")->events.size(), 1u);
    // The authored playAutomatically value of false survived the round trip, otherwise the clip
    // would be playing by now.
    EXPECT_FALSE(anim->isPlaying());

    // Instantiate of a live object clones under a new parent.
    GameObject* holder = GameObject::Create("holder");
    GameObject* clone = Instantiate(board->Find("Tile01"), holder->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->transform()->parent(), holder->transform());
    TileInfo* cloned = clone->GetComponent<TileInfo>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->ObjectID, "Tile01");
    // The clone owns a component of its own; changing it leaves the original tile alone.
    EXPECT_NE(cloned, board->Find("Tile01")->GetComponent<TileInfo>());
}

TEST_F(PrefabTest, BrokenDocumentsAreRejectedOrReadWithDefaults) {
    LogCapture log;
    EXPECT_EQ(Prefab::Parse("{", "bad"), nullptr);
    // Valid JSON is not enough: the root has to be an object.
    EXPECT_EQ(Prefab::Parse("[1]", "array"), nullptr);
    auto odd = Prefab::Parse(R"({"name": 5, "position": "x", "layer": 99, "scale": [1, "a", 2],
                                 "components": [{"type": "TileInfo", "price": "cheap", "tint": [2]}],
                                 "children": {"no": "array"}})",
                             "odd");
    ASSERT_NE(odd, nullptr);
    GameObject* o = odd->Instantiate();
    // A name of the wrong kind is replaced by the name given to Parse.
    EXPECT_EQ(o->name(), "odd");
    EXPECT_EQ(o->transform()->localPosition(), Vector3::zero());
    // One bad element discards the whole vector: the scale becomes (1, 1, 1), not (1, 1, 2).
    EXPECT_EQ(o->transform()->localScale(), Vector3::one());
    // Layer 99 is out of range and falls back to layer 0.
    EXPECT_EQ(o->layer(), 0);
    TileInfo* info = o->GetComponent<TileInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->price, 0);
    EXPECT_EQ(info->tint, Color::white());
}

TEST_F(PrefabTest, ResourcesFromFolderWithCacheAndSafePaths) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("velmor_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UIPrefab");
    std::ofstream(dir / "UIPrefab" / "Panel_Ready.prefab") << R"({"name": "Panel_Ready", "children": [{"name": "Contents"}]})";
    std::ofstream(dir / "strings.json") << R"([{"key": "a"}])";
    Resources::AddSource(std::make_shared<FolderSource>(dir));

    GameObject* panel = Resources::Instantiate("UIPrefab/Panel_Ready");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->Find("Contents"), nullptr);
    // Compares pointers, so both loads must return the same cached prefab and not two equal ones.
    EXPECT_EQ(Resources::LoadPrefab("UIPrefab/Panel_Ready"), Resources::LoadPrefab("UIPrefab/Panel_Ready"));
    // The name has no extension; the default one leads to strings.json.
    auto text = Resources::LoadTextAsset("strings");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), R"([{"key": "a"}])");
    EXPECT_FALSE(Resources::LoadText("missing").has_value());
    LogCapture log;
    // A missing prefab gives null and a log line, so callers have to check the result.
    EXPECT_EQ(Resources::Instantiate("UIPrefab/Nope"), nullptr);
    EXPECT_TRUE(log.Contains("not found"));
    // Names that climb out of the folder or start at the file system root yield no data and are
    // logged as refused.
    EXPECT_FALSE(Resources::LoadText("../outside").has_value());
    // The empty extension keeps the path exactly as written.
    EXPECT_FALSE(Resources::LoadText("/etc/hostname", "").has_value());
    EXPECT_TRUE(log.Contains("refused"));

    // A source added first wins; a world reset forgets the sources.
    struct Fixed : IResourceSource {
        // Answers every name with the same bytes, so the text read reveals which source was asked
        // first.
        std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string&, const std::string&) override {
            std::string s = "override";
            return std::vector<std::uint8_t>(s.begin(), s.end());
        }
    };
    // The flag puts this source ahead of the folder, which also has a strings file.
    Resources::AddSource(std::make_shared<Fixed>(), true);
    EXPECT_EQ(Resources::LoadText("strings").value_or(""), "override");
    TestEngine::ResetWorld();
    // The file is still on disk at this point, so the empty result comes from the forgotten
    // sources.
    EXPECT_FALSE(Resources::LoadText("strings").has_value());
    std::filesystem::remove_all(dir);
}

TEST_F(PrefabTest, SceneFromPrefab) {
    SceneManager::RegisterScene("Board", Prefab::Parse(BOARD, "Board"));
    SceneManager::LoadScene("Board");
    engine.Frame();
    // The path begins with the root object's own name, followed by the child's.
    EXPECT_NE(GameObject::FindInScenes("Board/Tile01"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Board");
}
