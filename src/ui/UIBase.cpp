/*
 * Turns a panel's authored fields into live references and anchors its background. Read stores
 * child paths and anchor settings, and must run before Awake resolves those paths. Start records
 * the sprite's size, then anchors at once or leaves it to a tween's finish callback, which reaches
 * RelativePos through TwennEvent. Write saves the stored paths, not the live references, so a
 * reference assigned in code is not written.
 */
#include "ui/UIBase.h"

#include "engine/anim/TweenPosition.h"
#include "engine/anim/TweenScale.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "core/JsonRead.h"

namespace Velmor {

namespace {

// A missing key gives the fallback silently, an unknown name with a warning. A number is cast
// without a range check, so the result may match no enumerator; RelativeEnumPos and WriteRelatives
// both handle that.
Relatives ReadRelatives(const boost::json::object& in, const char* key, Relatives fallback) {
    auto it = in.find(key);
    if (it == in.end()) return fallback;
    if (it->value().is_string()) {
        if (auto parsed = ParseEnum<Relatives>(std::string_view(it->value().as_string()), true)) return *parsed;
        Engine::Log::Warning(std::string("UIBase: unknown ") + key + " \"" + std::string(it->value().as_string()) + "\"");
        return fallback;
    }
    return static_cast<Relatives>(JsonRead::ReadInt(&it->value()));
}

int ReadPos(const boost::json::object& in, const char* key) {
    auto it = in.find(key);
    return it == in.end() ? 0 : JsonRead::ReadInt(&it->value());
}

// Missing and null both mean no path, distinct from an empty path, which AtPath maps to the panel
// itself.
std::optional<std::string> ReadPath(const boost::json::object& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->value().is_null()) return std::nullopt;
    return JsonRead::ReadString(&it->value());
}

// The object at a child path of the panel ("" is the panel's own object).
Engine::GameObject* AtPath(Engine::GameObject* panel, const std::string& path) {
    return path.empty() ? panel : panel->Find(path);
}

// Warns only when a given path leads to no object or to one without a T; an absent path stays
// quiet.
template <class T>
Engine::Ref<T> FindAt(Engine::GameObject* panel, const std::optional<std::string>& path, const char* what) {
    if (!path) return nullptr;
    Engine::GameObject* holder = AtPath(panel, *path);
    T* found = holder != nullptr ? holder->GetComponent<T>() : nullptr;
    if (found == nullptr)
        Engine::Log::Warning("UIBase: " + panel->name() + " has no " + what + " at \"" + *path + "\"");
    return found;
}

// A value without a name is written as its number, which ReadRelatives accepts.
void WriteRelatives(boost::json::object& out, const char* key, Relatives value) {
    if (auto name = FindEnumName(value))
        out[key] = std::string(*name);
    else
        out[key] = ToInt(value);
}

}  // namespace

std::optional<float> UIBase::RelativeEnumPos(Relatives relative) {
    switch (relative) {
        case Relatives::Center: return 0.5f;
        case Relatives::Right:
        case Relatives::Top: return 1.0f;
        case Relatives::Left:
        case Relatives::Bottom: return 0.0f;
    }
    return std::nullopt;
}

void UIBase::Read(const boost::json::object& in) {
    m_SpritePath = ReadPath(in, "m_Sprite");
    m_TweenPosPath = ReadPath(in, "m_twennPos");
    m_TweenScalePath = ReadPath(in, "m_twennScale");
    m_LeftRelative = ReadRelatives(in, "m_LeftRelative", Relatives::Left);
    m_RightRelative = ReadRelatives(in, "m_RightRelative", Relatives::Right);
    m_BottomRelative = ReadRelatives(in, "m_BottomRelative", Relatives::Bottom);
    m_TopRelative = ReadRelatives(in, "m_TopRelative", Relatives::Top);
    m_LeftPos = ReadPos(in, "m_LeftPos");
    m_RigthPos = ReadPos(in, "m_RigthPos");
    m_BottomPos = ReadPos(in, "m_BottomPos");
    m_TopPos = ReadPos(in, "m_TopPos");
}

void UIBase::Write(boost::json::object& out) const {
    if (m_SpritePath) out["m_Sprite"] = *m_SpritePath;
    if (m_TweenPosPath) out["m_twennPos"] = *m_TweenPosPath;
    if (m_TweenScalePath) out["m_twennScale"] = *m_TweenScalePath;
    WriteRelatives(out, "m_LeftRelative", m_LeftRelative);
    WriteRelatives(out, "m_RightRelative", m_RightRelative);
    WriteRelatives(out, "m_BottomRelative", m_BottomRelative);
    WriteRelatives(out, "m_TopRelative", m_TopRelative);
    out["m_LeftPos"] = m_LeftPos;
    out["m_RigthPos"] = m_RigthPos;
    out["m_BottomPos"] = m_BottomPos;
    out["m_TopPos"] = m_TopPos;
}

// References already set win over the authored paths.
void UIBase::Awake() {
    if (!m_Sprite) m_Sprite = FindAt<Engine::UISprite>(gameObject(), m_SpritePath, "sprite");
    if (!m_twennPos) m_twennPos = FindAt<Engine::TweenPosition>(gameObject(), m_TweenPosPath, "position tween");
    if (!m_twennScale) m_twennScale = FindAt<Engine::TweenScale>(gameObject(), m_TweenScalePath, "scale tween");
}

void UIBase::Start() {
    // The sprite's authored size is what every re-anchoring starts from, so it is taken before
    // the first one.
    if (m_Sprite) {
        oldwidth = m_Sprite->width();
        oldHeight = m_Sprite->height();
    }
    Engine::Ref<UIBase> self(this);
    // Goes through the Ref on each finish, so nothing is called once Get gives null.
    auto reanchor = [self] {
        if (UIBase* panel = self.Get()) panel->TwennEvent();
    };
    // With both tweens present only the position tween gets the callback, and anchoring waits for
    // that one alone.
    if (m_twennPos)
        m_twennPos->onFinished = reanchor;
    else if (m_twennScale)
        m_twennScale->onFinished = reanchor;
    else
        RelativePos();

    if (!m_Sprite) return;
    // Widgets of the panel draw above the panel's own background.
    const Engine::UISprite* rootSprite = gameObject()->GetComponent<Engine::UISprite>();
    if (rootSprite == nullptr) return;
    const int baseDepth = rootSprite->depth();
    // With a base depth of 10, a sprite at 2 moves to 12 while one at 10 stays, so the background
    // is not lifted by its own depth. Labels have no such test. The offsets add up, so a second
    // run would lift everything again.
    for (Engine::UISprite* sprite : gameObject()->GetComponentsInChildren<Engine::UISprite>(true))
        if (sprite->depth() != baseDepth) sprite->SetDepth(sprite->depth() + baseDepth);
    for (Engine::UILabel* label : gameObject()->GetComponentsInChildren<Engine::UILabel>(true))
        label->SetDepth(label->depth() + baseDepth);
}

// Start must have stored the size first, as both fields are 0 until then. Restoring it gives each
// call the same starting size instead of the last anchored one.
void UIBase::RelativePos() {
    if (!m_Sprite) return;
    Engine::UISprite* sprite = m_Sprite.Get();
    sprite->SetDimensions(oldwidth, oldHeight);
    // A side whose setting has no factor keeps its current relative and absolute values.
    const auto set = [](Engine::UIAnchor& anchor, Relatives relative, int pos) {
        if (auto factor = RelativeEnumPos(relative)) {
            anchor.relative = *factor;
            anchor.absolute = pos;
        }
    };
    set(sprite->leftAnchor, m_LeftRelative, m_LeftPos);
    set(sprite->rightAnchor, m_RightRelative, m_RigthPos);
    set(sprite->bottomAnchor, m_BottomRelative, m_BottomPos);
    set(sprite->topAnchor, m_TopRelative, m_TopPos);
    sprite->SetAnchorTarget(Engine::UIAnchorTarget::Parent);
    sprite->UpdateAnchors();
}

}  // namespace Velmor
