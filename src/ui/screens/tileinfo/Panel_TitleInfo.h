#pragma once
// The information panels that show only the tile's name: the olympics, desert-island and
// world-tour panels. Each closes its own slot with its exit button.
#include <memory>

#include "ui/screens/common/IngamePanel.h"

namespace Engine {
class UILabel;
}

namespace Velmor {

class Panel_TitleInfo : public IngamePanel {
public:
    void Init(std::shared_ptr<UIData> data) override;
    Engine::UILabel* la_Title = nullptr;

protected:
    // Destroys the panel through its own slot.
    virtual void Close() = 0;
    // Whether the click sound plays (after closing).
    virtual bool ClickSound() const { return false; }

private:
    void Exit();
};

}  // namespace Velmor
