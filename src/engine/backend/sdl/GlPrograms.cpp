/*
 * Builds the GL objects that drawing needs: three shader programs, their uniform locations, and
 * two vertex array objects with their buffers. Create puts a version header in front of the shader
 * texts, has Link compile and join each pair, and describes the vertex layouts only once all three
 * programs exist. The two scene programs come from the same sources and differ in one macro, so
 * they share a single vertex stream. Destroy undoes all of this and leaves the names at zero.
 */
#include "engine/backend/sdl/GlPrograms.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/DrawList.h"

namespace Engine {

namespace {

// Pixels with the origin at the top left become clip coordinates, with y flipped: on an 800 x 600
// output, (200, 0) maps to (-0.5, 1.0), a quarter across on the top edge.
const char* FLAT_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
    vColor = aColor;
    vUv = aUv;
}
)";

const char* FLAT_FRAGMENT = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

// Normals have their own matrix, and the fragment stage normalises them again, since interpolation
// and scaling change their length.
const char* LIT_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform vec4 uTint;
out vec4 vColor;
out vec3 vNormal;
out vec2 vUv;
void main() {
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
    vNormal = uNormal * aNormal;
    vColor = aColor * uTint;
    vUv = aUv;
}
)";

// Lit: ambient plus the direct share where the face turns to the light. Back faces (of
// double-sided meshes) are lit as seen from their side.
const char* LIT_FRAGMENT = R"(
in vec4 vColor;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uTowardLight;
uniform float uAmbient;
uniform float uIntensity;
out vec4 oColor;
void main() {
    vec4 color = COLOR;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(0.0, dot(n, uTowardLight));
        color.rgb *= uAmbient + (1.0 - uAmbient) * diffuse * uIntensity;
    }
    oColor = color;
}
)";

unsigned int Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // GL copies the text during this call, so the caller's temporary string may die afterwards.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// With a buffer bound to GL_ARRAY_BUFFER, the pointer argument of glVertexAttribPointer is read as
// a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// A uniform the linked program doesn't use gets location -1, which GL ignores when set; the plain
// variant never samples uTexture, so its texture location is one.
bool GlPrograms::LinkLit(const std::string& header, const char* fragment, Lit& out, std::string& error) {
    out.program = Link(header, LIT_VERTEX, fragment, error);
    if (out.program == 0) return false;
    out.viewProjection = glGetUniformLocation(out.program, "uViewProjection");
    out.model = glGetUniformLocation(out.program, "uModel");
    out.normal = glGetUniformLocation(out.program, "uNormal");
    out.tint = glGetUniformLocation(out.program, "uTint");
    out.lit = glGetUniformLocation(out.program, "uLit");
    out.towardLight = glGetUniformLocation(out.program, "uTowardLight");
    out.ambient = glGetUniformLocation(out.program, "uAmbient");
    out.intensity = glGetUniformLocation(out.program, "uIntensity");
    out.texture = glGetUniformLocation(out.program, "uTexture");
    return true;
}

unsigned int GlPrograms::Link(const std::string& header, const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment, error);
    if (fs == 0) {
        // No program owns the vertex shader yet, so it must be freed here.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool GlPrograms::Create(bool desktop, std::string& error) {
    // The version directive must come before any other code, so the header goes first. GLSL ES has
    // no default float precision in fragment shaders, hence the extra line there.
    const std::string header = desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    flat.program = Link(header, FLAT_VERTEX, FLAT_FRAGMENT, error);
    if (flat.program == 0) return false;
    // LIT_FRAGMENT doesn't compile without COLOR, so each variant defines it in its header. On
    // failure the programs linked earlier keep their names, and Destroy frees them.
    if (!LinkLit(header + "#define COLOR (vColor * texture(uTexture, vUv))\n", LIT_FRAGMENT, lit, error)) return false;
    if (!LinkLit(header + "#define COLOR vColor\n", LIT_FRAGMENT, plain, error)) return false;

    flat.screen = glGetUniformLocation(flat.program, "uScreen");
    flat.texture = glGetUniformLocation(flat.program, "uTexture");

    // The draw list's vertex as is: two floats, four colour bytes, two floats.
    glGenVertexArrays(1, &flat.vao);
    glGenBuffers(1, &flat.vertices);
    glGenBuffers(1, &flat.indices);
    glBindVertexArray(flat.vao);
    glBindBuffer(GL_ARRAY_BUFFER, flat.vertices);
    // The vertex array object records the index buffer binding, so it has to be bound before this
    // call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, flat.indices);
    constexpr GLsizei FLAT_STRIDE = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, FLAT_STRIDE, Offset(offsetof(DrawVertex, x)));
    glEnableVertexAttribArray(1);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, FLAT_STRIDE, Offset(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, FLAT_STRIDE, Offset(offsetof(DrawVertex, u)));

    glGenVertexArrays(1, &lit.vao);
    glGenBuffers(1, &lit.vertices);
    glBindVertexArray(lit.vao);
    glBindBuffer(GL_ARRAY_BUFFER, lit.vertices);
    constexpr GLsizei LIT_STRIDE = sizeof(SceneVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, LIT_STRIDE, Offset(offsetof(SceneVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, LIT_STRIDE, Offset(offsetof(SceneVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, LIT_STRIDE, Offset(offsetof(SceneVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, LIT_STRIDE, Offset(offsetof(SceneVertex, u)));
    // Unbinding keeps later attribute or index buffer calls from altering the scene layout.
    glBindVertexArray(0);
    // Sharing works because both programs use LIT_VERTEX and so the same attribute locations.
    plain.vao = lit.vao;
    plain.vertices = lit.vertices;
    return true;
}

void GlPrograms::Destroy() {
    plain.vao = plain.vertices = 0;   // the lit program's
    // Zero names are skipped, so this also works after a Create that failed halfway, or when
    // called twice.
    for (unsigned int* program : {&flat.program, &lit.program, &plain.program}) {
        if (*program != 0) glDeleteProgram(*program);
        *program = 0;
    }
    for (unsigned int* vao : {&flat.vao, &lit.vao}) {
        if (*vao != 0) glDeleteVertexArrays(1, vao);
        *vao = 0;
    }
    for (unsigned int* buffer : {&flat.vertices, &flat.indices, &lit.vertices}) {
        if (*buffer != 0) glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
}

}  // namespace Engine
