/*
 * Holds a picture's encoded bytes together with the texture made from them, and makes the texture
 * again when the render device is another one.
 */
#include "assets/Picture.h"

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"

namespace Velmor {

std::shared_ptr<Picture> Picture::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::shared_ptr<Picture> picture(new Picture());
    picture->m_Name = std::move(name);
    picture->m_Bytes = std::move(bytes);
    // Loading right away tests the bytes and fills the width and height.
    if (!picture->DeviceTexture()) {
        Engine::Log::Warning("Not a picture: " + picture->m_Name);
        return nullptr;
    }
    return picture;
}

Engine::TextureInfo Picture::DeviceTexture() {
    Engine::IRenderDevice* device = &Engine::Graphics::Device();
    // An empty m_Info also triggers loading, so a failed load is tried again on the next call.
    if (device != m_Device || !m_Info) {
        m_Device = device;
        m_Info = Engine::Graphics::LoadPicture(m_Bytes.data(), m_Bytes.size());
    }
    return m_Info;
}

}  // namespace Velmor
