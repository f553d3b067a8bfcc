/*
 * Turns a bundle entry's raw bytes into a typed asset. The name's ending alone picks the kind, and
 * FromBytes then fills the one matching member, so readers must go by the kind.
 */
#include "assets/BundleAsset.h"

namespace {

// The size check comes first so that the subtraction cannot wrap for a text shorter than the
// suffix.
bool EndsWith(const std::string& text, const char* suffix) {
    const std::string s = suffix;
    return text.size() >= s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0;
}

}  // namespace

// The match is case-sensitive and unknown endings fall back to text, so "a.PNG" becomes Text.
BundleAsset::Kind BundleAsset::KindOf(const std::string& assetName) {
    if (EndsWith(assetName, ".prefab") || EndsWith(assetName, ".scene")) return Kind::Prefab;
    if (EndsWith(assetName, ".mp3")) return Kind::Audio;
    if (EndsWith(assetName, ".png")) return Kind::Picture;
    return Kind::Text;
}

// Returns null when a prefab, sound or picture cannot be made from the bytes; text is taken as it
// is.
std::shared_ptr<BundleAsset> BundleAsset::FromBytes(const std::string& assetName, std::vector<std::uint8_t> bytes) {
    auto asset = std::make_shared<BundleAsset>();
    asset->m_Kind = KindOf(assetName);
    asset->m_Name = assetName;
    switch (asset->m_Kind) {
        case Kind::Prefab:
            asset->m_Prefab = Engine::Prefab::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), assetName);
            if (!asset->m_Prefab) return nullptr;
            break;
        case Kind::Audio:
            asset->m_Audio = Engine::AudioClip::FromBytes(std::move(bytes), assetName);
            if (!asset->m_Audio) return nullptr;
            break;
        case Kind::Picture:
            asset->m_Picture = Velmor::Picture::FromBytes(std::move(bytes), assetName);
            if (!asset->m_Picture) return nullptr;
            break;
        case Kind::Text:
            asset->m_Text = std::make_shared<Engine::TextAsset>(assetName, std::string(bytes.begin(), bytes.end()));
            break;
    }
    return asset;
}
