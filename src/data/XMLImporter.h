#pragma once
// A stateless component that imports records from XML text resources of the engine's built-in
// resources ("{XmlDocPath}/{XmlDocName}.xml"), not through the resource loader.
#include "data/XMLUtil.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TextAsset.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace Velmor {

class XMLImporter : public Engine::Component {
public:
    static constexpr const char* XML_EXT = ".xml";

    template <typename T>
    std::optional<T> GetXmlTable(const std::string& XmlDocPath, const std::string& XmlDocName) const {
        return ImportTextAsset<T>(Engine::Resources::LoadTextAsset(XmlDocPath + "/" + XmlDocName, XML_EXT));
    }
    template <typename T>
    std::optional<T> ImportTextAsset(const std::shared_ptr<Engine::TextAsset>& asset) const {
        if (!asset) return std::nullopt;
        return ImportTextAssetText<T>(asset->text());
    }
    template <typename T>
    std::optional<T> ImportTextAssetText(const std::string& text) const {
        return XMLUtil::ImportTextAssetText<T>(text);
    }
};

}  // namespace Velmor
