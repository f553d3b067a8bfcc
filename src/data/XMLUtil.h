#pragma once
// Reads and writes records as XML documents (pugixml). A record type T declares its XML form:
//   static constexpr const char* XML_ROOT;            the root element's name
//   void ReadXml(const pugi::xml_node& root);          members from the root element
//   void WriteXml(pugi::xml_node& root) const;         members into the root element
// Documents of another shape are logged and read as none; missing or malformed values keep
// their defaults.
#include "engine/log/Log.h"

#include <pugixml.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace Velmor {

class XMLUtil {
public:
    template <typename T>
    static std::optional<T> ImportTextAssetText(std::string_view text) {
        // A leading byte-order mark is dropped, as a UTF-8 stream reader does.
        if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            Engine::Log::Warning(std::string("XMLUtil: not an XML document: ") + parsed.description());
            return std::nullopt;
        }
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != T::XML_ROOT) {
            Engine::Log::Warning(std::string("XMLUtil: expected the root element ") + T::XML_ROOT + ", found " +
                                 root.name());
            return std::nullopt;
        }
        T record{};
        record.ReadXml(root);
        return record;
    }

    // The record as an XML document with its declaration.
    template <typename T>
    static std::string ToText(const T& data) {
        pugi::xml_document document;
        FillDocument(document, data);
        std::ostringstream out;
        document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        return out.str();
    }

    // Writes (or overwrites) the file; false when `data` is none or the file cannot be written.
    template <typename T>
    static bool ExportTextAssetText(const std::string& filePath, const T* data) {
        if (!data) return false;
        try {
            pugi::xml_document document;
            FillDocument(document, *data);
            if (!document.save_file(filePath.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
                Engine::Log::Error("XMLUtil: cannot write " + filePath);
                return false;
            }
            return true;
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
            return false;
        }
    }

private:
    template <typename T>
    static void FillDocument(pugi::xml_document& document, const T& data) {
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child(T::XML_ROOT);
        data.WriteXml(root);
    }
};

}  // namespace Velmor
