#pragma once
// Whether every caption on screen is written in the display language. A shown label passes when
// its text is
//   1. a text of the loaded string table (the table of the display language), or
//   2. a format of that table ("{0}", "{1}" standing for any text), or
//   3. an amount or count as that language writes it: digits grouped in threes by "," with an
//      optional sign or "$", or "3/4"; in English also "120K" / "1.25M", in Korean "12만" /
//      "1억 2000만", or
//   4. data the test itself gave (nicknames, room titles, friends' names).
// Anything else, an English caption on a Korean screen for one, is reported with its path.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/TableManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"

namespace VelmorTest {

class CaptionCheck {
public:
    explicit CaptionCheck(std::set<std::string> data = {}) : m_Data(std::move(data)) {
        const bool english = Velmor::TableManager::Language() == "en";
        for (const auto& [key, text] : Velmor::TableManager::Instance().Strings) {
            if (text.find('{') == std::string::npos) {
                m_Texts.insert(text);
                continue;
            }
            std::string pattern;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}') {
                    pattern += "(.+)";
                    i += 2;
                } else if (std::string("\\^$.|?*+()[]{}").find(text[i]) != std::string::npos) {
                    pattern += std::string("\\") + text[i];
                } else {
                    pattern += text[i];
                }
            }
            m_Formats.emplace_back(pattern);
        }
        // Digits in groups of three: "22000" fails, "22,000" passes.
        const std::string amount = R"([+\-]?\$?[0-9]{1,3}(,[0-9]{3})*)";
        m_Amount = std::regex(english ? "^" + amount + "$|^[0-9]+(\\.[0-9]{1,2})?[KM]$|^[0-9]+/[0-9]+$"
                                      : "^" + amount + "$|^[0-9]+/[0-9]+$|^[0-9]+억( [0-9]+만)?( [0-9]+)?$|^[0-9]+만( [0-9]+)?$|^[0-9,]+(\\.[0-9]{1,2})?(만|억)$");
    }

    bool Passes(const std::string& text) const {
        if (text.empty() || m_Texts.count(text) != 0 || m_Data.count(text) != 0) return true;
        if (std::regex_match(text, m_Amount)) return true;
        for (const std::regex& f : m_Formats)
            if (std::regex_match(text, f)) return true;
        return false;
    }

    // "path: text" of every shown label below `root` that does not pass.
    std::vector<std::string> Failures(const Engine::GameObject* root) const {
        std::vector<std::string> out;
        Walk(root, root != nullptr ? root->name() : std::string(), out);
        return out;
    }

    // Every shown caption below `root`, as "path: text" (for a report of what a screen shows).
    static std::vector<std::string> Captions(const Engine::GameObject* root) {
        std::vector<std::string> out;
        CaptionCheck all;
        all.m_All = true;
        all.Walk(root, root != nullptr ? root->name() : std::string(), out);
        return out;
    }

private:
    void Walk(const Engine::GameObject* o, const std::string& path, std::vector<std::string>& out) const {
        if (o == nullptr || !o->activeInHierarchy() || o->IsBeingDestroyed()) return;
        if (const auto* label = o->GetComponent<Engine::UILabel>()) {
            if (m_All ? !label->text().empty() : !Passes(label->text())) out.push_back(path + ": " + label->text());
        }
        for (const auto& child : o->childObjects()) Walk(child.get(), path + "/" + child->name(), out);
    }

    std::set<std::string> m_Texts;
    std::vector<std::regex> m_Formats;
    std::regex m_Amount;
    std::set<std::string> m_Data;
    bool m_All = false;
};

}  // namespace VelmorTest
