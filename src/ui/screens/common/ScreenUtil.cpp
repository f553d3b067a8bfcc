/*
 * Shared screen helpers whose lookups return null instead of failing, so a panel survives a layout
 * that lacks a widget.
 */
#include "ui/screens/common/ScreenUtil.h"

#include "data/SoundManager.h"
#include "engine/ui/UIButton.h"
#include "rules/Util.h"

namespace Velmor {

Engine::GameObject* ScreenUtil::FindObject(const Engine::Component* owner, std::string_view path) {
    if (owner == nullptr || owner->gameObject() == nullptr) return nullptr;
    Engine::GameObject* o = owner->gameObject()->Find(path);
    // Only a missing path is logged; a null owner has no name to report and returns silently
    // above.
    if (o == nullptr) Engine::Log::Warning(std::string(owner->name()) + ": nothing at " + std::string(path));
    return o;
}

Engine::UIButton* ScreenUtil::Bind(const Engine::Component* owner, std::string_view path, std::function<void()> action) {
    auto* button = Find<Engine::UIButton>(owner, path);
    Bind(button, std::move(action));
    return button;
}

void ScreenUtil::Bind(Engine::UIButton* button, std::function<void()> action) {
    if (button != nullptr) button->onClick.Add(std::move(action));
}

void ScreenUtil::ClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BtnClick();
}

std::string ScreenUtil::ThousandsOrEmpty(std::int64_t value) {
    return value == 0 ? std::string() : Common::Util::ConvertDollar(value);
}

std::size_t ScreenUtil::CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Velmor
