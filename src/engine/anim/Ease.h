#pragma once
// Ease curves for tweens: map linear progress t in [0, 1] to eased progress (the Back and Spring
// curves overshoot a little).
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutBounce,
    Spring,
};

float EaseEvaluate(Ease ease, float t);
// "linear", "easeOutBack", ... (case-insensitive; also without the "ease" prefix).
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace Engine
