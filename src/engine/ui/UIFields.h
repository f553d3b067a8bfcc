#pragma once
// Reading and writing the widget kit's enumerations and anchors in prefab documents, by name.
// Unknown names read as the default.
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "engine/render/TextAnchor.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

class UIFields {
public:
    static UIPivot Pivot(std::string_view name, UIPivot fallback = UIPivot::Center);
    static std::string PivotName(UIPivot pivot);
    static UIAnchorTarget AnchorTarget(std::string_view name);
    static std::string AnchorTargetName(UIAnchorTarget target);
    static TextAlignment Alignment(std::string_view name, TextAlignment fallback = TextAlignment::Left);
    static std::string AlignmentName(TextAlignment alignment);
    // [relative, absolute] or {"relative": r, "absolute": a}.
    static UIAnchor Anchor(const boost::json::object& o, std::string_view key, UIAnchor fallback);
    static boost::json::value FromAnchor(const UIAnchor& anchor);
};

}  // namespace Engine
