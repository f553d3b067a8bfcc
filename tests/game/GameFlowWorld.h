/*
 * Stands in for the board, pieces and dice behind GameManager and puts the callbacks they receive
 * into one process-wide queue, so a test decides when an "animation" is over. GameFlowWorld
 * installs factories through SetBoardParts; when the game calls them, they create the fakes and
 * store pointers to them in the world. From then on the fakes log calls as strings or records, and
 * Finish() runs the queued callbacks, which may make the client send messages. TakeSent() turns
 * what went out through the fake transport since the last mark into short strings. The usual order
 * is: construct the world, EnterGame(), feed a message, check, Finish(), check again.
 */
#pragma once
// A client world for the game-flow tests: the UI test world, the connection over the fake
// transport, a signed-in local player ("me") with three others in the room, and a board, pieces
// and dice that record what they are asked and hold each "animation" until the test lets it end
// (Finish()), so that a test can tell an end code sent at once from one sent after the animation.
// The money effect is a prefab whose relay also waits for Finish(); full-screen notices wait too.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TableManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "game/BoardParts.h"
#include "game/IAvatar.h"
#include "game/IDice.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "ui/UIEvents.h"
#include "ui/UITestWorld.h"

namespace VelmorTest {

// Animations the fakes started and that have not ended yet; Finish() ends them, in order.
struct PendingAnimations {
    std::vector<std::function<void()>> queue;
    void Add(std::function<void()> f) {
        // An empty callback is dropped here, so Finish() can call each entry without testing it,
        // and its count leaves out animations started without a callback.
        if (f) queue.push_back(std::move(f));
    }
    // Ends everything pending, including what the ended animations start.
    int Finish() {
        int n = 0;
        while (!queue.empty()) {
            // The batch is moved out first because a callback may call Add(), and growing the
            // vector being iterated would invalidate the loop. If A queues B, the first round runs
            // A, the second runs B, and the result is 2. A callback that always queues another
            // keeps this loop from ending.
            auto batch = std::move(queue);
            // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared
            // before callbacks add to it.
            queue.clear();
            for (auto& f : batch) {
                f();
                ++n;
            }
        }
        return n;
    }
};
inline PendingAnimations& Pending() {
    // A static local of an inline function is one object for the whole program, so every fake in
    // every source file shares this queue. It also outlives each test, which is why GameFlowWorld
    // empties it at both ends.
    static PendingAnimations p;
    return p;
}

// A tile that applies state changes at once and delays only the end callback, so a test sees the
// new owner before Finish() but the consequences of onEnd after it.
class FakeTile final : public Velmor::ITileInfo {
public:
    FakeTile(std::string id, Velmor::TileType type, std::string owner = {}) : m_Id(std::move(id)), m_Type(type), m_Owner(std::move(owner)) {}
    const std::string& ObjectID() const override { return m_Id; }
    Velmor::TileType Type() const override { return m_Type; }
    const std::string& TileOwner() const override { return m_Owner; }
    const std::vector<std::int32_t>& BuildList() const override { return m_List; }
    std::int64_t TakeOverPrice() const override { return takeOverPrice; }
    void SetTakeOverPrice(std::int64_t price) override { takeOverPrice = price; }
    const Velmor::Data::Tile& Desc() const override { return desc; }
    std::string FlagSprite() const override { return "flag_" + m_Id; }
    float Multiplier() const override { return 1.0f; }
    void Build(const std::string& owner, const std::optional<std::vector<std::int32_t>>& list, std::function<void()> onEnd,
               bool bankrupt) override {
        m_Owner = owner;
        // Without a list the earlier buildings stay; a list that is present but empty removes
        // them. The record in builds keeps the two cases apart.
        if (list) m_List = *list;
        builds.push_back({owner, list, bankrupt});
        Pending().Add(std::move(onEnd));
    }
    void AllDestroy(std::function<void()> onEnd) override {
        // Only the count changes here: owner and building list stay until Release() is called.
        ++destroys;
        Pending().Add(std::move(onEnd));
    }
    void Release() override {
        ++releases;
        // Price, monopoly flag, multi text and Olympic effect are not reset by a release.
        m_Owner.clear();
        m_List.clear();
    }
    void MonopolySet(bool on) override { monopoly = on; }
    void SetMulti(const std::string& text) override { multi = text; }
    Engine::GameObject* OlympicEffect() const override { return m_Olympic.Get(); }
    void SetOlympicEffect(Engine::GameObject* effect) override { m_Olympic = effect; }
    Engine::Transform* OlympicAnchor() const override { return anchor; }

    struct BuildCall {
        std::string owner;
        std::optional<std::vector<std::int32_t>> list;
        bool bankrupt = false;
    };
    std::vector<BuildCall> builds;
    int destroys = 0;
    int releases = 0;
    bool monopoly = false;
    // Starts with a text that differs from an empty one, so a test can tell SetMulti("") from no
    // call at all.
    std::string multi = "unset";
    std::int64_t takeOverPrice = 0;
    Engine::Transform* anchor = nullptr;
    Velmor::Data::Tile desc;
    // Puts buildings on the tile as a starting state, without an entry in builds and without a
    // pending animation.
    void SetList(std::vector<std::int32_t> list) { m_List = std::move(list); }

private:
    std::string m_Id;
    Velmor::TileType m_Type;
    std::string m_Owner;
    std::vector<std::int32_t> m_List;
    Engine::Ref<Engine::GameObject> m_Olympic;
};

// A board that logs its calls as text in the order they arrive; the tiles themselves are set up by
// the test side through Add(), not by Create() or Load().
class FakeMap final : public Engine::Component, public Velmor::IMap {
public:
    Engine::Component* Component() override { return this; }
    bool Create(const std::string& mapId) override {
        calls.push_back("Create " + mapId);
        // The call is logged even when the result is false, so a test of a failed creation can
        // still check the map id.
        return createOk;
    }
    bool Load() override {
        calls.push_back("Load");
        return true;
    }
    // Only logs: the tiles remain, so their state can still be inspected afterwards.
    void Clear() override { calls.push_back("Clear"); }
    Velmor::ITileInfo* FindTile(const std::string& tileId) const override {
        auto it = tiles.find(tileId);
        return it == tiles.end() ? nullptr : it->second.get();
    }
    std::size_t TileCount() const override { return tiles.size(); }
    void MonopolySet(const std::vector<Velmor::MonopolySet>& list) override {
        // Only the number of sets is logged, so two sets give "MonopolySet 2" whatever they
        // contain.
        calls.push_back("MonopolySet " + std::to_string(list.size()));
    }
    void WorldTourActive(bool on) override { calls.push_back(std::string("WorldTourActive ") + (on ? "1" : "0")); }
    void OlympicActive(bool on) override { calls.push_back(std::string("OlympicActive ") + (on ? "1" : "0")); }
    void AuctionSelectActive(bool on) override { calls.push_back(std::string("AuctionSelectActive ") + (on ? "1" : "0")); }
    void AuctionActive(bool on, const std::string& tileId) override {
        calls.push_back(std::string("AuctionActive ") + (on ? "1 " : "0 ") + tileId);
    }
    void EnsureTileSelection() override { calls.push_back("EnsureTileSelection"); }

    FakeTile& Add(const std::string& id, Velmor::TileType type, const std::string& owner = {}) {
        auto tile = std::make_unique<FakeTile>(id, type, owner);
        // The reference is taken before the pointer moves into the map and stays valid because the
        // tile itself does not move. Adding the same id again replaces the tile and leaves earlier
        // references to it dangling.
        FakeTile& ref = *tile;
        tiles[id] = std::move(tile);
        return ref;
    }
    // For ids the test knows exist: an unknown id throws std::out_of_range, where FindTile()
    // returns null.
    FakeTile& Tile(const std::string& id) { return *tiles.at(id); }
    // Matches the whole logged string, arguments included: "AuctionActive 1 Tile03" is found,
    // "AuctionActive" alone is not.
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    bool createOk = true;
    std::map<std::string, std::unique_ptr<FakeTile>> tiles;
    std::vector<std::string> calls;
};

class FakeAvatar final : public Engine::Component, public Velmor::IAvatar {
public:
    Engine::Component* Component() override { return this; }
    bool Create() override {
        calls.push_back("Create");
        return true;
    }
    void Clear() override { calls.push_back("Clear"); }
    void SetActiveAvatar(const std::string& uid, bool shown) override {
        calls.push_back("SetActiveAvatar " + uid + (shown ? " 1" : " 0"));
    }
    void SetAvatarToTile(const std::string& uid, const std::string& tileId) override {
        calls.push_back("SetAvatarToTile " + uid + " " + tileId);
    }
    // Walks like the pieces do: MoveEnd when the walk has played, then onEnd.
    bool MoveAvatar(const std::string& uid, const boost::json::value& moveList, const boost::json::value* salary,
                    std::function<void()> onEnd) override {
        // Logged before the list is checked, so a refused move shows up too. A walk of two tiles
        // with salary reads: MoveAvatar me ["Tile02","Tile03"] salary.
        calls.push_back("MoveAvatar " + uid + " " + boost::json::serialize(moveList) + (salary ? " salary" : ""));
        // A refused move queues nothing: neither MoveEnd nor onEnd follows, and the caller learns
        // of it only from the false result.
        if (!moveList.is_array() || moveList.as_array().empty()) return false;
        Pending().Add([onEnd = std::move(onEnd)] {
            if (auto* server = Velmor::Server::Instance()) server->NOTI_ACTION_END(Velmor::EAction::MoveEnd);
            if (onEnd) onEnd();
        });
        return true;
    }
    void PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                       std::function<void()> callback) override {
        char d[16];
        // Two fixed decimals give a predictable text to compare with: a delay of 0.5 is logged as
        // "0.50".
        std::snprintf(d, sizeof d, "%.2f", static_cast<double>(delay));
        calls.push_back("PlayAnimation " + uid + " " + clip + " " + d + " " + after);
        Pending().Add(std::move(callback));
    }
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> calls;
};

// Dice that keep each throw as a record and show nothing; onShown waits in the shared queue like
// the other end callbacks.
class FakeDice final : public Engine::Component, public Velmor::IDice {
public:
    Engine::Component* Component() override { return this; }
    void CreateDiceObj(std::array<std::int32_t, 2> values, Engine::GameObject* parent, bool otherUser,
                       std::function<void()> onShown) override {
        throws.push_back({values, parent, otherUser});
        Pending().Add(std::move(onShown));
    }
    struct Throw {
        std::array<std::int32_t, 2> values;
        Engine::GameObject* parent;
        bool otherUser;
    };
    std::vector<Throw> throws;
};

// The money effect's relay: its animation "ends" on Finish().
class FakeRelay final : public Engine::Component {
public:
    void SetOnAnimationEnd(std::function<void()> callback) {
        // Counted when the effect starts, not when it ends, and also when the callback is empty
        // and therefore never queued.
        ++effectsPlayed();
        Pending().Add(std::move(callback));
    }
    static int& effectsPlayed() {
        // Static because relays are created from a prefab and a test holds no pointer to them; the
        // world's constructor sets it back to zero.
        static int n = 0;
        return n;
    }
};

// Plays every full-screen notice: it ends on Finish().
class NoticePlayer {
public:
    // The bus is used without a null test, so it must exist already: declare the GameFlowWorld
    // before this object. Reverse destruction then also removes the listener before the world
    // goes.
    NoticePlayer() { Velmor::UINotiManager::Instance()->AddListener(this, &NoticePlayer::On); }
    ~NoticePlayer() {
        if (auto* bus = Velmor::UINotiManager::Instance()) bus->RemoveListener(this, &NoticePlayer::On);
    }
    // The bus knows a listener by its address, so a copy would never be registered itself.
    NoticePlayer(const NoticePlayer&) = delete;
    NoticePlayer& operator=(const NoticePlayer&) = delete;
    void On(const Velmor::UIEvent::ImageNotice& e) {
        shown.push_back(e.eNotice);
        // A notice without an action is still listed in shown but adds nothing to the queue.
        Pending().Add(e.EAction);
    }
    std::vector<Velmor::eImageNotice> shown;
};

// Every status line raised: owner and text.
class StatusLines {
public:
    StatusLines() { Velmor::UINotiManager::Instance()->AddListener(this, &StatusLines::On); }
    ~StatusLines() {
        if (auto* bus = Velmor::UINotiManager::Instance()) bus->RemoveListener(this, &StatusLines::On);
    }
    StatusLines(const StatusLines&) = delete;
    StatusLines& operator=(const StatusLines&) = delete;
    // Stored as one string with a bar between the parts, such as "p2|text", so owner and text are
    // compared together.
    void On(const Velmor::UIEvent::MainStatusText& e) { lines.push_back(e.Owner() + "|" + e.Text()); }
    std::vector<std::string> lines;
};

class GameFlowWorld {
public:
    static constexpr const char* ME = "me";
    static constexpr const char* OTHER = "p2";

    // connectFake false: the test opens the connection itself (a real server on loopback).
    explicit GameFlowWorld(bool connectFake = true) {
        // Callbacks left by an earlier test may refer to objects that are gone, so they are
        // dropped, not run.
        Pending().queue.clear();
        FakeRelay::effectsPlayed() = 0;
        // The prefab below names its components by these strings, so the names must match for the
        // relay to be created.
        Engine::ComponentRegistry::Register<Engine::Animator>("Animator");
        Engine::ComponentRegistry::Register<FakeRelay>("FakeRelay");
        world.source->AddPrefab("Model/FX_Money_take01",
                                R"({"name":"FX_Money_take01","children":[{"name":"Fx_Money_take",)"
                                R"("components":[{"type":"Animator"},{"type":"FakeRelay"}]}]})");
        world.source->AddPrefab("Effect/Fx_Olympics", R"({"name":"Fx_Olympics"})");
        // The factories capture this, so they may run only while this world is alive.
        Velmor::GameManager::SetBoardParts(Velmor::BoardParts{
            [this](Engine::GameObject& host, std::shared_ptr<const Velmor::BoardContext>) -> Velmor::IMap* {
                map = host.AddComponent<FakeMap>();
                SetUpTiles(*map);
                // Copied when the board is created: a test that wants creation to fail must set
                // mapCreates to false before EnterGame().
                map->createOk = mapCreates;
                return map;
            },
            [this](Engine::GameObject& host, std::shared_ptr<const Velmor::BoardContext>) -> Velmor::IAvatar* {
                return avatar = host.AddComponent<FakeAvatar>();
            },
            [this](Engine::GameObject& host) -> Velmor::IDice* {
                // Reuses the dice already on the host, so the throws recorded so far survive a
                // repeated request.
                if (auto* found = host.GetComponent<FakeDice>()) return dice = found;
                return dice = host.AddComponent<FakeDice>();
            },
            [](Engine::GameObject& effect, std::function<void()> onEnd) {
                auto* relay = effect.GetComponentInChildren<FakeRelay>(true);
                // Without a relay onEnd is neither run nor queued; false tells the caller so.
                if (relay == nullptr) return false;
                relay->SetOnAnimationEnd(std::move(onEnd));
                return true;
            }});
        // The string table answers every status key with its own text.
        for (const char* key : {"주사위를 굴리는 중입니다", "캐릭터가 이동하고 있습니다", "건물을 건축중입니다",
                                "랜드마크를 건설중입니다", "휴양지 매입을 선택중입니다", "인수여부를 결정하고 있습니다",
                                "아이템 사용여부를 선택중입니다", "아이템을 보관여부를 선택중입니다",
                                "감옥 탈출을 시도하고 있습니다", "여행할 곳을 선택하고 있습니다",
                                "올림픽 개최할 곳을 선택하고 있습니다", "경매할 곳을 선택하고 있습니다"})
            Velmor::TableManager::Instance().Strings[key] = key;
        if (connectFake) {
            world.Connect();
            world.engine.Frame();
        }
        UITestWorld::Feed(R"({"cmd":"login","result":"1","user":"{\"id\":\"me\"}"})");
        const char* ids[] = {ME, OTHER, "p3", "p4"};
        // Seat, position and colour share one number: "me" gets 0, "p2" 1, "p3" 2 and "p4" 3, and
        // everyone stands on Tile01.
        for (int seat = 0; seat < 4; ++seat) {
            Velmor::PlayerData p;
            p.ID = ids[seat];
            p.Position = p.iColor = seat;
            p.CurrentPos = "Tile01";
            game->SetUserData(p, ids[seat]);
            game->UserObjectPosition[ids[seat]] = seat;
        }
        // Taken last, so the first TakeSent() does not report what the setup sent.
        sentBefore = world.transport.Sent().size();
    }
    ~GameFlowWorld() { Pending().queue.clear(); }

    // The board every test starts from.
    static void SetUpTiles(FakeMap& m) {
        // Tile02 is free land, Tile03 belongs to the local player and Tile04 to p2, which covers
        // buying, own land and another's land. Numbers left out, such as Tile06, make FindTile()
        // return null.
        m.Add("Tile01", Velmor::TileType::TileType_Start);
        m.Add("Tile02", Velmor::TileType::TileType_Land);
        m.Add("Tile03", Velmor::TileType::TileType_Land, ME);
        m.Add("Tile04", Velmor::TileType::TileType_Land, OTHER);
        m.Add("Tile05", Velmor::TileType::TileType_VacationSpot);
        m.Add("Tile09", Velmor::TileType::TileType_Jail);
        m.Add("Tile17", Velmor::TileType::TileType_Olympics);
        m.Add("Tile25", Velmor::TileType::TileType_CruiseTravel);
    }

    // Enters the game (board, pieces, HUD) and forgets what that sent.
    void EnterGame() {
        UITestWorld::Feed(R"({"cmd":"enter_game","result":"1"})");
        world.engine.Advance(2.1);
        // Marks after the frames have run, so messages sent during them are dropped as well.
        MarkSent();
    }
    void MarkSent() { sentBefore = world.transport.Sent().size(); }

    // What the client sent since the last mark: "end:608" for an action end, else the command
    // (with its landid/action/choise members when present). Marks.
    std::vector<std::string> TakeSent() {
        std::vector<std::string> out;
        const auto sent = world.transport.Sent();
        for (std::size_t i = sentBefore; i < sent.size(); ++i) {
            // Each message must be a JSON object with a string "cmd"; anything else throws and
            // fails the test.
            const auto o = boost::json::parse(sent[i]).as_object();
            const std::string cmd(o.at("cmd").as_string());
            if (cmd == "noti_action_end") {
                out.push_back("end:" + std::string(o.at("EAction").as_string()));
                continue;
            }
            std::string s = cmd;
            for (const char* key : {"landid", "action", "choise", "buildinglevel"})
                if (const auto* v = o.if_contains(key)) s += " " + std::string(key) + "=" + boost::json::serialize(*v);
            out.push_back(s);
        }
        sentBefore = sent.size();
        return out;
    }

    static std::string Action(const std::string& owner, int kind, const std::string& arg, int target = 0) {
        // The owner and arg are inserted as they are, so arg must already be valid JSON.
        // Action("p2", 0, "{}") ends in "action":0,"target":0,"arg":{}}.
        return R"({"cmd":"bct_action","result":"1","owner":")" + owner + R"(","action":)" + std::to_string(kind) +
               R"(,"target":)" + std::to_string(target) + R"(,"arg":)" + arg + "}";
    }

    UITestWorld world;
    // Initialised from world, so it must stay declared after it.
    Velmor::GameManager* game = world.game;
    // Null until the game calls the factories; the same holds for avatar and dice.
    FakeMap* map = nullptr;
    FakeAvatar* avatar = nullptr;
    FakeDice* dice = nullptr;
    bool mapCreates = true;
    std::size_t sentBefore = 0;
};

}  // namespace VelmorTest
