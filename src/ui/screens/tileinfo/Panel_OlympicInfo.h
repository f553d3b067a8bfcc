#pragma once
// The olympics information panel: the tile's name and an exit button.
#include "ui/screens/tileinfo/Panel_TitleInfo.h"

namespace Velmor {

class Panel_OlympicInfo : public Panel_TitleInfo {
protected:
    void Close() override;
    bool ClickSound() const override { return true; }
};

}  // namespace Velmor
