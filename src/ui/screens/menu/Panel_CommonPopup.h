#pragma once
// The common popup ("Panel_CommonPopup"): a title, a text and either one OK button or Yes and No.
// Each button closes the popup, then runs its callback from the record (if any), which may open
// the next popup.
#include <functional>
#include <memory>

#include "ui/UIBase.h"

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Velmor {

class Panel_CommonPopup : public UIBase {
public:
    static constexpr const char* DEFAULT_TITLE = "Notifications";

    void Init(std::shared_ptr<UIData> data) override;
    void OnClickYES();
    void OnClickNO();
    void OnClickOK();

    Engine::UIButton* yesBtn = nullptr;
    Engine::UIButton* noBtn = nullptr;
    Engine::UIButton* okBtn = nullptr;
    Engine::UILabel* la_title = nullptr;
    Engine::UILabel* la_desc = nullptr;
    std::function<void()> mYes;
    std::function<void()> mNo;
    std::function<void()> mOK;

protected:
    void Awake() override;

private:
    void Close(const std::function<void()>& callback);
};

}  // namespace Velmor
