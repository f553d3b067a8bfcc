#pragma once
// A widget showing a whole picture that arrives at run time (a friend's picture from the web, a
// generated image). It keeps the encoded bytes it was given, so it follows a change of device,
// and frees its picture when destroyed.
#include <cstdint>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/render/IRenderDevice.h"
#include "engine/ui/UIWidget.h"

namespace Engine {

class UITexture : public UIWidget {
public:
    ~UITexture() override;

    // Takes a picture from PNG/JPEG bytes; false (logged, the old picture kept) when they are none.
    bool LoadImage(std::vector<std::uint8_t> bytes);
    // Shows a picture someone else owns (or none).
    void SetTexture(TextureInfo texture);
    TextureInfo mainTexture() const;
    bool HasTexture() const { return mainTexture().id != 0; }

    Vector2 NaturalSize() const override;
    void Fill(UIDrawContext& context, float alpha) const override;

    void Read(const boost::json::object& in) { UIWidget::Read(in); }
    void Write(boost::json::object& out) const { UIWidget::Write(out); }

protected:
    void OnDestroy() override;

private:
    void Release();

    std::vector<std::uint8_t> m_Bytes;
    mutable TextureInfo m_Texture;
    mutable std::uint64_t m_Device = 0;   // device generation the picture belongs to
    bool m_Owned = false;
};

}  // namespace Engine
