/*
 * Routes pictures and frames to the installed device, or to a built-in null one. DrawFrame and
 * Screenshot build into one shared list, which BuildFrame clears before the installed builder
 * fills it, so a frame's contents last only until the next is built.
 */
#include "engine/render/Graphics.h"

#include "engine/log/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/PictureHeader.h"

namespace Engine {

namespace {
NullRenderDevice& NullDevice() {
    static NullRenderDevice device;
    return device;
}
IRenderDevice* g_Device = nullptr;
std::uint64_t g_Generation = 1;
Graphics::FrameBuilder& Builder() {
    static Graphics::FrameBuilder builder;
    return builder;
}
DrawList& FrameList() {
    static DrawList list;
    return list;
}
}  // namespace

TextureInfo Graphics::LoadPicture(const void* data, std::size_t size) {
    std::string why;
    if (!PictureHeader::Check(data, size, &why)) {
        Log::Warning("Texture: refused " + std::to_string(size) + " bytes: " + why);
        return {};
    }
    return Device().LoadTexture(data, size);
}

void Graphics::SetDevice(IRenderDevice* device) {
    g_Device = device;
    // The count rises even when the same pointer is installed again.
    ++g_Generation;
}

std::uint64_t Graphics::DeviceGeneration() { return g_Generation; }

IRenderDevice& Graphics::Device() { return g_Device != nullptr ? *g_Device : NullDevice(); }

bool Graphics::HasRealDevice() { return g_Device != nullptr; }

void Graphics::SetFrameBuilder(FrameBuilder builder) { Builder() = std::move(builder); }

void Graphics::BuildFrame(DrawList& out) {
    out.Clear();
    // Calling an empty std::function throws; without a builder the frame is just the cleared
    // background.
    if (Builder()) Builder()(out);
}

bool Graphics::Screenshot(const std::string& path) {
    DrawList& list = FrameList();
    BuildFrame(list);
    if (!Device().Screenshot(list, path)) {
        Log::Warning("Screenshot failed: " + path);
        return false;
    }
    Log::Info("Screenshot: " + path);
    return true;
}

void Graphics::DrawFrame() {
    // Returning here also saves the build. Screenshot has no such test, so it can be asked of a
    // device that shows no frames.
    if (!Device().WantsFrames()) return;
    DrawList& list = FrameList();
    BuildFrame(list);
    Device().Render(list);
}

}  // namespace Engine
