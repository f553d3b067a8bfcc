/*
 * Shows or hides a text line found under a panel, tolerating a missing object or label.
 */
#include "ui/screens/hud/NotiIndicator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "ui/UIBase.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void NotiIndicator::Init(const UIBase* panel) {
    Obj = ScreenUtil::FindObject(panel, "Noti");
    label = ScreenUtil::Find<Engine::UILabel>(panel, "Noti/Label");
}

void NotiIndicator::SetActive(bool shown, const std::string& text, float seconds) {
    // Only stores the duration; nothing here counts it down, so the owner must run the timer and
    // call again to hide.
    time = seconds;
    if (label != nullptr && shown) label->SetText(text);
    if (Obj != nullptr) Obj->SetActive(shown);
}

bool NotiIndicator::Visible() const { return Obj != nullptr && Obj->activeSelf(); }

}  // namespace Velmor
