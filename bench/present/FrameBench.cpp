// One 1280×720 frame of the demo scene scaled to about 2000 triangles and 30 labels, drawn by the
// software renderer: the whole frame (input, layout, scene projection, painting), and its two
// halves apart. Run: build/bench/present/bench_present (the median is the figure to read).
#include <benchmark/benchmark.h>

#include <memory>

#include "DemoScene.h"
#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "engine/time/TestEngine.h"

using namespace Engine;

namespace {

constexpr int TARGET_TRIANGLES = 2000;
constexpr int LABELS = 28;   // plus the title and the button's label

struct World {
    std::unique_ptr<TestEngine> engine;
    std::unique_ptr<SoftwareRenderer> renderer;
    int triangles = 0;
    int texts = 0;

    World() {
        Log::SetConsoleLevel(LogLevel::Warning);
        engine = std::make_unique<TestEngine>();
        renderer = std::make_unique<SoftwareRenderer>(1280, 720);
        Graphics::SetDevice(renderer.get());
        DemoScene::RegisterAtlas();
        // The smallest board whose frame reaches the triangle count.
        for (int rings = 2; rings < 12; ++rings) {
            TestEngine::ResetWorld();
            DemoScene::Options options;
            options.rings = rings;
            options.extraLabels = LABELS;
            DemoScene::Demo demo = DemoScene::Build(options);
            const float back = 0.45f * static_cast<float>(rings) + 0.1f;
            demo.camera->transform()->SetPosition(Vector3{0.0f, 9.0f, -8.0f} * back);
            demo.camera->transform()->LookAt(Vector3::zero());
            engine->Frames(2);
            DrawList frame;
            Graphics::BuildFrame(frame);
            triangles = frame.TriangleCount();
            texts = static_cast<int>(frame.Texts().size());
            if (triangles >= TARGET_TRIANGLES) break;
        }
    }
    ~World() {
        TestEngine::ResetWorld();
        Graphics::SetDevice(nullptr);
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void Counters(benchmark::State& state) {
    state.counters["triangles"] = TheWorld().triangles;
    state.counters["texts"] = TheWorld().texts;
}

void BM_SoftwareFrame(benchmark::State& state) {
    World& w = TheWorld();
    w.renderer->SetWantsFrames(true);
    for (auto _ : state) w.engine->Frame();
    w.renderer->SetWantsFrames(false);
    Counters(state);
}

void BM_BuildDrawList(benchmark::State& state) {
    DrawList frame;
    for (auto _ : state) {
        Graphics::BuildFrame(frame);
        benchmark::DoNotOptimize(frame.Commands().data());
    }
    Counters(state);
}

void BM_PaintDrawList(benchmark::State& state) {
    World& w = TheWorld();
    DrawList frame;
    Graphics::BuildFrame(frame);
    for (auto _ : state) w.renderer->Render(frame);
    Counters(state);
}

}  // namespace

BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintDrawList)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
