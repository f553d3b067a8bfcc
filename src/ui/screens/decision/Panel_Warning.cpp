/*
 * Shows the amount the player is short of and enables the ways out that the server allows. Init
 * reads one flag per button from the record's solution list, and a click passes its UserAction
 * through Send to LackOfMoney.
 */
#include "ui/screens/decision/Panel_Warning.h"

#include <exception>
#include <string>

#include "core/UserAction.h"
#include "engine/log/Log.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "net/Server.h"
#include "rules/Util.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
// An entry of the server's solution list as a flag: true, a non-zero number, or "true"/"1".
bool Flag(const boost::json::array& list, std::size_t i) {
    // A list that is too short reads as false, so an option the server leaves out is disabled.
    if (i >= list.size()) return false;
    const boost::json::value& v = list[i];
    if (v.is_bool()) return v.as_bool();
    // Signed and unsigned integers are separate kinds in Boost.JSON, so both need a test. Here 0
    // is false and 2 or -1 is true.
    if (v.is_int64()) return v.as_int64() != 0;
    if (v.is_uint64()) return v.as_uint64() != 0;
    if (v.is_string()) return v.as_string() == "true" || v.as_string() == "True" || v.as_string() == "1";
    // Null, floating-point numbers, objects and arrays count as false.
    return false;
}
}  // namespace

void Panel_Warning::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    try {
        la_money = ScreenUtil::Find<Engine::UILabel>(this, "Contents/PriceBox/Label_money");
        btn_loan = ScreenUtil::Bind(this, "Contents/Steps/Btn_Loan", [this] { OnLoan(); });
        btn_sell = ScreenUtil::Bind(this, "Contents/Steps/Btn_Sell", [this] { OnSell(); });
        btn_bankrupt = ScreenUtil::Bind(this, "Contents/Steps/Btn_bankrupt", [this] { OnBankrupt(); });
        if (const auto* lack = dynamic_cast<const UILackOfMarble*>(data.get())) {
            // The position in the list decides the button: 0 loan, 1 sell, 2 bankrupt. A list of
            // [true, 0, "1"] enables loan and bankrupt and disables sell.
            SetEnabled(btn_loan, Flag(lack->solution, 0));
            SetEnabled(btn_sell, Flag(lack->solution, 1));
            SetEnabled(btn_bankrupt, Flag(lack->solution, 2));
            SetText(la_money, Common::Util::ConvertDollar(lack->LackMarble));
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Panel_Warning: ") + e.what());
    }
}

// Does nothing without a server object. It touches no panel state, which is why it can be static.
void Panel_Warning::Send(UserAction action) {
    if (Server* net = Net()) net->LackOfMoney(action);
}

void Panel_Warning::OnLoan() { Send(UserAction::Loan); }
void Panel_Warning::OnSell() { Send(UserAction::Sell); }
void Panel_Warning::OnBankrupt() { Send(UserAction::Bankrupt); }

}  // namespace Velmor
