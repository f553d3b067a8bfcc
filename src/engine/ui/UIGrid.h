#pragma once
// Lays its children out in cells: left to right (or top to bottom) in child order, `maxPerLine`
// cells to a line (0: one line), each `cellWidth` × `cellHeight` apart, the first at the grid's
// origin. Hidden children are skipped with `hideInactive`. Reposition() lays out now; a grid also
// lays out once when it starts and whenever `repositionNow` is set (at the frame's layout step).
#include <boost/json/object.hpp>

#include "engine/scene/Component.h"

namespace Engine {

enum class UIGridArrangement { Horizontal, Vertical };

class UIGrid : public Component {
public:
    float cellWidth() const { return m_CellWidth; }
    float cellHeight() const { return m_CellHeight; }
    void SetCellSize(float width, float height) {
        m_CellWidth = width;
        m_CellHeight = height;
    }
    int maxPerLine() const { return m_MaxPerLine; }
    void SetMaxPerLine(int count) { m_MaxPerLine = count > 0 ? count : 0; }
    UIGridArrangement arrangement() const { return m_Arrangement; }
    void SetArrangement(UIGridArrangement arrangement) { m_Arrangement = arrangement; }
    bool hideInactive() const { return m_HideInactive; }
    void SetHideInactive(bool hide) { m_HideInactive = hide; }

    bool repositionNow = false;

    void Reposition();
    void RepositionIfPending();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Start() override { Reposition(); }

private:
    float m_CellWidth = 200.0f;
    float m_CellHeight = 200.0f;
    int m_MaxPerLine = 0;
    UIGridArrangement m_Arrangement = UIGridArrangement::Horizontal;
    bool m_HideInactive = true;
};

}  // namespace Engine
