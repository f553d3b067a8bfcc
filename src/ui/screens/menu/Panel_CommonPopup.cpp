#include "ui/screens/menu/Panel_CommonPopup.h"

#include "data/TableManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "ui/UIData.h"
#include "ui/UIManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

void Panel_CommonPopup::Awake() {
    UIBase::Awake();
    yesBtn = ScreenUtil::Bind(this, "Contents/Btn_YesNo/Btn_yes", [this] { OnClickYES(); });
    noBtn = ScreenUtil::Bind(this, "Contents/Btn_YesNo/Btn_no", [this] { OnClickNO(); });
    okBtn = ScreenUtil::Bind(this, "Contents/Btn_ok", [this] { OnClickOK(); });
    la_title = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Title/Label");
    la_desc = ScreenUtil::Find<Engine::UILabel>(this, "Contents/Label");
}

void Panel_CommonPopup::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    const auto* popup = dynamic_cast<const UICommonPopupData*>(data.get());
    const bool select = popup != nullptr && popup->SelectPopup;
    if (popup != nullptr) {
        mYes = popup->Yes;
        mNo = popup->No;
        mOK = popup->Ok;
    }
    // The Yes/No pair shares one parent; showing it shows both.
    if (yesBtn != nullptr) {
        yesBtn->gameObject()->SetActive(select);
        if (yesBtn->gameObject()->parent() != nullptr) yesBtn->gameObject()->parent()->SetActive(select);
    }
    if (noBtn != nullptr) noBtn->gameObject()->SetActive(select);
    if (okBtn != nullptr) okBtn->gameObject()->SetActive(!select);
    // Titles and texts that are string-table keys are shown in the chosen language; a text that is
    // none (a server's message, a table's text already looked up) is shown as it is.
    const TableManager& strings = TableManager::Instance();
    const std::string title = popup != nullptr ? popup->Title : std::string();
    if (la_title != nullptr) la_title->SetText(strings.Localize(title.empty() ? DEFAULT_TITLE : title));
    if (la_desc != nullptr) la_desc->SetText(popup != nullptr ? strings.Localize(popup->Desc) : std::string());
}

void Panel_CommonPopup::Close(const std::function<void()>& callback) {
    // The slot is emptied first (the object itself goes at the end of the frame), so a popup that
    // the callback opens gets the slot instead of finding this closing one there.
    const std::function<void()> action = callback;
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_CommonPopup(true);
    if (action) action();
    ScreenUtil::ClickSound();
}

void Panel_CommonPopup::OnClickYES() { Close(mYes); }
void Panel_CommonPopup::OnClickNO() { Close(mNo); }
void Panel_CommonPopup::OnClickOK() { Close(mOK); }

}  // namespace Velmor
