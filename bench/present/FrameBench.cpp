// One 1280×720 frame drawn by the GL device on Mesa's software rasteriser (headless, llvmpipe),
// for two scenes: the demo scene scaled to about 2000 triangles and 30 labels, and a board in the
// middle of a game (32 tiles, buildings, landmarks, flags, titles, four pieces, dice, a HUD). For
// each: the whole frame (input, layout, draw list, drawing, waiting for the GPU), and its two
// halves apart. Run: build/bench/present/bench_present (the median is the figure to read).
#include <benchmark/benchmark.h>

#include <memory>

#include "BoardScene.h"
#include "DemoScene.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "engine/time/TestEngine.h"

using namespace Engine;

namespace {

// The demo board of this many hex rings draws a little over 2000 triangles.
constexpr int DEMO_RINGS = 5;
constexpr int LABELS = 28;   // plus the title and the button's label

enum class Scene { Demo, Board };

struct World {
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<SoftwareRenderer> renderer;
    Scene scene = Scene::Demo;
    bool built = false;

    World() {
        Log::SetConsoleLevel(LogLevel::Warning);
        engine = std::make_unique<TestEngine>();
        renderer = std::make_unique<SoftwareRenderer>(1280, 720);
        Graphics::SetDevice(renderer.get());
        DemoScene::RegisterAtlas();
    }
    ~World() {
        TestEngine::ResetWorld();
        Graphics::SetDevice(nullptr);
    }

    void Show(Scene wanted) {
        if (built && scene == wanted) return;
        TestEngine::ResetWorld();
        if (wanted == Scene::Demo) {
            DemoScene::Options options;
            options.rings = DEMO_RINGS;
            options.extraLabels = LABELS;
            DemoScene::Demo demo = DemoScene::Build(options);
            const float back = 0.45f * static_cast<float>(DEMO_RINGS) + 0.1f;
            demo.camera->transform()->SetPosition(Vector3{0.0f, 9.0f, -8.0f} * back);
            demo.camera->transform()->LookAt(Vector3::zero());
        } else {
            BoardScene::Build();
        }
        engine->Frames(2);
        scene = wanted;
        built = true;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Counters(benchmark::State& state) {
    DrawList frame;
    Graphics::BuildFrame(frame);
    state.counters["triangles"] = frame.TriangleCount();
    state.counters["texts"] = static_cast<double>(frame.Texts().size());
}

Scene SceneOf(const benchmark::State& state) { return state.range(0) == 0 ? Scene::Demo : Scene::Board; }

void BM_Frame(benchmark::State& state) {
    World& w = TheWorld();
    w.Show(SceneOf(state));
    w.renderer->SetWantsFrames(true);
    for (auto _ : state) {
        w.engine->Frame();
        w.renderer->Finish();
    }
    w.renderer->SetWantsFrames(false);
    Counters(state);
}

void BM_BuildDrawList(benchmark::State& state) {
    TheWorld().Show(SceneOf(state));
    DrawList frame;
    for (auto _ : state) {
        Graphics::BuildFrame(frame);
        benchmark::DoNotOptimize(frame.Commands().data());
    }
    Counters(state);
}

void BM_DrawDrawList(benchmark::State& state) {
    World& w = TheWorld();
    w.Show(SceneOf(state));
    DrawList frame;
    Graphics::BuildFrame(frame);
    for (auto _ : state) {
        w.renderer->Render(frame);
        w.renderer->Finish();
    }
    Counters(state);
}

void Scenes(benchmark::internal::Benchmark* b) {
    b->ArgName("board")->Arg(0)->Arg(1);
    b->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_Frame)->Apply(Scenes);
BENCHMARK(BM_BuildDrawList)->Apply(Scenes);
BENCHMARK(BM_DrawDrawList)->Apply(Scenes);

BENCHMARK_MAIN();
