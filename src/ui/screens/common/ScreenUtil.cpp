/*
 * Small helpers for the screens: reaching the event bus, finding objects and binding buttons by
 * path, playing the click sound, and formatting or measuring text. The path form of Bind finds the
 * button and passes it to the pointer form, which ignores null.
 */
#include "ui/screens/common/ScreenUtil.h"

#include "data/SoundManager.h"
#include "engine/ui/UIButton.h"
#include "net/EventManager.h"

namespace Velmor {
namespace {

// This pair of overloads lets Bus compile whether Instance returns a reference or a pointer; the
// one not chosen would otherwise draw an unused warning.
EventManager& Deref(EventManager& bus) { return bus; }
[[maybe_unused]] EventManager& Deref(EventManager* bus) { return *bus; }

}  // namespace

EventManager& ScreenUtil::Bus() { return Deref(EventManager::Instance()); }

Engine::GameObject* ScreenUtil::FindObject(const Engine::Component* owner, std::string_view path) {
    if (owner == nullptr || owner->gameObject() == nullptr) return nullptr;
    Engine::GameObject* o = owner->gameObject()->Find(path);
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

std::string ScreenUtil::Thousands(std::int64_t value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so the smallest 64-bit value is not negated.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        const std::size_t left = n - i - 1;
        // A comma follows a digit when a non-zero multiple of three digits remains: in 1234567
        // that is after the 1 (6 left) and the 4 (3 left), giving "1,234,567".
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    // The sign is added after grouping so that it is not counted as a digit.
    return negative ? "-" + out : out;
}

std::string ScreenUtil::ThousandsOrEmpty(std::int64_t value) { return value == 0 ? std::string() : Thousands(value); }

std::size_t ScreenUtil::CodePoints(std::string_view text) {
    std::size_t n = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter
    // counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Velmor
