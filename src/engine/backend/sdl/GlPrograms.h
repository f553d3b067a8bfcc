#pragma once
// The GL programs and vertex streams of the render device: one for the widget kit's screen-space
// triangles and text lines, two for scene meshes (placed, lit, depth tested; with and without a
// texture). Made and freed with
// the device's context current.
#include <string>

namespace Engine {

class GlPrograms {
public:
    // Compiles and links both programs for GL ES 3.0 (`desktop` false) or core GL 3.3; false
    // (with the compiler's log in `error`) when one fails.
    bool Create(bool desktop, std::string& error);
    void Destroy();

    // Screen-space triangles: position (pixels), colour, texture coordinates.
    struct Flat {
        unsigned int program = 0;
        unsigned int vao = 0;
        unsigned int vertices = 0;
        unsigned int indices = 0;
        int screen = -1;     // vec2 output size
        int texture = -1;
    } flat;

    // Scene meshes: position, normal, colour, texture coordinates in the mesh's space. `plain` is
    // the same without the texture, for untextured meshes (most of the board): on a software
    // rasteriser a texture look-up is a large share of every sample's cost. Both share the stream.
    struct Lit {
        unsigned int program = 0;
        unsigned int vao = 0;
        unsigned int vertices = 0;
        int viewProjection = -1;
        int model = -1;
        int normal = -1;
        int tint = -1;
        int lit = -1;
        int towardLight = -1;
        int ambient = -1;
        int intensity = -1;
        int texture = -1;
    } lit, plain;

private:
    static bool LinkLit(const std::string& header, const char* fragment, Lit& out, std::string& error);
    static unsigned int Link(const std::string& header, const char* vertex, const char* fragment, std::string& error);
};

}  // namespace Engine
