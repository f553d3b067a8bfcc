/*
 * Places the direct children in equal cells, row by row or column by column, by setting their
 * local positions. Reposition does this whenever it is called, while RepositionIfPending does it
 * only if repositionNow is set, so several changes can share one layout. Child order decides the
 * cell, and skipped children leave no gap.
 */
#include "engine/ui/UIGrid.h"

#include "engine/resource/JsonFields.h"
#include "engine/scene/Transform.h"

namespace Engine {

void UIGrid::RepositionIfPending() {
    if (!repositionNow) return;
    Reposition();
}

void UIGrid::Reposition() {
    repositionNow = false;
    int x = 0;
    int y = 0;
    for (Transform* child : transform()->children()) {
        // A child awaiting destruction can still be in the list; counting it would leave a hole.
        if (child->gameObject()->IsBeingDestroyed()) continue;
        if (m_HideInactive && !child->gameObject()->activeSelf()) continue;
        // The child's own z is kept, so its depth survives the layout.
        const float z = child->localPosition().z;
        if (m_Arrangement == UIGridArrangement::Horizontal) {
            // The row offset is negated because y points up and rows run downwards.
            child->SetLocalPosition({m_CellWidth * static_cast<float>(x), -m_CellHeight * static_cast<float>(y), z});
            // With a maximum of 3, the third child takes x to 3, so the fourth starts at x 0, y 1.
            // A maximum of 0 never wraps.
            if (++x >= m_MaxPerLine && m_MaxPerLine > 0) {
                x = 0;
                ++y;
            }
        } else {
            child->SetLocalPosition({m_CellWidth * static_cast<float>(x), -m_CellHeight * static_cast<float>(y), z});
            if (++y >= m_MaxPerLine && m_MaxPerLine > 0) {
                y = 0;
                ++x;
            }
        }
    }
}

void UIGrid::Read(const boost::json::object& in) {
    m_CellWidth = JsonFields::GetFloat(in, "cellWidth", m_CellWidth);
    m_CellHeight = JsonFields::GetFloat(in, "cellHeight", m_CellHeight);
    SetMaxPerLine(JsonFields::GetInt(in, "maxPerLine", m_MaxPerLine));
    // Unlike the other fields, a missing arrangement reads as Horizontal, not as the current
    // value.
    m_Arrangement = JsonFields::GetString(in, "arrangement", "Horizontal") == "Vertical" ? UIGridArrangement::Vertical
                                                                                       : UIGridArrangement::Horizontal;
    m_HideInactive = JsonFields::GetBool(in, "hideInactive", m_HideInactive);
}

void UIGrid::Write(boost::json::object& out) const {
    out["cellWidth"] = m_CellWidth;
    out["cellHeight"] = m_CellHeight;
    out["maxPerLine"] = m_MaxPerLine;
    out["arrangement"] = m_Arrangement == UIGridArrangement::Vertical ? "Vertical" : "Horizontal";
    out["hideInactive"] = m_HideInactive;
}

}  // namespace Engine
