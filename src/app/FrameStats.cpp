/*
 * Samples the last frame's times while the HUD is shown and logs a summary when it goes. Install
 * leaves one FrameStats in a loop system; its two lists grow together, so the length of one is the
 * frame count.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "app/UiScriptRunner.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Loop.h"

namespace Velmor::App {
namespace {

constexpr const char* HUD_PATH = "Panel_IngameUI";

bool GameShown() {
    Engine::GameObject* hud = UiScriptRunner::FindPath(HUD_PATH);
    return hud != nullptr && hud->activeInHierarchy();
}

}  // namespace

void FrameStats::Install() {
    auto stats = std::make_shared<FrameStats>();
    // An Input system runs before the frame's own work: the timing it reads is the whole last frame.
    Engine::Loop::AddSystem(Engine::LoopPhase::Input, [stats] {
        if (GameShown()) {
            const Engine::FrameTiming t = Engine::Loop::LastFrameTiming();
            stats->Add(t.logicUs, t.drawUs);
        } else if (stats->Frames() > 0) {
            // Runs on the first frame without the HUD. The Clear below brings Frames() back to 0,
            // so one game gives one line.
            Engine::Log::Info(stats->Summary());
            stats->Clear();
        }
    });
}

void FrameStats::Add(std::int64_t logicUs, std::int64_t drawUs) {
    m_Logic.push_back(logicUs);
    m_Draw.push_back(drawUs);
}

void FrameStats::Clear() {
    m_Logic.clear();
    m_Draw.clear();
}

// Takes the samples by value, so sorting leaves the kept lists alone. With 4 samples, p50 gives
// rank 2 and p99 gives ceil(3.96) = 4, the largest; no samples give 0.
double FrameStats::PercentileMs(std::vector<std::int64_t> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    // The rank counts from 1 and the index from 0; the clamp keeps the index inside the list.
    return static_cast<double>(samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1]) / 1000.0;
}

std::string FrameStats::Summary() const {
    return fmt::format("Frame stats: {} frames; logic p50 {:.2f} ms, p99 {:.2f} ms; draw p50 {:.2f} ms, p99 {:.2f} ms",
                       m_Logic.size(), PercentileMs(m_Logic, 50), PercentileMs(m_Logic, 99), PercentileMs(m_Draw, 50),
                       PercentileMs(m_Draw, 99));
}

}  // namespace Velmor::App
