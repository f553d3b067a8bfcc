#pragma once
// A picture from a sprite sheet, by name. Simple sprites stretch over the rectangle; sliced ones
// keep their 9-slice borders at natural size and stretch the middle (rounded buttons); filled ones
// show a share of the picture (progress bars). A sprite with no name, or one no sheet has, shows
// its colour as a plain rectangle, so layouts stay visible before their art exists.
#include <string>

#include <boost/json/object.hpp>

#include "engine/ui/UIWidget.h"

namespace Engine {

enum class UISpriteType { Simple, Sliced, Filled };
enum class UIFillDirection { Horizontal, Vertical };

class UISprite : public UIWidget {
public:
    const std::string& atlas() const { return m_Atlas; }
    void SetAtlas(std::string atlas) { m_Atlas = std::move(atlas); }
    const std::string& spriteName() const { return m_SpriteName; }
    void SetSpriteName(std::string name) { m_SpriteName = std::move(name); }
    // Whether the sheets hold a sprite of the current name.
    bool HasSprite() const;

    UISpriteType type() const { return m_Type; }
    void SetType(UISpriteType type) { m_Type = type; }
    float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    UIFillDirection fillDirection() const { return m_FillDirection; }
    void SetFillDirection(UIFillDirection direction) { m_FillDirection = direction; }

    Vector2 NaturalSize() const override;
    void Fill(UIDrawContext& context, float alpha) const override;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    std::string m_Atlas;
    std::string m_SpriteName;
    UISpriteType m_Type = UISpriteType::Simple;
    float m_FillAmount = 1.0f;
    UIFillDirection m_FillDirection = UIFillDirection::Horizontal;
};

}  // namespace Engine
