/*
 * Turns a frame's draw list into OpenGL calls for an SDL window. Attach must succeed first: it
 * creates the context, the programs and a white texel, then sets m_Ready, and Release undoes this.
 * Paint has Prepare flatten the list into a reused Batch, runs its ops in order with DrawScene
 * handling the 3D passes, and leaves the picture in an offscreen resolve buffer. Present copies
 * that buffer to the window, and the pixel readers take from it too. Textures are handed out as
 * ids and looked up at paint time, while rendered text sits in a cache stamped with the paint
 * count.
 */
#include "engine/backend/sdl/GlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/GlPrograms.h"
#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderDevice.h"

namespace Engine {

namespace {
// TrimTextCache leaves the cache alone below half this number; above the full number it also drops
// lines that the current frame did not use.
constexpr std::size_t TEXT_CACHE_LIMIT = 768;
constexpr std::uint64_t TEXT_UNUSED_PAINTS = 240;
// An upper bound: Attach lowers it to what the driver supports.
constexpr int WANTED_SAMPLES = 4;

// Builds the cache key from what changes the rendered pixels. Colour is left out because it is
// applied as a tint when drawing, so one line in two colours shares an entry. The weight letter
// keeps the numbers apart: size 1 with outline 12 and size 11 with outline 2 get different keys.
// The bar does the same between the outline and a text that starts with a digit.
std::string TextKey(const DrawText& text) {
    std::string key;
    key.reserve(text.text.size() + 16);
    key += std::to_string(text.font.size);
    key += text.font.bold ? 'b' : 'r';
    key += std::to_string(text.font.outline);
    key += '|';
    key += text.text;
    return key;
}

// Sets the scissor for one op from a clip measured from the top left. With a height of 600, a clip
// at y 100 that is 50 high starts at GL row 600 - 150 = 450.
void ApplyClip(const DrawClip& clip, int height) {
    if (!clip.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const int x = static_cast<int>(std::floor(clip.x));
    const int y = static_cast<int>(std::floor(clip.y));
    // glScissor rejects negative sizes with an error and would keep the previous rectangle, so
    // they become zero.
    const int w = std::max(0, static_cast<int>(std::ceil(clip.width)));
    const int h = std::max(0, static_cast<int>(std::ceil(clip.height)));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, height - (y + h), w, h);   // GL counts rows from the bottom
}

// A disabled clip is not empty whatever its size says, because it stands for the whole target.
bool EmptyClip(const DrawClip& clip) { return clip.enabled && (clip.width <= 0.0f || clip.height <= 0.0f); }

// Mesa unloads its DRI driver while the process exits, before a leak checker looks at memory, and
// the driver's one-time allocations then look lost. Keeping the loaded drivers mapped for the
// process's lifetime keeps them reachable (and costs nothing: they stay loaded anyway).
void PinGlDrivers() {
    std::vector<std::string> drivers;
    // The callback only gathers names; the libraries are opened after the walk has ended.
    // Returning 0 keeps the walk going, as any other value would stop it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            const char* name = info->dlpi_name;
            if (name != nullptr && std::strstr(name, "_dri.so") != nullptr)
                static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD makes this find a library that is already mapped and not load a new one;
    // RTLD_NODELETE then marks it as not to be unmapped. The handle is dropped on purpose, since
    // nothing needs to close it.
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

// One frame made ready for the GPU: every screen-space vertex (the list's and its text quads'),
// absolute indices, the scene vertices with the scene texts' quads, and what each command draws.
struct GlRenderDevice::Batch {
    // One step of the frame, run by Paint in list order. Scene ops use `scene`, while the other
    // kinds use the texture and the index range.
    struct Op {
        DrawList::Kind kind = DrawList::Kind::Triangles;
        // A GL name, already resolved from the list's texture id.
        unsigned int texture = 0;
        int firstIndex = 0;
        int indexCount = 0;
        // Index into the list's scenes, or -1 for an op that draws flat triangles.
        int scene = -1;
        DrawClip clip;
    };
    // A scene text's quads in `sceneVertices` (outline first, when it has one).
    struct SceneText {
        unsigned int texture = 0;
        unsigned int outline = 0;
        // First of six vertices; -1 means that the line could not be rendered, and DrawScene skips
        // it.
        int first = -1;
        int outlineFirst = -1;
    };
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SceneVertex> sceneVertices;
    std::vector<SceneText> sceneTexts;   // by index into the list's texts
    std::vector<Op> ops;
};

// The batch is made once and refilled for each paint, so its vectors keep their capacity between
// frames.
GlRenderDevice::GlRenderDevice() : m_Batch(std::make_unique<Batch>()) { m_CoreAcquired = SdlLibrary::AcquireCore(); }

// The order matters: GL objects go while their context exists, then the fonts are closed, and the
// SDL core is let go last. The core is released only if this object acquired it, which keeps the
// two calls paired.
GlRenderDevice::~GlRenderDevice() {
    Release();
    m_Fonts.Clear();
    if (m_CoreAcquired) SdlLibrary::ReleaseCore();
}

// Creates the context and everything Paint relies on. When it returns false, m_Ready has not been
// set, so painting and uploading do nothing; a context that was already created stays until
// Release.
bool GlRenderDevice::Attach(SDL_Window* window) {
    m_Window = window;
    if (window == nullptr) return false;
    // OpenGL ES 3.0 first; core GL 3.3 where the driver offers no ES.
    struct Version {
        int profile;
        int major;
        int minor;
    };
    // SDL reads these attributes when a context is created, so they are set anew before each
    // attempt.
    for (const Version v : {Version{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, Version{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
        m_Context = SDL_GL_CreateContext(window);
        if (m_Context != nullptr) break;
    }
    if (m_Context == nullptr) {
        Log::Error(std::string("No OpenGL ES 3 or GL 3.3 context: ") + SDL_GetError());
        return false;
    }
    // The string queries, the desktop GL check and the program setup below all need a current
    // context.
    MakeCurrent();
    PinGlDrivers();
    m_Description = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " on " +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_Programs = std::make_unique<GlPrograms>();
    std::string error;
    if (!m_Programs->Create(epoxy_is_desktop_gl(), error)) {
        Log::Error("GL programs failed: " + error);
        return false;
    }
    // Starts at 1 so that a query which writes nothing still leaves a usable count. A driver that
    // offers 8 samples gives 4 here, and one that offers 2 gives 2.
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    m_Samples = std::clamp(samples, 1, WANTED_SAMPLES);
    const Color32 white{255, 255, 255, 255};
    // Stands in for texture id 0, so untextured shapes can go through the same textured drawing
    // and keep their vertex colour.
    m_White = Upload(1, 1, &white);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Set last, once the programs and the white texel exist, because the other methods take it as
    // proof of both.
    m_Ready = true;
    Log::Info("Render device: " + m_Description);
    return true;
}

// GL calls act on whichever context is current, and other code may have switched it. Comparing
// first avoids a needless switch.
void GlRenderDevice::MakeCurrent() const {
    if (m_Context != nullptr && SDL_GL_GetCurrentContext() != m_Context) SDL_GL_MakeCurrent(m_Window, m_Context);
}

// Frees every GL object and then the context. A second call returns at once because m_Context is
// null by then. The texture map is emptied, so ids handed out earlier no longer find a picture.
void GlRenderDevice::Release() {
    if (m_Context == nullptr) return;
    MakeCurrent();
    for (auto& [id, texture] : m_Textures) glDeleteTextures(1, &texture.name);
    m_Textures.clear();
    for (auto& [key, entry] : m_TextCache) {
        glDeleteTextures(1, &entry.texture.name);
        if (entry.outline.name != 0) glDeleteTextures(1, &entry.outline.name);
    }
    m_TextCache.clear();
    if (m_White.name != 0) glDeleteTextures(1, &m_White.name);
    m_White = {};
    FreeTargets();
    if (m_Programs) m_Programs->Destroy();
    m_Programs.reset();
    // The context is detached from the window before it is deleted.
    SDL_GL_MakeCurrent(m_Window, nullptr);
    SDL_GL_DeleteContext(m_Context);
    m_Context = nullptr;
    m_Ready = false;
}

// Deletes both frame buffers with their storage and zeroes the names, so it can be called with
// none, some or all of them created. EnsureTargets relies on that after a half-finished setup, and
// a zero m_ResolveFbo tells the readers that there is no frame.
void GlRenderDevice::FreeTargets() {
    for (GLuint* fbo : {&m_DrawFbo, &m_ResolveFbo}) {
        if (*fbo != 0) glDeleteFramebuffers(1, fbo);
        *fbo = 0;
    }
    for (GLuint* rb : {&m_DrawColor, &m_DrawDepth, &m_ResolveColor, &m_ResolveDepth}) {
        if (*rb != 0) glDeleteRenderbuffers(1, rb);
        *rb = 0;
    }
    m_TargetWidth = m_TargetHeight = 0;
}

// Makes the two offscreen targets match the given size, and returns quickly when they already do.
// The draw buffer is multisampled and the resolve buffer holds one sample per pixel. The size is
// recorded only on success, so after a failure the next paint tries again.
bool GlRenderDevice::EnsureTargets(int width, int height) {
    if (width == m_TargetWidth && height == m_TargetHeight && m_DrawFbo != 0) return true;
    FreeTargets();
    const int samples = m_Samples;
    glGenRenderbuffers(1, &m_DrawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DrawColor);
    // Zero samples asks for ordinary storage, used when the driver offers just one sample. The
    // colour format has to match the resolve buffer's, since samples can be resolved only between
    // equal formats.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &m_DrawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_DrawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_DrawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_DrawFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_DrawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_DrawDepth);
    const bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    glGenRenderbuffers(1, &m_ResolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ResolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    // The resolve buffer needs its own depth because scene passes that come after flat drawing are
    // rendered straight into it.
    glGenRenderbuffers(1, &m_ResolveDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_ResolveDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &m_ResolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_ResolveColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_ResolveDepth);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!drawOk || !resolveOk) {
        Log::Error("Render device: frame buffers of " + std::to_string(width) + "x" + std::to_string(height) +
                   " are incomplete");
        // Leaves no half-built target behind, so Present and SaveFrame see that there is no frame.
        FreeTargets();
        return false;
    }
    m_TargetWidth = width;
    m_TargetHeight = height;
    return true;
}

// Creates a texture from tightly packed RGBA rows, the first row lying at v = 0. The caller owns
// the returned name, and the texture stays bound.
GlRenderDevice::Texture GlRenderDevice::Upload(int width, int height, const void* rgba, bool smooth) {
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Neither filter uses mipmaps, and none are uploaded. GL's default minifying filter expects
    // them, and without this setting the texture would count as incomplete and not sample
    // properly.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps linear filtering at an edge from mixing in texels of the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

// Converts any SDL surface to RGBA bytes and uploads it. The surface passed in still belongs to
// the caller; only the converted copy is freed here. A null surface or a failed conversion gives
// an empty texture.
GlRenderDevice::Texture GlRenderDevice::UploadSurface(SDL_Surface* surface, bool smooth) {
    if (surface == nullptr) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) return {};
    // Rows packed tightly for the upload.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // SDL may pad rows, so the source advances by pitch and the target by width * 4. A picture 3
    // wide has 12 bytes of pixels per row even where its pitch is 16.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    const Texture t = Upload(rgba->w, rgba->h, pixels.data(), smooth);
    SDL_FreeSurface(rgba);
    return t;
}

// Takes ownership of the GL texture and gives it an id that callers can keep. Ids count upwards
// and are not reused after DestroyTexture, so an old id cannot start showing a newer picture.
TextureInfo GlRenderDevice::AddTexture(Texture texture) {
    if (texture.name == 0) return {};
    const std::uint32_t id = m_NextId++;
    m_Textures[id] = texture;
    return TextureInfo{id, texture.width, texture.height};
}

// Maps an id to a GL name. Id 0 means no picture and gives the white texel, while an unknown or
// destroyed id gives 0, which callers take as a sign to skip the drawing.
unsigned int GlRenderDevice::TextureName(std::uint32_t id) const {
    if (id == 0) return m_White.name;
    const auto it = m_Textures.find(id);
    return it != m_Textures.end() ? it->second.name : 0;
}

TextureInfo GlRenderDevice::LoadTexture(const void* data, std::size_t size) {
    // SDL_RWFromConstMem takes its size as an int, hence the upper limit.
    if (!m_Ready || data == nullptr || size == 0 || size > 0x7fffffff) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream itself, also when decoding fails.
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        Log::Warning(std::string("Texture: not a picture (") + IMG_GetError() + ")");
        return {};
    }
    // Decoding needs no GL, so the context is made current only once there is something to upload.
    MakeCurrent();
    const Texture t = UploadSurface(surface);
    SDL_FreeSurface(surface);
    return AddTexture(t);
}

TextureInfo GlRenderDevice::LoadTextureFile(const std::string& path) {
    if (!m_Ready) return {};
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        Log::Warning("Texture: cannot load " + path + " (" + IMG_GetError() + ")");
        return {};
    }
    MakeCurrent();
    const Texture t = UploadSurface(surface);
    SDL_FreeSurface(surface);
    return AddTexture(t);
}

// Expects width * height pixels in tightly packed rows, top row first. They are copied to GL
// during the call, so the caller may free them afterwards.
TextureInfo GlRenderDevice::CreateTexture(int width, int height, const Color32* pixels) {
    if (!m_Ready || width <= 0 || height <= 0 || pixels == nullptr) return {};
    MakeCurrent();
    return AddTexture(Upload(width, height, pixels));
}

// An unknown id is ignored, and so is a second call for the same one. A draw list that still names
// the id remains valid: the shapes using it are left out.
void GlRenderDevice::DestroyTexture(std::uint32_t id) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) return;
    MakeCurrent();
    glDeleteTextures(1, &it->second.name);
    m_Textures.erase(it);
}

// Measures with the plain font even when the style has an outline, so an outline does not widen
// the layout. It needs fonts but no GL context. Without a font the null device's figure is used,
// which keeps layouts working.
float GlRenderDevice::MeasureText(const FontStyle& font, std::string_view text) {
    TTF_Font* ttf = m_Fonts.Get(font.size, font.bold, 0);
    if (ttf == nullptr) return NullRenderDevice().MeasureText(font, text);
    int w = 0;
    int h = 0;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (TTF_SizeUTF8(ttf, copy.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float GlRenderDevice::LineHeight(const FontStyle& font) {
    TTF_Font* ttf = m_Fonts.Get(font.size, font.bold, 0);
    if (ttf == nullptr) return NullRenderDevice().LineHeight(font);
    return static_cast<float>(TTF_FontHeight(ttf));
}

// Returns the cached textures of a line, rendering them on first use, or null when there is no
// font or rendering fails. Failures are not cached, so they are tried again on the next request.
// The context must be current, which Paint sees to. Entries are trimmed after the frame is drawn,
// so the GL names that Prepare copies from them last until then.
const GlRenderDevice::TextEntry* GlRenderDevice::TextFor(const DrawText& text) {
    const std::string key = TextKey(text);
    if (auto it = m_TextCache.find(key); it != m_TextCache.end()) {
        // Stamping the entry with the current paint protects it from TrimTextCache at the end of
        // this frame.
        it->second.lastUsed = m_PaintCount;
        return &it->second;
    }
    TTF_Font* font = m_Fonts.Get(text.font.size, text.font.bold, 0);
    if (font == nullptr) return nullptr;
    // Rendered white: the draw colour tints it. A line is rendered at about the size it is drawn,
    // so it is read texel for texel: strokes keep their ink instead of being blurred.
    const SDL_Color white{255, 255, 255, 255};
    TextEntry entry;
    entry.lastUsed = m_PaintCount;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.text.c_str(), white)) {
        entry.texture = UploadSurface(surface, false);
        SDL_FreeSurface(surface);
    }
    if (entry.texture.name == 0) return nullptr;
    // A missing outline is not an error: its name stays 0 and the line is drawn without one.
    if (text.font.outline > 0) {
        if (TTF_Font* outlined = m_Fonts.Get(text.font.size, text.font.bold, text.font.outline)) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(outlined, text.text.c_str(), white)) {
                entry.outline = UploadSurface(surface, false);
                SDL_FreeSurface(surface);
            }
        }
    }
    return &m_TextCache.emplace(key, entry).first->second;
}

// Drops lines that have gone out of use, once there are at least 384 entries. A line last used in
// paint 100 goes at paint 341, when the gap of 241 exceeds 240. With 800 entries, lines not used
// in this paint go as well, but only until 768 are left, because the size is read again after each
// erase.
void GlRenderDevice::TrimTextCache() {
    if (m_TextCache.size() < TEXT_CACHE_LIMIT / 2) return;
    for (auto it = m_TextCache.begin(); it != m_TextCache.end();) {
        const bool stale = m_PaintCount - it->second.lastUsed > TEXT_UNUSED_PAINTS ||
                           (m_TextCache.size() > TEXT_CACHE_LIMIT && it->second.lastUsed != m_PaintCount);
        if (stale) {
            glDeleteTextures(1, &it->second.texture.name);
            if (it->second.outline.name != 0) glDeleteTextures(1, &it->second.outline.name);
            it = m_TextCache.erase(it);
        } else {
            ++it;
        }
    }
}

// Flattens the draw list into arrays that can be uploaded in one go. The list's own vertices are
// copied first, so their positions stay valid, and text quads are appended behind them. It also
// resolves texture ids to GL names and leaves out commands that would show nothing.
void GlRenderDevice::Prepare(const DrawList& frame, Batch& b) {
    b.vertices.assign(frame.Vertices().begin(), frame.Vertices().end());
    b.indices.clear();
    b.ops.clear();
    b.sceneVertices.assign(frame.SceneVertices().begin(), frame.SceneVertices().end());
    // One slot for each text of the list, including those outside scenes, so DrawScene can use the
    // list's own index.
    b.sceneTexts.assign(frame.Texts().size(), Batch::SceneText{});

    // A text line's quad: (ox, oy) its top-left offset in rendered pixels, w × h its size, mapped
    // onto the text's box through the box's axes per rendered pixel.
    struct Axes {
        float ox, oy;   // the box's first corner
        float ax, ay;   // per pixel along the line
        float bx, by;   // per pixel down the line
    };
    // Derives the axes from corners 0, 1 and 3, so the box is treated as a parallelogram and may
    // be turned or scaled. With corners at (100,50), (200,50) and (100,70) and a line rendered 50
    // by 20, one pixel along moves x by 2 and one down moves y by 1. Callers have checked that the
    // line's size is not zero.
    auto axesOf = [](const float (&c)[4][2], const Texture& line) {
        return Axes{c[0][0], c[0][1],
                    (c[1][0] - c[0][0]) / static_cast<float>(line.width), (c[1][1] - c[0][1]) / static_cast<float>(line.width),
                    (c[3][0] - c[0][0]) / static_cast<float>(line.height), (c[3][1] - c[0][1]) / static_cast<float>(line.height)};
    };
    // Appends four corners and two triangles that share the diagonal from corner 0 to corner 2.
    // For the axes in the example above, an offset of -2 along the line starts the quad at x = 100
    // - 4 = 96.
    auto flatQuad = [&](const Axes& a, float ox, float oy, float w, float h, Color32 color) {
        const float px = a.ox + a.ax * ox + a.bx * oy;
        const float py = a.oy + a.ay * ox + a.by * oy;
        const auto base = static_cast<std::uint32_t>(b.vertices.size());
        b.vertices.push_back(DrawVertex{px, py, color, 0.0f, 0.0f});
        b.vertices.push_back(DrawVertex{px + a.ax * w, py + a.ay * w, color, 1.0f, 0.0f});
        b.vertices.push_back(DrawVertex{px + a.ax * w + a.bx * h, py + a.ay * w + a.by * h, color, 1.0f, 1.0f});
        b.vertices.push_back(DrawVertex{px + a.bx * h, py + a.by * h, color, 0.0f, 1.0f});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + i);
    };
    // The same in the world: corners of the text's box in world space, per rendered pixel.
    auto sceneQuad = [&](const DrawText& t, const Texture& line, float ox, float oy, float w, float h, Color32 color) {
        const auto& c = t.world;
        const int first = static_cast<int>(b.sceneVertices.size());
        const float lw = static_cast<float>(line.width);
        const float lh = static_cast<float>(line.height);
        for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
            const float s = (ox + u * w) / lw;   // across the line, 0..1 of the box
            const float r = (oy + v * h) / lh;   // down the line
            SceneVertex vertex;
            vertex.x = c[0][0] + (c[1][0] - c[0][0]) * s + (c[3][0] - c[0][0]) * r;
            vertex.y = c[0][1] + (c[1][1] - c[0][1]) * s + (c[3][1] - c[0][1]) * r;
            vertex.z = c[0][2] + (c[1][2] - c[0][2]) * s + (c[3][2] - c[0][2]) * r;
            vertex.color = color;
            vertex.u = u;
            vertex.v = v;
            b.sceneVertices.push_back(vertex);
        }
        return first;
    };
    // The outline fades along with its text: an outline alpha of 200 under a text alpha of 128
    // becomes 200 * 128 / 255 = 100.
    auto outlineColor = [](const DrawText& t) {
        Color32 oc = t.outlineColor;
        oc.a = static_cast<std::uint8_t>(oc.a * t.color.a / 255);
        return oc;
    };

    // Scene texts have no command of their own here; passes refer to them by index. Their quads
    // must therefore be in place before the batch is uploaded.
    for (std::size_t i = 0; i < frame.Texts().size(); ++i) {
        const DrawText& t = frame.Texts()[i];
        if (!t.inScene) continue;
        const TextEntry* entry = TextFor(t);
        if (entry == nullptr || entry->texture.width <= 0 || entry->texture.height <= 0) continue;
        Batch::SceneText& st = b.sceneTexts[i];
        if (entry->outline.name != 0) {
            const float o = static_cast<float>(t.font.outline);
            st.outline = entry->outline.name;
            st.outlineFirst = sceneQuad(t, entry->texture, -o, -o, static_cast<float>(entry->outline.width),
                                        static_cast<float>(entry->outline.height), outlineColor(t));
        }
        st.texture = entry->texture.name;
        st.first = sceneQuad(t, entry->texture, 0.0f, 0.0f, static_cast<float>(entry->texture.width),
                             static_cast<float>(entry->texture.height), t.color);
    }

    // Ops keep the order of the commands, because later flat drawing covers earlier drawing.
    for (const DrawList::Command& cmd : frame.Commands()) {
        if (EmptyClip(cmd.clip)) continue;
        Batch::Op op;
        op.kind = cmd.kind;
        op.clip = cmd.clip;
        if (cmd.kind == DrawList::Kind::Scene) {
            op.scene = cmd.scene;
            b.ops.push_back(op);
            continue;
        }
        if (cmd.kind == DrawList::Kind::Text) {
            const DrawText& t = frame.Texts()[static_cast<std::size_t>(cmd.text)];
            const TextEntry* entry = TextFor(t);
            if (entry == nullptr || entry->texture.width <= 0 || entry->texture.height <= 0) continue;
            const Axes axes = axesOf(t.corners, entry->texture);
            // The outline gets its own op ahead of the fill, as it has a different texture and
            // must lie underneath. Shifting it up and left by the outline's width lines the two
            // up.
            if (entry->outline.name != 0) {
                const float o = static_cast<float>(t.font.outline);
                op.texture = entry->outline.name;
                op.firstIndex = static_cast<int>(b.indices.size());
                flatQuad(axes, -o, -o, static_cast<float>(entry->outline.width), static_cast<float>(entry->outline.height),
                         outlineColor(t));
                op.indexCount = 6;
                b.ops.push_back(op);
            }
            // The same op is reused for the fill, with only its texture and index range replaced.
            op.texture = entry->texture.name;
            op.firstIndex = static_cast<int>(b.indices.size());
            flatQuad(axes, 0.0f, 0.0f, static_cast<float>(entry->texture.width), static_cast<float>(entry->texture.height),
                     t.color);
            op.indexCount = 6;
            b.ops.push_back(op);
            continue;
        }
        if (cmd.indexCount == 0) continue;
        op.texture = TextureName(cmd.texture);
        if (op.texture == 0) continue;   // a destroyed picture draws nothing
        op.firstIndex = static_cast<int>(b.indices.size());
        op.indexCount = cmd.indexCount;
        const int* indices = frame.Indices().data() + cmd.firstIndex;
        // A command's indices count from its own first vertex. Adding that base makes them
        // absolute, so index 2 of a command starting at vertex 8 becomes 10, and commands can then
        // share one draw call.
        for (int k = 0; k < cmd.indexCount; ++k)
            b.indices.push_back(static_cast<std::uint32_t>(cmd.firstVertex + indices[k]));
        // Neighbouring ops of one texture and clip draw as one.
        if (b.ops.size() > 0) {
            Batch::Op& last = b.ops.back();
            // Only the op just before is considered, so merging cannot change the order. A run at
            // index 0 with 6 indices followed by one at 6 with 3 becomes a single run of 9. A text
            // or scene in between ends the run.
            if (last.kind == DrawList::Kind::Triangles && last.texture == op.texture && last.clip == op.clip &&
                last.firstIndex + last.indexCount == op.firstIndex) {
                last.indexCount += op.indexCount;
                continue;
            }
        }
        b.ops.push_back(op);
    }
}

// Draws one 3D pass into the frame buffer that Paint has bound: opaque meshes, then see-through
// ones, then texts. It expects blending to be on and depth writing to be enabled, and it leaves
// both that way, with depth testing and culling off for the flat ops that follow.
void GlRenderDevice::DrawScene(const DrawList& frame, const Batch& b, int index) {
    const ScenePass& pass = frame.Scenes()[static_cast<std::size_t>(index)];
    // Each pass starts with fresh depth, so a later pass is not hidden by an earlier one. The
    // clear works only while the depth mask is on.
    glClear(GL_DEPTH_BUFFER_BIT);   // within the pass's clip
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glBindVertexArray(m_Programs->lit.vao);
    const float* d = pass.lightDirection;
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Turns the light's direction round and makes it unit length: (0, -2, 0) has length 2 and a
    // scale of -0.5, giving (0, 1, 0). A direction of almost no length gives a zero vector instead
    // of a division by zero.
    const float scale = length > 1e-6f ? -1.0f / length : 0.0f;
    // Uniforms belong to a program, so both programs get the pass's values. `lit` comes last and
    // stays in use, which is what `bound` below assumes.
    for (const GlPrograms::Lit* program : {&m_Programs->plain, &m_Programs->lit}) {
        glUseProgram(program->program);
        glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, pass.viewProjection);
        glUniform3f(program->towardLight, d[0] * scale, d[1] * scale, d[2] * scale);
        glUniform1f(program->ambient, pass.ambient);
        glUniform1f(program->intensity, pass.intensity);
    }
    const GlPrograms::Lit* bound = &m_Programs->lit;   // the program in use
    auto use = [&](const GlPrograms::Lit& program) {
        if (bound == &program) return;
        glUseProgram(program.program);
        bound = &program;
    };
    glActiveTexture(GL_TEXTURE0);

    // Draws one mesh and sets all the state that can differ between meshes, so nothing carries
    // over from the one before. A mesh whose texture was destroyed is skipped.
    auto drawMesh = [&](const SceneMesh& m) {
        const GLuint texture = TextureName(m.texture);
        if (texture == 0) return;
        const GlPrograms::Lit& lit = m.texture == 0 ? m_Programs->plain : m_Programs->lit;
        // Must come before the uniforms, which go to the program in use.
        use(lit);
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, m.model);
        glUniformMatrix3fv(lit.normal, 1, GL_FALSE, m.normal);
        glUniform4fv(lit.tint, 1, m.tint);
        glUniform1i(lit.lit, m.lit ? 1 : 0);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        // Front faces wind clockwise on the screen; a mirroring placement turns them.
        glFrontFace(m.mirrored ? GL_CCW : GL_CW);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawArrays(GL_TRIANGLES, m.firstVertex, m.vertexCount);
    };

    // Opaque meshes in list order, writing depth. An untextured one covers what lies behind it
    // wholly, so it is drawn without blending (the software rasteriser then need not read the
    // frame buffer back for it); a texture may hold see-through texels.
    const SceneMesh* meshes = frame.SceneMeshes().data() + pass.firstMesh;
    // Mirrors the GL state, which Paint has switched on; it saves a GL call when neighbouring
    // meshes agree.
    bool blending = true;
    for (int i = 0; i < pass.meshCount; ++i) {
        if (meshes[i].blended) continue;
        if (const bool wanted = meshes[i].texture != 0; wanted != blending) {
            if (wanted) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending = wanted;
        }
        drawMesh(meshes[i]);
    }
    if (!blending) glEnable(GL_BLEND);

    // Blended meshes farthest first, then texts farthest first (a title stays readable over a
    // see-through effect), testing depth but not writing it.
    struct Layer {
        float distance;
        int mesh;   // index into meshes, or -1
        int text;   // index into the list's texts
    };
    std::vector<Layer> layers;
    for (int i = 0; i < pass.meshCount; ++i)
        if (meshes[i].blended) layers.push_back(Layer{meshes[i].distance, i, -1});
    for (int i = 0; i < pass.textCount; ++i) {
        const int t = pass.firstText + i;
        layers.push_back(Layer{frame.Texts()[static_cast<std::size_t>(t)].distance, -1, t});
    }
    // Meshes at distances 5 and 9 with a text at 20 are drawn as 9, 5, then the text. Equal
    // distances keep the list's order, so overlapping layers do not swap from frame to frame.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& c) {
        if ((a.mesh >= 0) != (c.mesh >= 0)) return a.mesh >= 0;
        return a.distance > c.distance;
    });
    if (layers.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        return;
    }
    // See-through layers must not hide one another through the depth buffer; the opaque meshes
    // drawn before still hide them.
    glDepthMask(GL_FALSE);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const Layer& layer : layers) {
        if (layer.mesh >= 0) {
            drawMesh(meshes[layer.mesh]);
            continue;
        }
        const Batch::SceneText& st = b.sceneTexts[static_cast<std::size_t>(layer.text)];
        if (st.first < 0) continue;
        // Text lies on surfaces (a tile's title): pulled towards the eye so the surface loses.
        const GlPrograms::Lit& lit = m_Programs->lit;
        use(lit);
        // Prepare has already put the corners in world space and the colour in the vertices, so
        // the matrices are identity, the tint is white and lighting is off.
        glUniformMatrix4fv(lit.model, 1, GL_FALSE, identity);
        glUniformMatrix3fv(lit.normal, 1, GL_FALSE, identity3);
        glUniform4fv(lit.tint, 1, white);
        glUniform1i(lit.lit, 0);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -8.0f);
        // Outline and fill lie in the same plane. As the outline writes no depth, the fill drawn
        // after it is not rejected and covers it.
        if (st.outlineFirst >= 0) {
            glBindTexture(GL_TEXTURE_2D, st.outline);
            glDrawArrays(GL_TRIANGLES, st.outlineFirst, 6);
        }
        glBindTexture(GL_TEXTURE_2D, st.texture);
        glDrawArrays(GL_TRIANGLES, st.first, 6);
        // Switched off again so that meshes drawn later keep their true depth.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Without this, the next pass could not clear its depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

// Draws a whole frame offscreen; nothing reaches the window until Present. If the targets cannot
// be made, the frame is skipped.
void GlRenderDevice::Paint(const DrawList& frame) {
    if (!m_Ready) return;
    MakeCurrent();
    // A window can report a size of zero, and a frame buffer without area would be incomplete.
    const int width = std::max(1, Width());
    const int height = std::max(1, Height());
    if (!EnsureTargets(width, height)) return;
    // Counted before Prepare, so lines used in this frame carry the new number and TrimTextCache
    // can tell them from older ones.
    ++m_PaintCount;
    Batch& b = *m_Batch;
    Prepare(frame, b);

    const GlPrograms::Flat& flat = m_Programs->flat;
    // The index buffer binding is part of the vertex array, so binding flat.vao also selects the
    // buffer that the index upload below fills.
    glBindVertexArray(flat.vao);
    glBindBuffer(GL_ARRAY_BUFFER, flat.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(DrawVertex)), b.vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                 b.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(m_Programs->lit.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Programs->lit.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.sceneVertices.size() * sizeof(SceneVertex)),
                 b.sceneVertices.data(), GL_STREAM_DRAW);

    // Only the cameras' scene passes, which come first, need the multisampled buffer (the board's
    // edges); on a software rasteriser every sample costs, so what follows them (the widgets and
    // the models among them, or a whole menu) is drawn after the resolve, once per pixel.
    std::size_t multisampled = 0;   // ops drawn into the multisampled buffer
    while (multisampled < b.ops.size() && b.ops[multisampled].kind == DrawList::Kind::Scene) ++multisampled;

    glBindFramebuffer(GL_FRAMEBUFFER, multisampled > 0 ? m_DrawFbo : m_ResolveFbo);
    glViewport(0, 0, width, height);
    // Clearing obeys the scissor, so a clip left on would keep part of the old picture.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    const Color32 bg = frame.Background();
    glClearColor(bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, bg.a / 255.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT);   // depth: each pass clears it within its clip
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: half-transparent drawing
    // over alpha 1 gives 0.5 + 1 * 0.5 = 1. With the colour factors it would be 0.25 + 0.5 = 0.75,
    // and saved pictures would turn see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // The samples resolved into the plain frame buffer, which takes the rest.
    auto resolve = [&] {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_DrawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_ResolveFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_ResolveFbo);
    };
    bool flatBound = false;
    for (std::size_t i = 0; i < b.ops.size(); ++i) {
        const Batch::Op& op = b.ops[i];
        // Runs once, just before the first op that belongs in the plain buffer.
        if (i == multisampled && multisampled > 0) resolve();
        ApplyClip(op.clip, height);
        if (op.kind == DrawList::Kind::Scene) {
            DrawScene(frame, b, op.scene);
            // DrawScene binds its own program and vertex array, so the next flat op has to bind
            // the flat ones again.
            flatBound = false;
            continue;
        }
        if (!flatBound) {
            glUseProgram(flat.program);
            glBindVertexArray(flat.vao);
            glUniform2f(flat.screen, static_cast<float>(width), static_cast<float>(height));
            glUniform1i(flat.texture, 0);
            flatBound = true;
        }
        glBindTexture(GL_TEXTURE_2D, op.texture);
        // The offset is in bytes: an op that starts at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, op.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(op.firstIndex) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Covers a frame made up of leading scenes alone, where the loop ends before reaching the
    // resolve. The two places exclude each other.
    if (multisampled == b.ops.size() && multisampled > 0) resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Has to wait until the ops are drawn, because they hold the names of textures that this may
    // delete.
    TrimTextCache();
    // A driver's complaint is logged once, not every frame.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !m_ErrorLogged) {
        Log::Error("Render device: GL error " + std::to_string(error) + " while drawing a frame");
        m_ErrorLogged = true;
    }
}

// Blocks until the GPU has carried out everything issued so far.
void GlRenderDevice::Finish() {
    if (!m_Ready) return;
    MakeCurrent();
    glFinish();
}

// Shows the last painted frame without drawing it again; before a first successful Paint there is
// nothing to show.
void GlRenderDevice::Present() {
    if (!m_Ready || m_ResolveFbo == 0) return;
    MakeCurrent();
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_Window, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The window may have changed size since the paint, so the picture is stretched to fit:
    // 800x600 on a 1600x1200 surface makes each pixel a 2 by 2 block.
    glBlitFramebuffer(0, 0, m_TargetWidth, m_TargetHeight, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(m_Window);
}

// Fills `out` with the last frame, top row first. The context must already be current, which
// SaveFrame arranges before calling.
void GlRenderDevice::ReadPixels(std::vector<Color32>& out) const {
    const auto w = static_cast<std::size_t>(m_TargetWidth);
    const auto h = static_cast<std::size_t>(m_TargetHeight);
    out.resize(w * h);
    std::vector<Color32> rows(w * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveFbo);
    glReadPixels(0, 0, m_TargetWidth, m_TargetHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom to top.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(out.data() + y * w, rows.data() + (h - 1 - y) * w, w * sizeof(Color32));
}

// Reads one pixel counted from the top left; in a frame 600 high, y 0 is GL row 599. Outside the
// frame, or before any frame exists, the result is transparent black. Each call waits for the GPU,
// so for many pixels one ReadPixels is cheaper.
Color32 GlRenderDevice::PixelAt(int x, int y) const {
    if (m_ResolveFbo == 0 || x < 0 || y < 0 || x >= m_TargetWidth || y >= m_TargetHeight) return Color32{0, 0, 0, 0};
    MakeCurrent();
    Color32 c{0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_ResolveFbo);
    glReadPixels(x, m_TargetHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return c;
}

bool GlRenderDevice::SaveFrame(const std::string& path) const {
    if (m_ResolveFbo == 0) return false;
    MakeCurrent();
    std::vector<Color32> pixels;
    ReadPixels(pixels);
    return SavePng(m_TargetWidth, m_TargetHeight, pixels.data(), path);
}

// Paints and saves without showing the frame in the window. If Paint cannot create its targets,
// m_ResolveFbo is 0 and SaveFrame returns false.
bool GlRenderDevice::Screenshot(const DrawList& frame, const std::string& path) {
    if (!m_Ready) return false;
    Paint(frame);
    return SaveFrame(path);
}

bool GlRenderDevice::SavePng(int width, int height, const Color32* pixels, const std::string& path) {
    if (width <= 0 || height <= 0 || pixels == nullptr) return false;
    // The surface borrows the caller's pixels without copying, so they must stay alive until the
    // file is written. Saving only reads them, which is why the const can be cast away, and
    // freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
