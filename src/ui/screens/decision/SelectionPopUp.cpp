/*
 * Presents a card in an animated popup and, where a decision is due, sends it to the server. Init
 * fills the card face from the card table and picks one Routine by popup type and card type. Run
 * plays the matching clip, waits for it and then either shows the answer buttons to the card's
 * owner or closes the popup by itself. The button handlers send their answer and close.
 */
#include "ui/screens/decision/SelectionPopUp.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>

#include "core/CardCode.h"
#include "core/CardPopupType.h"
#include "core/EnumName.h"
#include "core/UserAction.h"
#include "data/CardInfo.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "net/Server.h"
#include "protocol/ActionPayloads.h"
#include "rules/Util.h"
#include "ui/UIEvent/InGameUIMessage.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"
#include "ui/screens/common/ScreenUtil.h"

namespace Velmor {

namespace {
// An amount of the offer with thousands separators; 0 when the server gave none that reads as a
// whole number.
std::string PlainNumber(const std::optional<std::int64_t>& amount) { return Common::Util::ConvertDollar(amount.value_or(0)); }
}  // namespace

void SelectionPopUp::Init(std::shared_ptr<UIData> data) {
    UIBase::Init(data);
    // Shared ownership keeps the record alive after Init returns; Mine reads it later from the
    // coroutine.
    mData = std::dynamic_pointer_cast<UISelectionPopupData>(data);
    try {
        m_CardIcon = ScreenUtil::Find<Engine::UISprite>(this, "Card_Select/SelectionCardfront/CardIcon");
        m_CardContentLabel = ScreenUtil::Find<Engine::UILabel>(this, "Card_Select/SelectionCardfront/CardContentLabel");
        m_CardNameLabel = ScreenUtil::Find<Engine::UILabel>(this, "Card_Select/SelectionCardfront/CardNameLabel");
        UIAnim = gameObject()->GetComponent<Engine::Animation>();
        SelectionBtn_Use = ScreenUtil::FindObject(this, "SelectionBtn_Use");
        SelectionBtn_Use_Yes = ScreenUtil::Bind(this, "SelectionBtn_Use/SelectionBtn_Use_Yes", [this] { BTN_Use_Yes(); });
        SelectionBtn_Use_No = ScreenUtil::Bind(this, "SelectionBtn_Use/SelectionBtn_Use_No", [this] { BTN_Use_No(); });
        SelectionBtn_Collect = ScreenUtil::FindObject(this, "SelectionBtn_Collect");
        SelectionBtn_Collect_Drop =
            ScreenUtil::Bind(this, "SelectionBtn_Collect/SelectionBtn_Collect_Drop", [this] { BTN_Drop(); });
        SelectionBtn_Collect_Keep =
            ScreenUtil::Bind(this, "SelectionBtn_Collect/SelectionBtn_Collect_Keep", [this] { BTN_Keep(); });
        // Both button groups start hidden, so no answer can be given while the card is still being
        // turned. Run shows the right one after the clip.
        SetActive(SelectionBtn_Use, false);
        SetActive(SelectionBtn_Collect, false);
        // Thrown to reach the handler below: the popup logs the problem and starts no routine,
        // with both button groups already hidden.
        if (mData == nullptr) throw std::runtime_error("opened without its record");

        // The card table is keyed by the name of the enum value, not by its number.
        const std::string key = EnumName(mData->Code());
        const auto& cards = TableManager::Instance().CardInfos();
        const auto found = cards.find(key);
        const CardInfo* card = found != cards.end() ? &found->second : nullptr;
        // A card this client does not know still gets its question: the server waits for the
        // answer, and keep/drop or use/not are accepted for every card.
        if (card == nullptr) Engine::Log::Warning("SelectionPopUp: no card " + key + "; shown as an unknown card");
        // An unknown card has no id to build a sprite name from, so the icon is left as it is.
        if (card != nullptr) SetSprite(m_CardIcon, "ui_itemcard_" + card->ID());
        SetText(m_CardNameLabel, Tr(card != nullptr ? card->Name() : UNKNOWN_NAME));
        SetText(m_CardContentLabel, Tr(card != nullptr ? card->Desc() : UNKNOWN_DESC));
        switch (mData->PopupType()) {
        case CardPopupType::Use: {
            std::string text = Tr(card != nullptr ? card->UseDesc() : UNKNOWN_USE);
            // These two cards' texts take the toll without the card as {0} and with it as {1}. An
            // offer of 1000 and 500 fills them in that order; the other cards' texts go in
            // unformatted.
            if (mData->Code() == CardCode::Tollexemption || mData->Code() == CardCode::Tollhalf) {
                const auto offer = Protocol::Read<Protocol::AskUsingItemPayload>(mData->Node());
                text = Format(text, PlainNumber(offer.toll), PlainNumber(offer.useItemtoll));
            }
            // Replaces the general description set above with the question about using the card.
            SetText(m_CardContentLabel, text);
            StartCoroutine(Run(Routine::Use));
            break;
        }
        case CardPopupType::Collect:
            // Only a known passive card answers itself; an unknown one asks keep or drop.
            StartCoroutine(Run(card != nullptr && card->Type() == "Passive" ? Routine::Passive : Routine::Collect));
            break;
        default:
            StartCoroutine(Run(Routine::View));
            break;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SelectionPopUp: ") + e.what());
    }
}

// Plays the card sound and the clip, and returns the clip's length in seconds so that Run knows
// how long to wait. Without an animation component or a clip of that name it returns 0, and Run
// then waits for AFTER_CLIP alone. The sound does not depend on the animation.
float SelectionPopUp::Play(const char* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One("Card");
    if (UIAnim == nullptr) return 0.0f;
    const Engine::AnimationClip* c = UIAnim->GetClip(clip);
    UIAnim->Play(clip);
    return c != nullptr ? c->length : 0.0f;
}

// True when the card belongs to the local player. Others can see the popup, but this keeps the
// answer buttons hidden from them.
bool SelectionPopUp::Mine() const { return mData != nullptr && IsMe(mData->Owner()); }

// A coroutine with one course per kind: Collect and Use end by showing buttons and leave closing
// to the click, while Passive and View close by themselves. kind is passed by value, so it remains
// valid across the waits.
Engine::Routine SelectionPopUp::Run(Routine kind) {
    const bool selection = kind == Routine::Collect || kind == Routine::View;
    if (kind == Routine::Passive || kind == Routine::View) SetActive(SelectionBtn_Use, false);
    // The clip follows the kind, not the popup type: a passive card arrives as Collect but plays
    // the use clip.
    const float length = Play(selection ? CLIP_SELECTION : CLIP_USE);
    co_await Engine::WaitForSeconds(length + AFTER_CLIP);
    switch (kind) {
    case Routine::Collect:
        SetActive(SelectionBtn_Collect, Mine());
        break;
    case Routine::Use:
        SetActive(SelectionBtn_Use, Mine());
        break;
    case Routine::Passive:
        Engine::Log::Info("auto execute UsePassiveCard");
        co_await Engine::WaitForSeconds(SELF_CLOSE);
        // The popup's time is short: what the card did stays readable on the HUD's notice line.
        if (m_CardNameLabel != nullptr && m_CardContentLabel != nullptr)
            if (UINotiManager* noti = UINotiManager::Instance())
                noti->Raise(UIEvent::InGameUIMessage(Format(Tr("카드 {0}: {1}"), m_CardNameLabel->text(), m_CardContentLabel->text()),
                                                     CARD_LINE_SECONDS));
        Close();
        // A passive card is answered without a click, through the same request as keep and drop
        // but with its own action.
        if (Server* net = Net()) net->REQ_COLLECT_CARD(UserAction::UsePassiveCard);
        break;
    // Viewing asks nothing, so nothing is sent to the server.
    case Routine::View:
        co_await Engine::WaitForSeconds(SELF_CLOSE);
        Close();
        break;
    }
}

// Keep and drop answer a collected card with REQ_COLLECT_CARD: OK keeps it, Cancel drops it.
void SelectionPopUp::BTN_Keep() {
    if (Server* net = Net()) net->REQ_COLLECT_CARD(UserAction::OK);
    Engine::Log::Info("Keep Click");
    ScreenUtil::ClickSound();
    Close();
}

void SelectionPopUp::BTN_Drop() {
    if (Server* net = Net()) net->REQ_COLLECT_CARD(UserAction::Cancel);
    Engine::Log::Info("Drop Click");
    ScreenUtil::ClickSound();
    Close();
}

// The use question has its own request, REQ_USING_CARD; the OK and Cancel values are the same as
// for keep and drop, so the request tells the two questions apart.
void SelectionPopUp::BTN_Use_Yes() {
    if (Server* net = Net()) net->REQ_USING_CARD(UserAction::OK);
    Engine::Log::Info("Yes Click");
    ScreenUtil::ClickSound();
    Close();
}

void SelectionPopUp::BTN_Use_No() {
    if (Server* net = Net()) net->REQ_USING_CARD(UserAction::Cancel);
    Engine::Log::Info("No Click");
    ScreenUtil::ClickSound();
    Close();
}

// Closes without sending an answer, unlike the four handlers above.
void SelectionPopUp::BTN_OK() {
    Engine::Log::Info("OK Click");
    ScreenUtil::ClickSound();
    Close();
}

// Shared by the buttons and by the routines that close themselves; it hides the popup through the
// UI manager and does nothing when there is none.
void SelectionPopUp::Close() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelCardSelect(true);
}

}  // namespace Velmor
