#pragma once
// The current render device and the screen it draws to. Nothing owns the device here: the program
// (or a test) creates a back end and installs it; without one a NullRenderDevice answers.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/IRenderDevice.h"

namespace Engine {

class Graphics {
public:
    // Installs a device (not owned); nullptr returns to the built-in null device.
    static void SetDevice(IRenderDevice* device);
    static IRenderDevice& Device();
    static bool HasRealDevice();
    // Changes with every SetDevice: pictures made on an older device must be made again.
    static std::uint64_t DeviceGeneration();
    // Makes a texture of encoded picture bytes on the current device, after its header has been
    // checked (PictureHeader::Check): an unknown or oversized picture is refused (logged, an
    // empty TextureInfo) before any decoding. Every picture from outside comes in through here.
    static TextureInfo LoadPicture(const void* data, std::size_t size);

    static int ScreenWidth() { return Device().Width(); }
    static int ScreenHeight() { return Device().Height(); }

    // Builds the current frame of the scene into a draw list.
    static void BuildFrame(DrawList& out);
    // Builds the current frame and writes it as a PNG through the device.
    static bool Screenshot(const std::string& path);
    // Builds and shows a frame when the device shows frames; called by the draw phase.
    static void DrawFrame();

    // The scene's frame builder (installed by the scene renderer, so render/ stays one-way).
    using FrameBuilder = std::function<void(DrawList&)>;
    static void SetFrameBuilder(FrameBuilder builder);
};

}  // namespace Engine
