/*
 * Converts the widget kit's enumerations and anchors to and from what prefab documents hold.
 * Enumerations go through name tables in which the index is the enumerator's value, so one table
 * serves both reading and writing. Input that matches nothing gives a fallback instead of an
 * error.
 */
#include "engine/ui/UIFields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/resource/JsonFields.h"

namespace Engine {

namespace {
// The order must match the enumerators of UIPivot, because the index is cast to the enum: "Center"
// is entry 4, so it reads as the enumerator with value 4. The two tables below depend on their
// enums in the same way.
constexpr std::array<std::string_view, 9> PIVOTS = {"TopLeft", "Top", "TopRight", "Left", "Center",
                                                     "Right", "BottomLeft", "Bottom", "BottomRight"};
constexpr std::array<std::string_view, 3> TARGETS = {"None", "Parent", "Screen"};
constexpr std::array<std::string_view, 3> ALIGNMENTS = {"Left", "Center", "Right"};

// The match is exact, including case: "left" is not "Left" and gives the fallback.
template <typename E, std::size_t N>
E ByName(const std::array<std::string_view, N>& names, std::string_view name, E fallback) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return fallback;
}
}  // namespace

UIPivot UIFields::Pivot(std::string_view name, UIPivot fallback) { return ByName(PIVOTS, name, fallback); }
// The value indexes the table directly, so it must be an enumerator that has an entry.
std::string UIFields::PivotName(UIPivot pivot) { return std::string(PIVOTS[static_cast<std::size_t>(pivot)]); }
UIAnchorTarget UIFields::AnchorTarget(std::string_view name) { return ByName(TARGETS, name, UIAnchorTarget::None); }
std::string UIFields::AnchorTargetName(UIAnchorTarget target) {
    return std::string(TARGETS[static_cast<std::size_t>(target)]);
}
TextAlignment UIFields::Alignment(std::string_view name, TextAlignment fallback) {
    return ByName(ALIGNMENTS, name, fallback);
}
std::string UIFields::AlignmentName(TextAlignment alignment) {
    return std::string(ALIGNMENTS[static_cast<std::size_t>(alignment)]);
}

UIAnchor UIFields::Anchor(const boost::json::object& o, std::string_view key, UIAnchor fallback) {
    if (const boost::json::array* a = JsonFields::GetArray(o, key)) {
        if (a->size() >= 2) {
            bool ok1 = false;
            bool ok2 = false;
            const double r = JsonFields::ToDouble((*a)[0], &ok1);
            // The clamp comes before the cast because converting a double outside the range of int
            // is undefined. [0.5, 250000] reads as 0.5 and 100000.
            const double v = JsonFields::ToDouble((*a)[1], &ok2);
            // Offsets beyond any screen are cut (and a factor that is no finite number is refused).
            if (ok1 && ok2 && std::isfinite(r) && std::isfinite(v))
                return UIAnchor{static_cast<float>(std::clamp(r, -100.0, 100.0)),
                                static_cast<int>(std::clamp(v, -100000.0, 100000.0))};
        }
        // An array that is too short or holds a bad number gives the whole fallback, not a
        // half-read pair.
        return fallback;
    }
    // Here each member falls back on its own: {"absolute": 12} keeps the fallback's relative part.
    if (const boost::json::object* obj = JsonFields::GetObject(o, key)) {
        return UIAnchor{JsonFields::GetFloat(*obj, "relative", fallback.relative),
                        JsonFields::GetInt(*obj, "absolute", fallback.absolute)};
    }
    return fallback;
}

boost::json::value UIFields::FromAnchor(const UIAnchor& anchor) {
    // Written in the array form, which Anchor reads back.
    return boost::json::array{anchor.relative, anchor.absolute};
}

}  // namespace Engine
