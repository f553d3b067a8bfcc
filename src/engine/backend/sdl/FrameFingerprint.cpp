/*
 * Feeds the output size and the contents of a draw list, in a fixed order, into one XXH3 state and
 * returns the 64-bit digest. Equal input gives equal digests, so two frames can be compared by one
 * number. Digest wraps the hash state, and Of walks the lists of the frame one after the other. A
 * new field that affects the picture has to be added here, or a change to it alone goes unnoticed.
 */
#include "engine/backend/sdl/FrameFingerprint.h"

#include <xxhash.h>

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

namespace {

// Field by field: structures with padding are never digested as raw bytes.
class Digest {
public:
    // The state is allocated by the library and must go back through its own free function. It
    // needs the reset before the first update.
    Digest() : m_State(XXH3_createState(), XXH3_freeState) { XXH3_64bits_reset(m_State.get()); }
    // Takes the object's bytes as they lie in memory, so T should be a scalar without padding. For
    // floats this means 0.0 and -0.0 count as different.
    template <typename T>
    void Value(const T& v) { XXH3_64bits_update(m_State.get(), &v, sizeof v); }
    void Bytes(const void* data, std::size_t size) { XXH3_64bits_update(m_State.get(), data, size); }
    void Clip(const DrawClip& c) {
        Value(c.enabled);
        Value(c.x);
        Value(c.y);
        Value(c.width);
        Value(c.height);
    }
    void Color(Color32 c) {
        const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        Bytes(bytes, sizeof bytes);
    }
    std::uint64_t Result() const { return XXH3_64bits_digest(m_State.get()); }

private:
    std::unique_ptr<XXH3_state_t, XXH_errorcode (*)(XXH3_state_t*)> m_State;
};

}  // namespace

std::uint64_t FrameFingerprint::Of(const DrawList& frame, int width, int height) {
    Digest d;
    d.Value(width);
    d.Value(height);
    d.Color(frame.Background());
    for (const DrawVertex& v : frame.Vertices()) {
        d.Value(v.x);
        d.Value(v.y);
        d.Color(v.color);
        d.Value(v.u);
        d.Value(v.v);
    }
    // Plain ints have no padding between them, so the index array can go in as one block.
    d.Bytes(frame.Indices().data(), frame.Indices().size() * sizeof(int));
    for (const DrawList::Command& c : frame.Commands()) {
        d.Value(static_cast<int>(c.kind));
        d.Value(c.texture);
        d.Value(c.firstVertex);
        d.Value(c.vertexCount);
        d.Value(c.firstIndex);
        d.Value(c.indexCount);
        d.Value(c.text);
        d.Value(c.scene);
        d.Clip(c.clip);
    }
    for (const DrawText& t : frame.Texts()) {
        d.Bytes(t.text.data(), t.text.size());
        // The length marks where the characters stop, so text cannot blend into the bytes of the
        // fields after it.
        d.Value(t.text.size());
        d.Value(t.font.size);
        d.Value(t.font.bold);
        d.Value(t.font.outline);
        d.Color(t.color);
        d.Color(t.outlineColor);
        d.Bytes(t.corners, sizeof t.corners);
        d.Value(t.inScene);
        d.Bytes(t.world, sizeof t.world);
        d.Value(t.distance);
    }
    for (const ScenePass& p : frame.Scenes()) {
        d.Bytes(p.viewProjection, sizeof p.viewProjection);
        d.Bytes(p.lightDirection, sizeof p.lightDirection);
        d.Value(p.ambient);
        d.Value(p.intensity);
        d.Value(p.firstMesh);
        d.Value(p.meshCount);
        d.Value(p.firstText);
        d.Value(p.textCount);
        d.Clip(p.clip);
    }
    for (const SceneMesh& m : frame.SceneMeshes()) {
        d.Value(m.firstVertex);
        d.Value(m.vertexCount);
        d.Bytes(m.model, sizeof m.model);
        d.Bytes(m.normal, sizeof m.normal);
        d.Bytes(m.tint, sizeof m.tint);
        d.Value(m.texture);
        d.Value(m.lit);
        d.Value(m.doubleSided);
        d.Value(m.mirrored);
        d.Value(m.blended);
        d.Value(m.distance);
    }
    for (const SceneVertex& v : frame.SceneVertices()) {
        // Gathered into a gapless array, so one update covers eight floats instead of eight
        // separate calls per vertex.
        const float f[8] = {v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v};
        d.Bytes(f, sizeof f);
        d.Color(v.color);
    }
    return d.Result();
}

}  // namespace Engine
