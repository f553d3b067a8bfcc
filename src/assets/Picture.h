#pragma once
// A picture loaded from a bundle (PNG bytes). Its texture on the current render device is made on
// first use; the bytes stay with the picture so a device installed later can have it too.
#include "engine/render/IRenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmor {

class Picture {
public:
    // None when the bytes are no picture the render device understands.
    static std::shared_ptr<Picture> FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    const std::string& Name() const { return m_Name; }
    int Width() const { return m_Info.width; }
    int Height() const { return m_Info.height; }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    // The texture on the current device (loaded again after a device change).
    Engine::TextureInfo DeviceTexture();

private:
    Picture() = default;

    std::string m_Name;
    std::vector<std::uint8_t> m_Bytes;
    Engine::TextureInfo m_Info;
    Engine::IRenderDevice* m_Device = nullptr;
};

}  // namespace Velmor
