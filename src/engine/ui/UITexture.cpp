/*
 * Shows one picture as a single quad and tracks whether the widget owns the texture. LoadImage
 * uploads and owns it, while SetTexture only borrows it; both go through Release first. Reads go
 * through mainTexture, which rebuilds an owned picture after a device change.
 */
#include "engine/ui/UITexture.h"

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIDrawContext.h"

namespace Engine {

UITexture::~UITexture() { Release(); }

void UITexture::OnDestroy() { Release(); }

void UITexture::Release() {
    if (m_Owned && m_Texture && m_Device == Graphics::DeviceGeneration()) Graphics::Device().DestroyTexture(m_Texture.id);
    m_Texture = {};
    m_Owned = false;
    m_Device = 0;
}

bool UITexture::LoadImage(std::vector<std::uint8_t> bytes) {
    const TextureInfo loaded = Graphics::LoadPicture(bytes.data(), bytes.size());
    // The upload comes before Release, so a failure leaves the current picture untouched.
    if (!loaded) {
        Log::Warning("UITexture: not a picture (" + std::to_string(bytes.size()) + " bytes) on " + name());
        return false;
    }
    Release();
    m_Texture = loaded;
    m_Device = Graphics::DeviceGeneration();
    m_Owned = true;
    m_Bytes = std::move(bytes);
    return true;
}

void UITexture::SetTexture(TextureInfo texture) {
    Release();
    m_Bytes.clear();
    // Release has cleared m_Owned, so this texture is never destroyed here; with no bytes kept, it
    // reads as empty after a device change.
    m_Texture = texture;
    m_Device = Graphics::DeviceGeneration();
}

TextureInfo UITexture::mainTexture() const {
    if (m_Texture && m_Device != Graphics::DeviceGeneration() && m_Owned && !m_Bytes.empty()) {
        m_Texture = Graphics::LoadPicture(m_Bytes.data(), m_Bytes.size());
        m_Device = Graphics::DeviceGeneration();
    }
    return m_Device == Graphics::DeviceGeneration() ? m_Texture : TextureInfo{};
}

Vector2 UITexture::NaturalSize() const {
    const TextureInfo t = mainTexture();
    if (!t) return UIWidget::NaturalSize();
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

void UITexture::Fill(UIDrawContext& context, float alpha) const {
    const TextureInfo t = mainTexture();
    if (!t) return;
    Color tint = color();
    // The given alpha replaces the colour's own.
    tint.a = alpha;
    context.AddQuad(localRect(), tint, t.id);
}

}  // namespace Engine
