#pragma once
// Draws the object's MeshFilter mesh with a colour (and a picture, read at the mesh's texture
// coordinates), shaded by the scene's light, for every camera whose culling mask holds the
// object's layer. A see-through colour draws blended, after the opaque meshes.
#include <cstdint>

#include <boost/json/object.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshRenderer : public Component {
public:
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    // Unlit meshes show their colour as is (markers, UI previews that should not darken).
    bool lit() const { return m_Lit; }
    void SetLit(bool lit) { m_Lit = lit; }
    // Double-sided meshes draw their back faces too (flat cards, flags).
    bool doubleSided() const { return m_DoubleSided; }
    void SetDoubleSided(bool doubleSided) { m_DoubleSided = doubleSided; }
    // A picture of the current render device (TextureInfo id); 0 for none.
    std::uint32_t texture() const { return m_Texture; }
    void SetTexture(std::uint32_t id) { m_Texture = id; }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    Color m_Color = Color::white();
    bool m_Lit = true;
    bool m_DoubleSided = false;
    std::uint32_t m_Texture = 0;
};

}  // namespace Engine
