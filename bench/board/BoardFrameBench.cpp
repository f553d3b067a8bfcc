// One 1280×720 frame of a board in the middle of a game, drawn by the headless render device:
// the whole frame (animations, the camera, drawing) and building the draw list alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/BoardTestWorld.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Transform.h"

using namespace Velmor;

namespace {

// Owns the device and the game world that both benchmarks use. The constructor sets the device
// before it makes the world, and the destructor undoes this in reverse: the world goes first, then
// the device pointer is cleared, and the renderer, being a member, is destroyed only after the
// destructor's body has run.
struct World {
    std::unique_ptr<Engine::SoftwareRenderer> renderer;
    std::unique_ptr<VelmorTest::BoardTestWorld> world;

    World() {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
        renderer = std::make_unique<Engine::SoftwareRenderer>(1280, 720);
        Engine::Graphics::SetDevice(renderer.get());
        world = std::make_unique<VelmorTest::BoardTestWorld>();
        VelmorTest::BoardTestWorld& w = *world;
        // Switches off the objects directly under the root before the players and the board are
        // added, so these panels take no part in the measured frame.
        for (Engine::Transform* panel : w.root->transform()->children()) panel->gameObject()->SetActive(false);
        w.AddPlayer(VelmorTest::BoardTestWorld::ME, 0, "Dodo001", "Tile03");
        w.AddPlayer("u1", 1, "Tiki001", "Tile12");
        w.AddPlayer("u2", 2, "Nina001", "Tile20");
        w.AddPlayer("u3", 3, "Boing001", "Tile20");
        // The steps below need the map and its tiles, so a failed board ends the setup here with
        // only the players added.
        if (w.MakeBoard() == nullptr) return;
        const std::vector<std::int32_t> flag{1, 0, 0, 0, 0, 0, 0};
        const std::vector<std::int32_t> three{1, 1, 1, 1, 0, 0, 0};
        const std::vector<std::int32_t> landmark{1, 1, 1, 1, 1, 0, 0};
        const char* owners[] = {VelmorTest::BoardTestWorld::ME, "u1", "u2", "u3"};
        // One counter runs through both kinds of tile, so the owners rotate over all the tiles
        // built. On a Land tile it also picks the buildings: 0 gives ME `flag`, 1 and 2 give u1
        // and u2 `three`, 3 gives u3 `landmark`, and 4 starts again with ME.
        int n = 0;
        for (TileInfo* tile : w.map->Tiles()) {
            if (tile->TileData.eTileType == TileType::TileType_VacationSpot) tile->Build(owners[n++ % 4], &flag);
            if (tile->TileData.eTileType != TileType::TileType_Land) continue;
            const int kind = n++ % 4;
            tile->Build(owners[kind], kind == 0 ? &flag : (kind == 3 ? &landmark : &three));
        }
        w.Tile("Tile02").MonopolySet(true);
        TileInfo& host = w.Tile("Tile10");
        host.SetOlympicEffect(Engine::Resources::Instantiate("Effect/Fx_Olympics", host.olympic.Get()));
        auto* avatar = w.gm->gameObject()->AddComponent<Avatar>();
        avatar->Create();
        for (const auto& [uid, player] : w.gm->UserDatas()) {
            avatar->SetActiveAvatar(uid, true);
            avatar->SetAvatarToTile(uid, player.CurrentPos);
        }
        w.engine.Advance(2.0);
        Engine::GameObject* objects = Engine::GameObject::Create("Objects");
        Engine::GameObject* area = Engine::GameObject::Create("User_0", objects);
        for (int p = 0; p < 5; ++p) Engine::GameObject::Create("Pos_" + std::to_string(p), area);
        auto* dice = w.gm->gameObject()->AddComponent<Dice>();
        dice->CreateDiceObj({5, 2}, objects, EAction::TurnDiceEnd, false);
        // The animations are disabled after this half second, not before it, or the dice would be
        // held in their starting pose.
        w.engine.Advance(0.5);
        if (auto* anim = dice->dice() != nullptr ? dice->dice()->GetComponent<Engine::Animation>() : nullptr) {
            // Held in the air for the whole run.
            for (Engine::Animation* a : dice->dice()->GetComponentsInChildren<Engine::Animation>()) a->SetEnabled(false);
            anim->SetEnabled(false);
        }
    }
    ~World() {
        world.reset();
        Engine::Graphics::SetDevice(nullptr);
    }
};

// Built on the first call and shared from then on. Both benchmarks call it ahead of their timed
// loop, so the setup is not measured.
World& TheWorld() {
    static World w;
    return w;
}

void BM_MidGameBoardFrame(benchmark::State& state) {
    World& w = TheWorld();
    w.renderer->SetWantsFrames(true);
    for (auto _ : state) w.world->engine.Frame();
    w.renderer->SetWantsFrames(false);
}

void BM_MidGameBoardDrawList(benchmark::State& state) {
    TheWorld();
    Engine::DrawList frame;
    for (auto _ : state) {
        // Refills the same list on each pass; DoNotOptimize keeps the compiler from discarding the
        // result.
        Engine::Graphics::BuildFrame(frame);
        benchmark::DoNotOptimize(frame);
    }
}

}  // namespace

BENCHMARK(BM_MidGameBoardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MidGameBoardDrawList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
