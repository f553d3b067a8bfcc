// The game manager's special tiles and cards: the desert island, world tour, the start tile, the
// olympics and fortune cards.
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameManager.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "net/Server.h"
#include "net/records/AckJail.h"
#include "net/records/BctJail.h"
#include "net/records/BctOlympic.h"
#include "net/records/BtcWorldTour.h"
#include "protocol/ActionPayloads.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
// Does nothing when there is no UINotiManager, so the handlers below can raise events without
// checking for it.
void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}

constexpr float HAPPY_SAD_DELAY = 0.1f;
}  // namespace

// ---- desert island ----

void GameManager::EnterJail(const std::string& owner) {
    // The animation gets no callback here. The end of the action hangs on the notice below
    // instead, so it is reported once, by the notice and not by the clip.
    CharAnimation(owner, "sad1", HAPPY_SAD_DELAY, "idle1");
    PlaySound("Trap");
    ShowImageNotice(eImageNotice::Trap, [] { SendActionEnd(EAction::EnterJail); });
}

void GameManager::JailNoti(ActionTarget target, const std::string& owner, const std::string& tileId) {
    (void)owner;
    (void)tileId;
    // For any other target the method stops here, with neither a message nor an end of action.
    if (target != ActionTarget::Every) return;
    // Reports the same action end as EnterJail does, but at once, without waiting for the message
    // to run its three seconds.
    SendActionEnd(EAction::EnterJail);
    RaiseUI(UIEvent::InGameUIMessage("미스터리 홀에 빠졌습니다!", 3.0f));
}

// Splits by player: the one whose turn it is gets the escape question with its panel, while the
// others only see a status text. Both refresh events go out on every client.
void GameManager::BctMisteryHoleFunc(const BctJail& e) {
    const std::string& owner = e.Turn_Owner();
    RaiseUI(UIEvent::TurnChangeRefresh(owner));
    if (IsMe(owner)) {
        ClearStatus(owner);
        // Has to come before the panel is shown. Opening a question closes the one still open, and
        // an earlier Escape question would take the new panel down with it.
        Ask(QuestionKind::Escape, owner);
        if (UIManager* ui = UIManager::Instance())
            ui->ShowUI_PanelEscape(std::make_shared<UIEscapePanelData>(owner, e.EscapeMarble(), e.Dice(), e.Card()),
                                   UILocation::Center);
    } else {
        StatusText(owner, "감옥 탈출을 시도하고 있습니다");
    }
    RaiseUI(UIEvent::BctMisteryHoleRefresh(owner));
}

void GameManager::AckJailFunc(const AckJail& e) {
    // Settles the escape question first, so its panel is gone before the dice roll or the card
    // changes.
    MovedPast(Outcome::JailAnswer);
    switch (e.Type()) {
    // JailDiceEnd is handed to ThrowDice instead of being sent here as in the other two cases. The
    // last argument is true when the dice belong to another player.
    case JailSolution::DICE: ThrowDice(e.Dice(), EAction::JailDiceEnd, !IsMe(e.Owner())); break;
    case JailSolution::USING_MARBLE: SendActionEnd(EAction::JailMarbleEnd); break;
    case JailSolution::USING_ITEM:
        // The card is spent on the escape, so the owner's card is shown as EMPTY before the end is
        // reported.
        RaiseUI(UIEvent::ChangeCard(e.Owner(), CardCode::EMPTY));
        SendActionEnd(EAction::JailCardEnd);
        break;
    default: break;
    }
}

// ---- world tour and the start tile ----

void GameManager::EnterCruise(const std::string& owner) {
    // Here the end of the action is the animation's callback, unlike EnterJail, where the notice
    // carries it.
    CharAnimation(owner, "happy1", HAPPY_SAD_DELAY, "idle1", [] { SendActionEnd(EAction::EnterCruise); });
}

void GameManager::WorldTour(ActionTarget target, const std::string& owner) {
    (void)owner;
    if (target == ActionTarget::Every) RaiseUI(UIEvent::InGameUIMessage("World Tour", 3.0f));
}

void GameManager::BtcWorldTourFunc(const BtcWorldTour& e) {
    const std::string owner = e.Owner();
    RaiseUI(UIEvent::TurnChangeRefresh(owner));
    PlaySound("World");
    ClearStatus(owner);
    // The pick is the question from now on: a server that moves on during the notice cancels it.
    const std::uint64_t ticket = IsMe(owner) ? Ask(QuestionKind::WorldTourPick, owner) : 0;
    ShowImageNotice(eImageNotice::GogoRun, [this, owner, ticket] {
        if (IsMe(owner)) {
            // If this pick got ticket 5 and another question has since opened as 6, or the pick
            // was closed, IsOpen(5) is false and the board stays out of pick mode.
            if (!m_Question.IsOpen(ticket)) return;
            HideAllInfo();   // nothing over the board while the destination is picked
            mTileSelectType = TileSelectType::TileSelect_CruiseTravel;
            if (IMap* map = Map()) map->WorldTourActive(true);
        } else {
            StatusText(owner, "여행할 곳을 선택하고 있습니다");
        }
    });
}

void GameManager::EnterStartCell(const std::string& owner) {
    CharAnimation(owner, "happy1", HAPPY_SAD_DELAY, "idle1", [] { SendActionEnd(EAction::EnterStart); });
}

// ---- olympics ----

void GameManager::Olympic(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    (void)data;
    ClearStatus(owner);
    // Only the picking player opens a question. The 0 for everyone else is never a real ticket, as
    // OpenQuestion numbers from 1, and their branch of the callback does not read it.
    const std::uint64_t ticket = IsMe(owner) ? Ask(QuestionKind::OlympicPick, owner) : 0;
    ShowImageNotice(eImageNotice::Olympic, [this, owner, ticket] {
        if (IsMe(owner)) {
            // The pick may have been settled while the notice was showing; then neither the select
            // type nor the board is touched.
            if (!m_Question.IsOpen(ticket)) return;
            mTileSelectType = TileSelectType::TileSelect_Olympic;
            if (IMap* map = Map()) {
                map->OlympicActive(true);
                // The host is chosen by touching a tile, so the board must carry its touch picker
                // before the player can answer.
                map->EnsureTileSelection();
            }
        } else {
            StatusText(owner, "올림픽 개최할 곳을 선택하고 있습니다");
        }
    });
}

// Moves the olympics to the tile the server names: closes a pick still open, marks the new host,
// then takes the mark off the previous one, if any.
void GameManager::BctOlympicFunc(const BctOlympic& e) {
    MovedPast(Outcome::Olympic);
    if (ITileInfo* tile = FindTile(e.TileID(), "[BctOlympic]")) {
        tile->SetMulti(ShortestText(e.ratio()));
        // The old effect is destroyed and the tile's pointer cleared before a new one is made, so
        // a failed Instantiate leaves the tile with null and not with a destroyed object.
        if (Engine::GameObject* old = tile->OlympicEffect()) {
            Engine::Destroy(old);
            tile->SetOlympicEffect(nullptr);
        }
        if (Engine::GameObject* effect = Engine::Resources::Instantiate(OLYMPIC_EFFECT, tile->OlympicAnchor())) {
            // Zero local position and rotation put the effect exactly on the anchor, whatever
            // offset the resource was saved with.
            effect->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
            effect->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            tile->SetOlympicEffect(effect);
            obj_FX_Olympic = effect;
        } else {
            Engine::Log::Warning(std::string("[BctOlympic] no effect ") + OLYMPIC_EFFECT);
        }
    }
    PlaySound("Olympic");
    if (e.Previous()) {
        if (ITileInfo* previous = FindTile(e.PTileID(), "[BctOlympic]")) {
            // The former host takes the ratio the server sends for it; by the rule of SetMulti,
            // "1" or "0" clears the text.
            previous->SetMulti(ShortestText(e.Pratio()));
            if (Engine::GameObject* old = previous->OlympicEffect()) {
                Engine::Destroy(old);
                previous->SetOlympicEffect(nullptr);
            }
        }
    }
    // Sent even when a tile or the effect was not found, so a display problem does not hold back
    // the report.
    SendActionEnd(EAction::OlympicEnd);
    // Ends the olympic select type that Olympic set, returning tile selection to showing
    // information.
    mTileSelectType = TileSelectType::TileSelect_TileInfo;
}

// ---- cards ----

void GameManager::AskUsingItem(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    // Watchers have nothing to answer, so they report the end at once. For the owner no end is
    // sent here; the question stays open behind the panel.
    if (!IsMe(owner)) {
        StatusText(owner, "아이템 사용여부를 선택중입니다");
        SendActionEnd(EAction::AskUsingItem);
        return;
    }
    // A code that is not known is treated as EMPTY, so the panel still opens.
    const CardCode card = Protocol::Read<Protocol::AskUsingItemPayload>(data).card.Known(CardCode::EMPTY).value_or(CardCode::EMPTY);
    ClearStatus(owner);
    Ask(QuestionKind::Card, owner);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(card, owner, CardPopupType::Use, data),
                                   UILocation::Center);
}

void GameManager::SelectCard(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    const CardCode card = Protocol::Read<Protocol::CardPayload>(data).card.Known(CardCode::EMPTY).value_or(CardCode::EMPTY);
    UIManager* ui = UIManager::Instance();
    // Asked on every client, not just the owner's, because watchers get a panel too and closing
    // the question is what hides it.
    Ask(QuestionKind::Card, owner);
    if (IsMe(owner)) {
        ClearStatus(owner);
        if (ui) ui->ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(card, owner, CardPopupType::Collect), UILocation::Center);
        return;
    }
    // Watchers see the same card, but with popup type None where the owner has Collect.
    if (ui) ui->ShowUI_PanelCardSelect(std::make_shared<UISelectionPopupData>(card, owner, CardPopupType::None), UILocation::Center);
    StatusText(owner, "아이템을 보관여부를 선택중입니다");
}

void GameManager::CardCollect(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    // No Outcome settles a card question, so the panel is taken down here directly.
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelCardSelect(true);
    CardCode held = CardCode::EMPTY;
    const auto collected = Protocol::Read<Protocol::CollectItemPayload>(data);
    // Only the first entry counts. An empty list leaves EMPTY without a warning, while an unknown
    // code also ends as EMPTY but is logged.
    if (!collected.card.empty()) {
        const std::optional<CardCode> code = collected.card.front().Known(CardCode::EMPTY);
        if (!code) Engine::Log::Warning("[CardCollect] unknown card code; shown as none");
        held = code.value_or(CardCode::EMPTY);
    }
    RaiseUI(UIEvent::ChangeCard(owner, held));
    SendActionEnd(EAction::CollectCardEnd);
}

}  // namespace Velmor
