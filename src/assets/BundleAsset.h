#pragma once
// One asset taken from a bundle, typed by its name's extension: ".prefab" and ".scene" are
// prefab documents, ".mp3" sound clips, ".png" pictures, anything else text.
#include "assets/Picture.h"
#include "engine/audio/AudioClip.h"
#include "engine/resource/Prefab.h"
#include "engine/resource/TextAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BundleAsset {
public:
    enum class Kind { Prefab, Text, Audio, Picture };

    // None (logged) when the bytes do not read as their kind.
    static std::shared_ptr<BundleAsset> FromBytes(const std::string& assetName, std::vector<std::uint8_t> bytes);
    static Kind KindOf(const std::string& assetName);

    Kind kind() const { return m_Kind; }
    const std::string& name() const { return m_Name; }
    // The asset as its kind, or none when it is of another kind.
    std::shared_ptr<const Engine::Prefab> AsPrefab() const { return m_Prefab; }
    std::shared_ptr<Engine::TextAsset> AsText() const { return m_Text; }
    std::shared_ptr<Engine::AudioClip> AsAudio() const { return m_Audio; }
    std::shared_ptr<Velmor::Picture> AsPicture() const { return m_Picture; }

private:
    Kind m_Kind = Kind::Text;
    std::string m_Name;
    std::shared_ptr<const Engine::Prefab> m_Prefab;
    std::shared_ptr<Engine::TextAsset> m_Text;
    std::shared_ptr<Engine::AudioClip> m_Audio;
    std::shared_ptr<Velmor::Picture> m_Picture;
};
