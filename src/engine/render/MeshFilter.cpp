/*
 * Keeps a mesh and the shape name it came from in step, so that Write records a description from
 * which Read can rebuild the mesh through SetShape.
 */
#include "engine/render/MeshFilter.h"

#include "engine/log/Log.h"
#include "engine/resource/JsonFields.h"

namespace Engine {

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_Mesh = std::move(mesh);
    // A mesh given in code has no name to rebuild it from, so Write then puts out an empty shape.
    m_Shape.clear();
}

void MeshFilter::SetShape(const std::string& shape, Vector3 size, int segments) {
    m_Shape = shape;
    m_Size = size;
    m_Segments = segments;
    m_Mesh = shape.empty() ? nullptr : Mesh::Shape(shape, size, segments);
    if (!shape.empty() && m_Mesh == nullptr) Log::Warning("MeshFilter: unknown shape " + shape);
}

}  // namespace Engine

namespace Engine {

void MeshFilter::Read(const boost::json::object& in) {
    // The current values serve as fallbacks, and reading rebuilds the mesh even when nothing
    // changed.
    const std::string shape = JsonFields::GetString(in, "shape", m_Shape);
    const Vector3 size = JsonFields::GetVector3(in, "size", m_Size);
    const int segments = JsonFields::GetInt(in, "segments", m_Segments);
    SetShape(shape, size, segments);
}

void MeshFilter::Write(boost::json::object& out) const {
    out["shape"] = m_Shape;
    out["size"] = JsonFields::FromVector3(m_Size);
    out["segments"] = m_Segments;
}

}  // namespace Engine
