#pragma once
// A full-screen picture notice, with what to do once it has played.
#include <functional>

#include "core/eImageNotice.h"
#include "ui/UINotification.h"

namespace Velmor::UIEvent {

class ImageNotice final : public UINotification {
public:
    explicit ImageNotice(eImageNotice notice, std::function<void()> callback = {}, bool show = true)
        : eNotice(notice), IsShow(show), EAction(std::move(callback)) {}

    const eImageNotice eNotice;
    const bool IsShow;
    std::function<void()> EAction;
};

}  // namespace Velmor::UIEvent
