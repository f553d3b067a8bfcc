#pragma once
// The desert island information panel: the tile's name and an exit button.
#include "ui/screens/tileinfo/Panel_TitleInfo.h"

namespace Velmor {

class Panel_DesertIsland_info : public Panel_TitleInfo {
protected:
    void Close() override;
};

}  // namespace Velmor
