#pragma once
// Holds the mesh an object shows. A mesh is either given in code (shared between objects) or
// described by a shape name and size, the form prefab documents use.
#include <memory>
#include <string>

#include <boost/json/object.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // Builds the mesh from a shape name and size (see Mesh::Shape); an unknown name is logged and
    // leaves no mesh.
    void SetShape(const std::string& shape, Vector3 size, int segments = 16);
    const std::string& shape() const { return m_Shape; }
    Vector3 size() const { return m_Size; }
    int segments() const { return m_Segments; }

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

private:
    std::shared_ptr<Mesh> m_Mesh;
    std::string m_Shape;
    Vector3 m_Size{1.0f, 1.0f, 1.0f};
    int m_Segments = 16;
};

}  // namespace Engine
