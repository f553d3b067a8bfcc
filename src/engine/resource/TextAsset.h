#pragma once
// A text resource (JSON tables, scripts) with the name it was loaded by.
#include <string>

namespace Engine {

class TextAsset {
public:
    TextAsset(std::string name, std::string text) : m_Name(std::move(name)), m_Text(std::move(text)) {}
    const std::string& name() const { return m_Name; }
    const std::string& text() const { return m_Text; }

private:
    std::string m_Name;
    std::string m_Text;
};

}  // namespace Engine
