#pragma once
// The HUD's one-line message: a text shown until turned off, or for a number of seconds.
#include <string>

namespace Engine {
class GameObject;
class UILabel;
}  // namespace Engine

namespace Velmor {

class UIBase;

class NotiIndicator {
public:
    static constexpr float DEFAULT_SECONDS = 3.0f;

    // Finds "Noti" and "Noti/Label" under the panel.
    void Init(const UIBase* panel);
    void SetActive(bool shown, const std::string& text = {}, float seconds = DEFAULT_SECONDS);
    bool Visible() const;

    Engine::GameObject* Obj = nullptr;
    Engine::UILabel* label = nullptr;
    float time = DEFAULT_SECONDS;
};

}  // namespace Velmor
