#pragma once
// Base of every panel: a component on the root of a panel resource ("UIPrefab/{0}"), filled from
// an input record (UIData) in Init. A resource without a panel component gets a plain UIBase.
//
// When the panel first becomes active it re-anchors its background sprite (m_Sprite) to the
// panel's parent — at once, or when its opening tween (position, else scale) finishes — and lifts
// the drawing depth of its widgets above the background's.
//
// Authored fields (prefab component "UIBase" or a derived panel's type name):
//   "m_Sprite": child path of the background sprite ("" = the panel's own object; missing = none)
//   "m_LeftRelative"/"m_RightRelative"/"m_BottomRelative"/"m_TopRelative": Relatives name or value
//   "m_LeftPos"/"m_RigthPos"/"m_BottomPos"/"m_TopPos": pixel offsets
//   "m_twennPos"/"m_twennScale": child paths of the opening tweens ("" = own object)
// A derived panel that has its own Read/Write calls UIBase's first.
#include <boost/json/object.hpp>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Relatives.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/UIData.h"

namespace Engine {
class UISprite;
class TweenPosition;
class TweenScale;
}  // namespace Engine

namespace Velmor {

class UIBase : public Engine::Component {
public:
    // Reads the panel's record and wires its buttons; empty in the base. Runs before the panel is
    // parented and positioned. `data` may be null.
    virtual void Init(std::shared_ptr<UIData> data) { (void)data; }

    // Re-anchors the background sprite to the panel's parent (nothing without a sprite).
    void RelativePos();
    // The opening tween's finish callback: re-anchors.
    void TwennEvent() { RelativePos(); }
    // The relative factor of an anchor side: 0.5 Center, 1 Right/Top, 0 Left/Bottom; none for a
    // value out of range.
    static std::optional<float> RelativeEnumPos(Relatives relative);

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    // Free slots for derived panels.
    std::string m_tData;
    std::any m_Data;
    std::function<void()> m_delegate;

    Engine::Ref<Engine::UISprite> m_Sprite;
    Relatives m_LeftRelative = Relatives::Left;
    int m_LeftPos = 0;
    Relatives m_RightRelative = Relatives::Right;
    int m_RigthPos = 0;
    Relatives m_BottomRelative = Relatives::Bottom;
    int m_BottomPos = 0;
    Relatives m_TopRelative = Relatives::Top;
    int m_TopPos = 0;
    int oldwidth = 0;
    int oldHeight = 0;
    Engine::Ref<Engine::TweenPosition> m_twennPos;
    Engine::Ref<Engine::TweenScale> m_twennScale;

protected:
    // Finds the background sprite and the opening tweens named by the resource.
    void Awake() override;
    // The panel's start-up, once when it first becomes active: panels that override it call
    // UIBase::Start() first.
    void Start() override;

private:
    // Child paths from the resource, resolved when the panel wakes.
    std::optional<std::string> m_SpritePath;
    std::optional<std::string> m_TweenPosPath;
    std::optional<std::string> m_TweenScalePath;
};

}  // namespace Velmor
