#include "ui/UIBase.h"

#include "engine/log/Log.h"
#include "net/JsonRead.h"

namespace Velmor {

namespace {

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

std::optional<std::string> ReadPath(const boost::json::object& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->value().is_null()) return std::nullopt;
    return JsonRead::ReadString(&it->value());
}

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

void UIBase::Awake() {}

void UIBase::Start() { RelativePos(); }

void UIBase::RelativePos() {
    if (!m_Sprite) return;
}

}  // namespace Velmor
