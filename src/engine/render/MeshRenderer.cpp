/*
 * Copies colour, lighting and sidedness to and from JSON, with the current values as fallbacks;
 * the texture id belongs to a running device and is left out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/resource/JsonFields.h"

namespace Engine {

void MeshRenderer::Read(const boost::json::object& in) {
    m_Color = JsonFields::GetColor(in, "color", m_Color);
    m_Lit = JsonFields::GetBool(in, "lit", m_Lit);
    m_DoubleSided = JsonFields::GetBool(in, "doubleSided", m_DoubleSided);
}

void MeshRenderer::Write(boost::json::object& out) const {
    out["color"] = JsonFields::FromColor(m_Color);
    out["lit"] = m_Lit;
    out["doubleSided"] = m_DoubleSided;
}

}  // namespace Engine
