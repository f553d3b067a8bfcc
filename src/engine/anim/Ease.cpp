/*
 * Computes eased progress from one formula per curve and converts curves to and from text.
 * EaseEvaluate clamps its input first, so the formulas and OutBounce only see 0 to 1. EaseFromName
 * and EaseName both scan NAMES, so a new curve needs a switch case and a table row.
 */
#include "engine/anim/Ease.h"

#include "engine/math/Mathf.h"

#include <cctype>
#include <cmath>
#include <string>

namespace Engine {
namespace {

// Sets the overshoot of the Back curves: EaseOutBack peaks at about 1.1 before settling at 1.
constexpr float BACK = 1.70158f;

float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    Ease ease;
    const char* name;
};

constexpr Named NAMES[] = {
    {Ease::Linear, "linear"},           {Ease::EaseInQuad, "easeInQuad"},     {Ease::EaseOutQuad, "easeOutQuad"},
    {Ease::EaseInOutQuad, "easeInOutQuad"}, {Ease::EaseInCubic, "easeInCubic"}, {Ease::EaseOutCubic, "easeOutCubic"},
    {Ease::EaseInOutCubic, "easeInOutCubic"}, {Ease::EaseInSine, "easeInSine"}, {Ease::EaseOutSine, "easeOutSine"},
    {Ease::EaseInOutSine, "easeInOutSine"}, {Ease::EaseInExpo, "easeInExpo"}, {Ease::EaseOutExpo, "easeOutExpo"},
    {Ease::EaseInOutExpo, "easeInOutExpo"}, {Ease::EaseInBack, "easeInBack"}, {Ease::EaseOutBack, "easeOutBack"},
    {Ease::EaseInOutBack, "easeInOutBack"}, {Ease::EaseOutBounce, "easeOutBounce"}, {Ease::Spring, "spring"},
};

std::string Lower(std::string_view s) {
    std::string out;
    // The unsigned char cast matters: std::tolower is undefined for negative char values other
    // than EOF.
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::EaseInQuad: return t * t;
        case Ease::EaseOutQuad: return t * (2.0f - t);
        case Ease::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::EaseInCubic: return t * t * t;
        case Ease::EaseOutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::EaseInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case Ease::EaseInSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::EaseOutSine: return std::sin(t * pi * 0.5f);
        case Ease::EaseInOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
        // The formula alone gives 2^-10, about 0.001, at t = 0, so the endpoint is returned
        // exactly; the other Expo curves pin their ends likewise.
        case Ease::EaseInExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::EaseOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::EaseInOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::EaseInBack: return t * t * ((BACK + 1.0f) * t - BACK);
        case Ease::EaseOutBack: {
            float u = t - 1.0f;
            return u * u * ((BACK + 1.0f) * u + BACK) + 1.0f;
        }
        case Ease::EaseInOutBack: {
            const float s = BACK * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::EaseOutBounce: return OutBounce(t);
        case Ease::Spring: {
            // Needs the clamp above: pow with the fractional exponent 2.2 would give NaN if 1 - t
            // were negative.
            float v = (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
            return t >= 1.0f ? 1.0f : v;
        }
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    std::string wanted = Lower(name);
    for (const auto& n : NAMES) {
        std::string full = Lower(n.name);
        if (wanted == full) return n.ease;
        // Skips the four letters of "ease", so "outback" finds EaseOutBack; "linear" and "spring"
        // match only in full.
        if (full.rfind("ease", 0) == 0 && wanted == full.substr(4)) return n.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const auto& n : NAMES)
        if (n.ease == ease) return n.name;
    return "linear";
}

}  // namespace Engine
