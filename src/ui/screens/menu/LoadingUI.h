#pragma once
// The panel class of the in-game loading panel ("Panel_loading"): a dimmed screen with a turning
// spinner. It adds nothing to the panel base but the spinner's turn.
#include "ui/UIBase.h"

namespace Velmor {

class LoadingUI : public UIBase {
public:
    static constexpr float SPIN_DEGREES_PER_SECOND = 240.0f;

protected:
    void Update() override;
};

}  // namespace Velmor
