/*
 * Sets a panel's title to the translated name of its board tile and routes the exit button to the
 * subclass's Close.
 */
#include "ui/screens/tileinfo/Panel_TitleInfo.h"

#include <exception>

#include "game/ITileInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_TitleInfo::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        la_Title = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Title/Label");
        ScreenUtil::Bind(this, "Contents/Btn_Exit", [this] { Exit(); });
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Catch : message ") + e.what() + " / stacktrace -");
    }
    // With no tile record, or an id that finds no board tile, the title is left untouched.
    const auto* record = dynamic_cast<const UITileInfoData*>(data.get());
    if (const ITileInfo* tile = record != nullptr ? BoardTile(record->TileID) : nullptr) SetText(la_Title, Tr(tile->Desc().Name));
}

void Panel_TitleInfo::Exit() {
    // Close must leave this object alive, since ClickSound is then called on it.
    Close();
    if (ClickSound()) ScreenUtil::ClickSound();
}

}  // namespace Velmor
