#pragma once
// What every screen does the same way: finding a widget at a child path (a missing one is logged
// with the panel's name and the path, and the caller goes on without it), binding a button, the
// button-click sound, and numbers with thousands separators.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class UIButton;
}

namespace Velmor {

class ScreenUtil {
public:

    // The object at `path` below `owner`'s object (inactive ones included), or null (logged).
    static Engine::GameObject* FindObject(const Engine::Component* owner, std::string_view path);

    // The component T on the object at `path`, or null (logged).
    template <class T>
    static T* Find(const Engine::Component* owner, std::string_view path) {
        Engine::GameObject* o = FindObject(owner, path);
        if (o == nullptr) return nullptr;
        T* t = o->GetComponent<T>();
        if (t == nullptr) Engine::Log::Warning(std::string(owner->name()) + ": no widget of the wanted kind at " + std::string(path));
        return t;
    }

    // Adds `action` to the click of the button at `path`; returns the button or null (logged).
    static Engine::UIButton* Bind(const Engine::Component* owner, std::string_view path, std::function<void()> action);
    static void Bind(Engine::UIButton* button, std::function<void()> action);

    // Plays the button-click sound (nothing when there is no sound manager).
    static void ClickSound();

    // "#,###": as Common::Util::ConvertDollar, but 0 gives the empty text.
    static std::string ThousandsOrEmpty(std::int64_t value);
    // Number of UTF-8 code points.
    static std::size_t CodePoints(std::string_view text);
};

}  // namespace Velmor
