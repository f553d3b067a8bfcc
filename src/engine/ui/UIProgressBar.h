#pragma once
// A bar showing a value from 0 to 1 with its foreground widget (a child path, "Foreground" by
// default): a filled sprite shows that share of its picture; any other widget is made that share
// of its full width, growing from its left edge.
#include <string>

#include <boost/json/object.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UICallbackList.h"

namespace Engine {

class UIWidget;

class UIProgressBar : public Component {
public:
    UICallbackList onChange;

    float value() const { return m_Value; }
    // Clamped to 0..1; calls onChange when the value changes.
    void SetValue(float value);
    const std::string& foreground() const { return m_Foreground; }
    void SetForeground(std::string path);
    UIWidget* ForegroundWidget() const;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    float m_Value = 1.0f;
    std::string m_Foreground = "Foreground";
    int m_FullWidth = -1;
    float m_LeftEdge = 0.0f;
};

}  // namespace Engine
