/*
 * Turns a draw list into SDL_RenderGeometry calls and looks after the textures, fonts and rendered
 * text lines this needs. Paint walks the commands in order, sets the clip, and sends text to
 * DrawTextCommand, which gets its textures from TextFor's cache, and shapes straight to SDL. Each
 * paint advances a counter that stamps the text lines it uses, and TrimTextCache compares those
 * stamps at the end of the paint. A renderer must be attached before textures can be made or
 * frames painted.
 */
#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/backend/sdl/SdlLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderDevice.h"

namespace Engine {

// The draw list's vertex is handed to SDL as is.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
// Paint reinterprets the vertex array, so equal size is not enough: each field must also sit at
// the same offset.
static_assert(offsetof(DrawVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Trimming starts at half this many lines, 384; above the full number, lines not used in the
// current paint go too.
constexpr std::size_t TEXT_CACHE_LIMIT = 768;
constexpr std::uint64_t TEXT_UNUSED_PAINTS = 240;

// Builds the cache key from size, weight letter and outline, then a bar, then the text. The text
// comes last, so bars inside it cannot be mistaken for the separator. Colours are left out because
// they are applied when drawing.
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
}  // namespace

// Remembers whether the core started, so that the destructor gives back only what was acquired.
SdlRenderDevice::SdlRenderDevice() { m_CoreAcquired = SdlLibrary::AcquireCore(); }

SdlRenderDevice::~SdlRenderDevice() {
    // When a subclass has already released its textures, the maps are empty and this does nothing.
    ReleaseAll();
    // Fonts must close before the core is released, because the last release shuts down SDL_ttf;
    // the font cache's own destructor runs too late for that.
    m_Fonts.Clear();
    if (m_CoreAcquired) SdlLibrary::ReleaseCore();
}

void SdlRenderDevice::Attach(SDL_Renderer* renderer) {
    m_Renderer = renderer;
    // Shapes without a texture take their blending from the renderer; textures get theirs when
    // they are made.
    if (m_Renderer != nullptr) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::ReleaseAll() {
    for (auto& [id, texture] : m_Textures) SDL_DestroyTexture(texture);
    m_Textures.clear();
    for (auto& [key, entry] : m_TextCache) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        if (entry.outline != nullptr) SDL_DestroyTexture(entry.outline);
    }
    m_TextCache.clear();
}

// Takes ownership of the texture and registers it under a new id. Null gives an empty result, so
// callers can pass a failed creation straight in.
TextureInfo SdlRenderDevice::AddTexture(SDL_Texture* texture) {
    if (texture == nullptr) return {};
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::uint32_t id = m_NextId++;
    m_Textures[id] = texture;
    return TextureInfo{id, w, h};
}

TextureInfo SdlRenderDevice::LoadTexture(const void* data, std::size_t size) {
    // SDL takes the size as an int, hence the upper limit.
    if (m_Renderer == nullptr || data == nullptr || size == 0 || size > 0x7fffffff) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, whether or not loading succeeds.
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        Log::Warning(std::string("Texture: not a picture (") + IMG_GetError() + ")");
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    return AddTexture(texture);
}

TextureInfo SdlRenderDevice::LoadTextureFile(const std::string& path) {
    if (m_Renderer == nullptr) return {};
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        Log::Warning("Texture: cannot load " + path + " (" + IMG_GetError() + ")");
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    return AddTexture(texture);
}

TextureInfo SdlRenderDevice::CreateTexture(int width, int height, const Color32* pixels) {
    if (m_Renderer == nullptr || width <= 0 || height <= 0 || pixels == nullptr) return {};
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) return {};
    // The pitch is the bytes per row, so the pixels must be tightly packed at 4 bytes each: 100
    // pixels wide means 400.
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    return AddTexture(texture);
}

void SdlRenderDevice::DestroyTexture(std::uint32_t id) {
    auto it = m_Textures.find(id);
    if (it == m_Textures.end()) return;
    SDL_DestroyTexture(it->second);
    m_Textures.erase(it);
}

float SdlRenderDevice::MeasureText(const FontStyle& font, std::string_view text) {
    TTF_Font* ttf = m_Fonts.Get(font.size, font.bold, 0);
    // Without a font the null device's measure stands in, so layout still gets a width.
    if (ttf == nullptr) return NullRenderDevice().MeasureText(font, text);
    int w = 0;
    int h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    if (TTF_SizeUTF8(ttf, copy.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

float SdlRenderDevice::LineHeight(const FontStyle& font) {
    TTF_Font* ttf = m_Fonts.Get(font.size, font.bold, 0);
    if (ttf == nullptr) return NullRenderDevice().LineHeight(font);
    return static_cast<float>(TTF_FontHeight(ttf));
}

// Returns the cached textures for a line, rendering them on first use, or nullptr when the fill
// cannot be made. Failures are not cached, so the next paint tries again. The pointer stays valid
// until the entry is erased, which does not happen while commands are being drawn.
const SdlRenderDevice::TextEntry* SdlRenderDevice::TextFor(const DrawText& text) {
    const std::string key = TextKey(text);
    if (auto it = m_TextCache.find(key); it != m_TextCache.end()) {
        it->second.lastUsed = m_PaintCount;
        return &it->second;
    }
    TTF_Font* font = m_Fonts.Get(text.font.size, text.font.bold, 0);
    if (font == nullptr) return nullptr;
    // Rendered in white so that the vertex colour tints it exactly; one cached line then serves
    // any colour.
    const SDL_Color white{255, 255, 255, 255};
    TextEntry entry;
    entry.lastUsed = m_PaintCount;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.text.c_str(), white)) {
        entry.width = surface->w;
        entry.height = surface->h;
        entry.texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // The outline is optional: if its font or texture fails, the line is still cached and drawn
    // without it.
    if (text.font.outline > 0) {
        TTF_Font* outlined = m_Fonts.Get(text.font.size, text.font.bold, text.font.outline);
        if (outlined != nullptr) {
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(outlined, text.text.c_str(), white)) {
                entry.outlineWidth = surface->w;
                entry.outlineHeight = surface->h;
                entry.outline = SDL_CreateTextureFromSurface(m_Renderer, surface);
                SDL_FreeSurface(surface);
                if (entry.outline != nullptr) SDL_SetTextureBlendMode(entry.outline, SDL_BLENDMODE_BLEND);
            }
        }
    }
    return &m_TextCache.emplace(key, entry).first->second;
}

void SdlRenderDevice::DrawTextCommand(const DrawText& text) {
    const TextEntry* entry = TextFor(text);
    if (entry == nullptr || entry->width <= 0 || entry->height <= 0) return;
    // The quad's axes, per pixel of the rendered line.
    const float* c = &text.corners[0][0];
    const float ax = (text.corners[1][0] - c[0]) / static_cast<float>(entry->width);
    const float ay = (text.corners[1][1] - c[1]) / static_cast<float>(entry->width);
    const float bx = (text.corners[3][0] - c[0]) / static_cast<float>(entry->height);
    const float by = (text.corners[3][1] - c[1]) / static_cast<float>(entry->height);
    auto drawQuad = [&](SDL_Texture* texture, float ox, float oy, float w, float h, Color32 color) {
        // (ox, oy): offset of the quad's top-left in rendered pixels; w × h its size.
        const float px = c[0] + ax * ox + bx * oy;
        const float py = c[1] + ay * ox + by * oy;
        const SDL_Color col{color.r, color.g, color.b, color.a};
        SDL_Vertex v[4];
        v[0] = SDL_Vertex{SDL_FPoint{px, py}, col, SDL_FPoint{0.0f, 0.0f}};
        v[1] = SDL_Vertex{SDL_FPoint{px + ax * w, py + ay * w}, col, SDL_FPoint{1.0f, 0.0f}};
        v[2] = SDL_Vertex{SDL_FPoint{px + ax * w + bx * h, py + ay * w + by * h}, col, SDL_FPoint{1.0f, 1.0f}};
        v[3] = SDL_Vertex{SDL_FPoint{px + bx * h, py + by * h}, col, SDL_FPoint{0.0f, 1.0f}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_Renderer, texture, v, 4, INDICES, 6);
    };
    // The outline goes first so that the fill covers its middle.
    if (entry->outline != nullptr) {
        const float o = static_cast<float>(text.font.outline);
        Color32 oc = text.outlineColor;
        // The outline fades with the text: outline alpha 200 and text alpha 128 give 25600 / 255,
        // cut to 100.
        oc.a = static_cast<std::uint8_t>(oc.a * text.color.a / 255);
        // The outlined picture is larger by the outline's width on each side, so shifting it up
        // and left by that much centres it on the fill.
        drawQuad(entry->outline, -o, -o, static_cast<float>(entry->outlineWidth),
                 static_cast<float>(entry->outlineHeight), oc);
    }
    drawQuad(entry->texture, 0.0f, 0.0f, static_cast<float>(entry->width), static_cast<float>(entry->height),
             text.color);
}

void SdlRenderDevice::Paint(const DrawList& frame) {
    if (m_Renderer == nullptr) return;
    ++m_PaintCount;
    const Color32 bg = frame.Background();
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawColor(m_Renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(m_Renderer);
    const auto& vertices = frame.Vertices();
    const auto& indices = frame.Indices();
    DrawClip currentClip;
    for (const DrawList::Command& cmd : frame.Commands()) {
        // The renderer's clip is touched only when it differs from the previous command's.
        if (!(cmd.clip == currentClip)) {
            currentClip = cmd.clip;
            if (cmd.clip.enabled) {
                const SDL_Rect r{static_cast<int>(std::floor(cmd.clip.x)), static_cast<int>(std::floor(cmd.clip.y)),
                                 static_cast<int>(std::ceil(cmd.clip.width)),
                                 static_cast<int>(std::ceil(cmd.clip.height))};
                // This skip leaves the renderer on its former clip although currentClip has moved
                // on; the check after this block keeps later commands with the same empty clip
                // from drawing there.
                if (r.w <= 0 || r.h <= 0) continue;
                SDL_RenderSetClipRect(m_Renderer, &r);
            } else {
                SDL_RenderSetClipRect(m_Renderer, nullptr);
            }
        }
        if (cmd.clip.enabled && (cmd.clip.width <= 0.0f || cmd.clip.height <= 0.0f)) continue;
        if (cmd.kind == DrawList::Kind::Text) {
            DrawTextCommand(frame.Texts()[static_cast<std::size_t>(cmd.text)]);
            continue;
        }
        if (cmd.indexCount == 0) continue;
        SDL_Texture* texture = nullptr;
        // Texture 0 means plain coloured shapes; real ids start at 1.
        if (cmd.texture != 0) {
            auto it = m_Textures.find(cmd.texture);
            if (it == m_Textures.end()) continue;   // a destroyed picture draws nothing
            texture = it->second;
        }
        // The vertex pointer starts at the command's own first vertex, so its indices count from
        // there and not from the start of the list.
        SDL_RenderGeometry(m_Renderer, texture,
                           reinterpret_cast<const SDL_Vertex*>(vertices.data() + cmd.firstVertex),
                           cmd.vertexCount, indices.data() + cmd.firstIndex, cmd.indexCount);
    }
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // Trimming waits until all commands are drawn, so no entry disappears while in use.
    TrimTextCache();
}

void SdlRenderDevice::TrimTextCache() {
    if (m_TextCache.size() < TEXT_CACHE_LIMIT / 2) return;
    for (auto it = m_TextCache.begin(); it != m_TextCache.end();) {
        // A line last used in paint 100 goes in paint 341, when the gap of 241 exceeds 240. The
        // size is read anew for each entry, so removal for space stops once 768 remain, and lines
        // from the current paint are spared.
        const bool stale = m_PaintCount - it->second.lastUsed > TEXT_UNUSED_PAINTS ||
                           (m_TextCache.size() > TEXT_CACHE_LIMIT && it->second.lastUsed != m_PaintCount);
        if (stale) {
            if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
            if (it->second.outline != nullptr) SDL_DestroyTexture(it->second.outline);
            it = m_TextCache.erase(it);
        } else {
            ++it;
        }
    }
}

// The surface stays with the caller; null fails without a log entry.
bool SdlRenderDevice::SavePng(SDL_Surface* surface, const std::string& path) {
    if (surface == nullptr) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("Screenshot: cannot write " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

}  // namespace Engine
