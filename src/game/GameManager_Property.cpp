// The game manager's property handlers: offers to build or buy, the purchase broadcast, tolls and
// the money effect, takeovers, land events, shortfalls and bankruptcy.
#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "core/BuildingLevel.h"
#include "data/TableManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/BoardParts.h"
#include "game/IAvatar.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "net/Server.h"
#include "net/records/BctTakeOver.h"
#include "net/records/BtcBuyLand.h"
#include "protocol/ActionPayloads.h"
#include "rules/BuildingRules.h"
#include "rules/TollRules.h"
#include "rules/Util.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
// Does nothing when no UINotiManager exists, so the handlers below need no check of their own.
void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}

// The purchase broadcast names the levels that stand on the tile (BuildingLevel values, as the
// server sends them: [0] for bare land); the tile builds from a building list indexed by level.
// A level outside LAND..LANDMARK_C is logged and skipped.
std::optional<std::vector<std::int32_t>> StandingList(const std::optional<std::vector<std::int32_t>>& levels,
                                                      const std::string& tileId) {
    // No list and an empty list mean different things: no list stays nullopt, while an empty one
    // becomes a full-length list of zeros.
    if (!levels) return std::nullopt;
    constexpr std::int32_t LAST = static_cast<std::int32_t>(BuildingLevel::LANDMARK_C);
    // One slot for each level from LAND to LANDMARK_C. Levels [0, 2] set slots 0 and 2 to 1 and
    // leave the rest at 0; a repeated level just sets its slot to 1 again.
    std::vector<std::int32_t> list(static_cast<std::size_t>(LAST) + 1, 0);
    for (const std::int32_t level : *levels) {
        // The range is tested on the signed value, before the cast to size_t, where a negative
        // level would turn into a huge index.
        if (level < 0 || level > LAST) {
            Engine::Log::Warning("[BtcBuyLand] level " + std::to_string(level) + " skipped on " + tileId);
            continue;
        }
        list[static_cast<std::size_t>(level)] = 1;
    }
    return list;
}
}  // namespace

// Sorts the offer into three cases by its building list: not full asks about buildings, full
// without a landmark asks about the landmark, and full with one has nothing to ask. The asked
// player gets a question and a panel; the others get a status text and report AskBuyBuilding at
// once.
void GameManager::BuyBuilding(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    ClearStatus(owner);
    HideAllInfo();
    const auto offer = Protocol::Read<Protocol::BuyOfferPayload>(data);
    const std::string& tileId = offer.tileID;
    const std::int32_t level = offer.building_level;
    const std::vector<std::int32_t>& list = offer.buildinglist;
    if (list.empty()) {
        Engine::Log::Error("[BuyBuilding] the building list is empty: " + tileId);
        return;
    }
    // An offer's list is full when land and the three buildings are non-zero; a full list with a
    // landmark entry of exactly 1 has nothing left to offer (the landmark entries are read only
    // when the list is full).
    using Common::BuildingRules;
    const bool full = BuildingRules::IsFull(list, BuildingRules::Reading::NonZero);
    // landmark can be true only together with full, so for a list that is not full it is always
    // false. That is why the branches below test full before they look at landmark.
    const bool landmark = full && BuildingRules::HasLandmark(list, BuildingRules::Reading::ExactlyOne);
    if (IsMe(owner)) {
        // The tile is checked only when there is a map to check against. Without a map the offer
        // is still put to the player.
        if (Map() != nullptr && FindTile(tileId, "[BuyBuilding]") == nullptr) {
            // An offer for a tile this board lacks cannot be shown: it is declined.
            SendActionEnd(EAction::AskBuyBuilding);
            return;
        }
        UIManager* ui = UIManager::Instance();
        if (!full) Ask(QuestionKind::Build, owner);
        else if (!landmark) Ask(QuestionKind::Landmark, owner);
        if (!full) {
            if (ui) ui->ShowUI_PanelBuyBuilding(std::make_shared<UIBuyBuildingPanelData>(tileId, level, list), UILocation::Center);
        } else if (!landmark) {
            if (ui) ui->ShowUI_PanelBuyLandmark(std::make_shared<UIBuyLandmarkPanelData>(tileId, level, list), UILocation::Center);
        } else if (Server* server = Server::Instance()) {
            // With everything built there is no panel to show, so the request goes out directly,
            // with no level chosen.
            server->REQ_BUY_LAND(std::nullopt, tileId);
        }
        return;
    }
    // A full tile that already has its landmark gets no status text, but the action end below is
    // still sent.
    if (full && !landmark)
        StatusText(owner, "랜드마크를 건설중입니다");
    else if (!full)
        StatusText(owner, "건물을 건축중입니다");
    SendActionEnd(EAction::AskBuyBuilding);
}

// Only the asked player reads the payload and gets the question; the others just see the status
// text.
void GameManager::BuyVacation(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    if (!IsMe(owner)) {
        StatusText(owner, "휴양지 매입을 선택중입니다");
        return;
    }
    auto offer = Protocol::Read<Protocol::VacationBuyPayload>(data);
    ClearStatus(owner);
    Ask(QuestionKind::Resort, owner);
    // The tile id and the list are moved into the panel data, so offer must not be used after
    // this.
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_PanelBuyResort(std::make_shared<UIBuyResortPanelData>(std::move(offer.tileID), std::move(offer.buildinglist)),
                                  UILocation::Center);
}

// Handles the outcome of a purchase. The question is moved past before success is looked at, so a
// refused purchase closes it too. A refusal has nothing to animate and reports BuyLandEnd
// directly.
void GameManager::BtcBuyLandFunc(const BtcBuyLand& e) {
    MovedPast(Outcome::Purchase);
    if (!e.IsSuccess()) {
        SendActionEnd(EAction::BuyLandEnd);
        return;
    }
    // The routine outlives the event, so everything is handed over by value. The monopoly list is
    // passed on only when the event says there is a monopoly; otherwise the routine gets nullopt
    // and skips that step.
    StartCoroutine(PurchaseRoutine(e.Owner(), e.TileId(), StandingList(e.BuildList(), e.TileId()), e.VacationList(),
                                   e.Monopoly() ? e.monopolyList : std::nullopt));
}

// Plays a purchase in order: money effect, a short pause, the building, then the resort
// multipliers and monopoly marks. Two ends are reported separately, PaymentEnd by the money effect
// and BuyLandEnd by the building callback.
Engine::Routine GameManager::PurchaseRoutine(std::string owner, std::string tileId,
                                             std::optional<std::vector<std::int32_t>> buildList,
                                             std::optional<std::vector<std::string>> resorts,
                                             std::optional<std::vector<Velmor::MonopolySet>> monopoly) {
    // The money goes from the buyer's corner to corner 0, with amount 0, which the effect does not
    // display anyway.
    PlayPayAnimation(EAction::PaymentEnd, 0, AnchorOf(owner), 0);
    co_await Engine::WaitForSeconds(0.3f);
    // Looked up after the wait rather than before it, so no tile pointer is held while the routine
    // is suspended.
    ITileInfo* tile = FindTile(tileId, "[BtcBuyLand]");
    if (tile != nullptr && GetUserDataReferUID(owner) != nullptr) {
        tile->Build(owner, buildList, [] { SendActionEnd(EAction::BuyLandEnd); });
    } else {
        // Nothing can be built for an unknown tile or buyer; the purchase counts as played.
        Engine::Log::Warning("[BtcBuyLand] nothing built on " + tileId + " for " + owner);
        SendActionEnd(EAction::BuyLandEnd);
    }
    SetResortMultiplier(resorts, owner);
    if (monopoly) {
        if (IMap* map = Map()) map->MonopolySet(*monopoly);
    }
    mTileSelectType = TileSelectType::TileSelect_TileInfo;
}

void GameManager::SetResortMultiplier(const std::optional<std::vector<std::string>>& resorts, const std::string& owner) {
    (void)owner;
    if (!resorts || resorts->empty()) return;
    // 1, 2, 4, 8 for one to four resorts (a longer list stops doubling at 2^30).
    const int owned = static_cast<int>(std::min<std::size_t>(resorts->size(), 31));
    const std::int64_t multiplier = Common::TollRules::ResortMultiplier(owned);
    // Each listed resort gets the same figure, because it depends on how many are owned: three
    // resorts all show 4. An id that is not on the board is passed over and does not lower the
    // figure for the rest.
    for (const std::string& id : *resorts)
        if (ITileInfo* tile = FindTile(id, "[SetResortMultiplier]")) tile->SetMulti(std::to_string(multiplier));
}

// Reads the payment, starts the sad and happy animations, and passes the rest to the overload that
// deals with cards. An exception from the payload or from a step in between is logged here instead
// of leaving the action dispatch.
void GameManager::Pay(const boost::json::value& data) {
    HideAllInfo();
    try {
        const auto pay = Protocol::Read<Protocol::PayPayload>(data);
        CharAnimation(pay.from, "sad1", 0.83f, "idle1");
        CharAnimation(pay.to, "happy1", 0.83f, "idle1");
        const std::optional<CardCode> card = pay.card.Known(CardCode::EMPTY);
        if (!card) Engine::Log::Warning("[Pay] unknown card code; paid as without a card");
        // An unknown card counts as no card and an unusable amount as 0. With 0, PaymentLine stays
        // silent while the money effect still plays.
        Pay(pay.from, pay.from_marble, pay.to, pay.to_marble, pay.marble.value.value_or(0), card.value_or(CardCode::EMPTY));
    } catch (const std::exception& ex) {
        Engine::Log::Error(std::string("[Pay] ") + ex.what());
    }
}

// Chooses how a payment is shown. Without a card, or with a card that is neither of the two toll
// cards, the money effect plays straight away. Tollhalf shows its notice first and then the
// effect; Tollexemption shows its notice and reports PaymentEnd with no effect, since no money
// moves. The amount is used as it was passed in and is not halved here.
void GameManager::Pay(const std::string& from, std::int64_t fromMoney, const std::string& to, std::int64_t toMoney,
                      std::int64_t amount, CardCode card) {
    (void)fromMoney;
    (void)toMoney;
    // An exempted toll is not paid, so no line says that it was.
    if (card != CardCode::Tollexemption) PaymentLine(from, to, amount);
    if (card != CardCode::EMPTY) {
        // The card is used up by this payment, so the payer's card display is emptied for any
        // card, before its notice appears.
        RaiseUI(UIEvent::ChangeCard(from, CardCode::EMPTY));
        if (card == CardCode::Tollhalf) {
            // The names and the amount are captured by value because the notice calls back after
            // this function has returned. The corners are looked up at that point.
            ShowImageNotice(eImageNotice::PayTollhalf, [this, from, to, amount] {
                PlayPayAnimation(EAction::PaymentEnd, amount, AnchorOf(from), AnchorOf(to));
            });
            return;
        }
        if (card == CardCode::Tollexemption) {
            ShowImageNotice(eImageNotice::PayTollexemption, [] { SendActionEnd(EAction::PaymentEnd); });
            return;
        }
    }
    PlayPayAnimation(EAction::PaymentEnd, amount, AnchorOf(from), AnchorOf(to));
}

// Builds the payment message from one of three templates, depending on whether the local player
// receives, pays or only watches. Amounts of 0 or less produce no message.
void GameManager::PaymentLine(const std::string& from, const std::string& to, std::int64_t amount) {
    if (amount <= 0) return;
    // Falls back to the uid when the player is unknown or has no nickname, so the line always
    // names somebody in some form.
    const auto name = [this](const std::string& uid) {
        const PlayerData* p = GetUserDataReferUID(uid);
        return p != nullptr && !p->Nickname.empty() ? p->Nickname : uid;
    };
    const TableManager& strings = TableManager::Instance();
    std::string line = IsMe(to)     ? strings.Localize("{0}님이 나에게 {1} 지불")
                       : IsMe(from) ? strings.Localize("내가 {0}님에게 {1} 지불")
                                    : strings.Localize("{0}님이 {1}님에게 {2} 지불");
    // The marks mean different things per template. When the local player is involved, {0} is the
    // other side and {1} the amount; for a watcher {0} pays, {1} receives and {2} is the amount.
    // For a watcher with A paying B, the arguments are A, B, amount.
    const std::string args[] = {IsMe(from) ? name(to) : name(from), IsMe(from) || IsMe(to) ? Common::Util::ConvertDollar(amount) : name(to),
                                Common::Util::ConvertDollar(amount)};
    for (std::size_t i = 0; i < std::size(args); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // A mark the template lacks is simply passed over. That is the case for {2} in the two
        // templates that address the local player.
        if (const auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), args[i]);
    }
    RaiseUI(UIEvent::InGameUIMessage(line, PAYMENT_LINE_SECONDS));
}

// Shows a payment by the money effect alone, with no card handling and no message line.
void GameManager::Pay(const std::string& from, const std::string& to, std::int64_t amount) {
    PlayPayAnimation(EAction::PaymentEnd, amount, AnchorOf(from), AnchorOf(to));
}

// Plays the money effect from one HUD corner to another and reports code when the animation has
// ended. Corners run from 0 to 3; anything else takes the short way, where code is reported at
// once so the game does not wait for an effect that cannot play.
void GameManager::PlayPayAnimation(EAction code, std::int64_t amount, int fromAnchor, int toAnchor) {
    (void)amount;  // the effect does not show the amount
    if (fromAnchor < 0 || fromAnchor > 3 || toAnchor < 0 || toAnchor > 3) {
        // A player without a HUD corner: there is no path to animate, the payment counts as shown.
        Engine::Log::Warning("pay animation skipped: no corner " + std::to_string(fromAnchor) + " => " +
                             std::to_string(toAnchor));
        SendActionEnd(code);
        return;
    }
    Engine::GameObject* effect = Engine::Resources::Instantiate(MONEY_EFFECT, nullptr);
    if (effect == nullptr) {
        Engine::Log::Error("failed instantiate prefab [PlayPayAnimation] ");
        return;
    }
    // The animator sits on this child of the prefab, not on the root. The root is still what gets
    // stored and destroyed, so the child goes with it.
    Engine::GameObject* child = effect->Find("Fx_Money_take");
    Engine::Animator* animator = child != nullptr ? child->GetComponent<Engine::Animator>() : nullptr;
    if (animator == nullptr) {
        Engine::Destroy(effect);
        return;
    }
    Engine::Log::Info("pay animation " + std::to_string(fromAnchor) + " => " + std::to_string(toAnchor));
    // The two integers choose the path inside the animator: StartType is the paying corner,
    // GiveType the receiving one.
    animator->SetInteger("StartType", fromAnchor);
    animator->SetInteger("GiveType", toAnchor);
    PlaySound("Money_exchange");
    // The callback below runs later, when the effect may already have been destroyed elsewhere. It
    // therefore holds Ref objects and tests them, instead of using raw pointers.
    Engine::Ref<Engine::GameObject> effectRef = effect;
    Engine::Ref<Engine::Animator> animatorRef = animator;
    // Entries whose effect is gone are removed before the new one is added, so the list does not
    // grow with every payment of the game.
    std::erase_if(m_Effects, [](const Engine::Ref<Engine::GameObject>& e) { return !e; });
    m_Effects.push_back(effectRef);
    const auto& relay = InstalledBoardParts().onAnimationEnd;
    if (!relay) return;
    // The end of the animation sets both integers to -1, outside the corner range, then removes
    // the effect and reports. The report is sent even if the effect has already disappeared.
    relay(*effect, [effectRef, animatorRef, code] {
        if (animatorRef) {
            animatorRef->SetInteger("StartType", -1);
            animatorRef->SetInteger("GiveType", -1);
        }
        if (effectRef) Engine::Destroy(effectRef.Get());
        SendActionEnd(code);
    });
}

// Puts a takeover offer to the asked player; the others show a status text and report AskTakeOver
// at once.
void GameManager::SelectTakeOver(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    if (!IsMe(owner)) {
        StatusText(owner, "인수여부를 결정하고 있습니다");
        SendActionEnd(EAction::AskTakeOver);
        return;
    }
    const auto offer = Protocol::Read<Protocol::TakeoverPayload>(data);
    const std::string& tileId = offer.landid;
    const std::optional<std::int64_t>& price = offer.price.value;
    // A missing price is not replaced by 0, as StartAuction does for display, because the player
    // would then be deciding on a false offer. As in BuyBuilding, the tile is checked only when a
    // map exists.
    if (!price || (Map() != nullptr && FindTile(tileId, "[SelectTakeOver]") == nullptr)) {
        // An offer that cannot be shown truthfully is declined.
        Engine::Log::Warning("[SelectTakeOver] unusable offer for " + tileId + "; declined");
        // The decline comes before Ask, so no question is left open for a panel that never
        // appears.
        if (Server* server = Server::Instance()) server->REQ_TAKEOVER(tileId, UserAction::Cancel);
        return;
    }
    ClearStatus(owner);
    Ask(QuestionKind::Takeover, owner);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_PanelTakeover(std::make_shared<UITakeoverPanelData>(tileId, *price), UILocation::Center);
}

// Closes the takeover question on the server's decision, then plays the change of owner.
void GameManager::BctTakeOverFunc(const BctTakeOver& e) {
    MovedPast(Outcome::Takeover);
    TakeOverTo(e.FromUID(), e.ToUID(), e.FromTileID());
}

// Plays a takeover in steps: the old buildings fall, the money goes from the new owner to the
// previous one, and the same buildings rise for the new owner.
void GameManager::TakeOverTo(const std::string& previousOwner, const std::string& newOwner, const std::string& tileId) {
    IMap* map = Map();
    ITileInfo* tile = map != nullptr && !tileId.empty() ? map->FindTile(tileId) : nullptr;
    if (tile == nullptr) {
        Engine::Log::Warning("[TakeOverTo] info was null (not found)" + previousOwner + " / " + tileId);
        return;
    }
    // A different owner on the tile is only logged. The takeover goes on with the owners named by
    // the caller, who also decide the corners of the payment.
    if (tile->TileOwner() != previousOwner) Engine::Log::Warning("[TakeOverTo] WARNING : not match owner id");
    // Runs once the buildings are down, so it captures the tile id and looks the tile up again
    // instead of keeping the pointer.
    tile->AllDestroy([this, previousOwner, newOwner, tileId] {
        ITileInfo* cleared = FindTile(tileId, "[TakeOverTo]");
        if (cleared == nullptr) return;
        PlayPayAnimation(EAction::PaymentEnd, cleared->TakeOverPrice(), AnchorOf(newOwner), AnchorOf(previousOwner));
        // Copied before Build, which is given this list while it works on the same tile. The price
        // above is likewise read before the tile passes to the new owner.
        const std::vector<std::int32_t> list = cleared->BuildList();
        // Any landmark entry above 0, as the tile reads it when it raises the landmark.
        const bool landmark = Common::BuildingRules::HasLandmark(list, Common::BuildingRules::Reading::AtLeastOne);
        cleared->Build(newOwner, list, [landmark] {
            if (landmark) SendActionEnd(EAction::TakeOverEnd);
        });
    });
}

// Sets a new toll multiplier on one tile and reports LandEventEnd. The event applies to the tile
// whoever owns it, so target and owner are not used.
void GameManager::LandEvent(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    (void)owner;
    const auto event = Protocol::Read<Protocol::LandEventPayload>(data);
    const std::string& tileId = event.landid;
    IMap* map = Map();
    ITileInfo* tile = map != nullptr && !tileId.empty() ? map->FindTile(tileId) : nullptr;
    if (tile == nullptr) {
        Engine::Log::Warning("TileInfo Null : " + tileId);
        return;
    }
    const auto multiplier = WholeMultiplier(event.ratio);
    if (!multiplier) {
        Engine::Log::Warning("[LandEvent] unusable ratio for " + tileId);
        return;
    }
    tile->SetMulti(std::to_string(*multiplier));
    SendActionEnd(EAction::LandEventEnd);
}

// Clears a sold tile. The price is only logged: no balance changes here and no money effect plays,
// since balances are set by PlayerInfoUpdate. A seller who differs from the shown owner is logged,
// and the tile is released all the same.
void GameManager::SellLand(const std::string& owner, const boost::json::value& data) {
    const auto sale = Protocol::Read<Protocol::SellPayload>(data);
    const std::string& tileId = sale.landid;
    ITileInfo* tile = FindTile(tileId, "[SellLand]");
    if (tile == nullptr) return;
    if (tile->TileOwner() != owner)
        Engine::Log::Warning("[SellLand] " + tileId + " is sold by " + owner + " but shown as owned by '" + tile->TileOwner() + "'");
    const auto& price = sale.price.value;
    Engine::Log::Info("[SellLand] " + tileId + " sold by " + owner + " for " + (price ? std::to_string(*price) : "?"));
    tile->Release();
}

// Warns the asked player that the money does not cover a payment; the others report
// LackOfMarbleEnd at once and read nothing of the payload.
void GameManager::LackOfMarble(ActionTarget target, const std::string& owner, const boost::json::value& data) {
    (void)target;
    if (!IsMe(owner)) {
        SendActionEnd(EAction::LackOfMarbleEnd);
        return;
    }
    auto shortfall = Protocol::Read<Protocol::LackOfMarblePayload>(data);
    // The pointer is null when solution is not an array, and the panel then gets an empty list.
    // Unusable amounts likewise become 0, so the warning still appears.
    boost::json::array* solution = shortfall.solution.if_array();
    const std::int64_t toll = shortfall.toll.value.value_or(0);
    const std::int64_t lacking = shortfall.lackingMarble.value.value_or(0);
    if (UIManager* ui = UIManager::Instance())
        ui->ShowUI_LackOfMarble(
            std::make_shared<UILackOfMarble>(solution ? std::move(*solution) : boost::json::array{}, toll, lacking), UILocation::Center);
}

// Announces the bankruptcy, waits, hides the piece and then clears the player's tiles. The
// parameters are values because the routine continues after the event that started it is gone.
Engine::Routine GameManager::BankruptProc(ActionTarget target, std::string owner, boost::json::value data) {
    (void)target;
    Print(PrintType::BANKRUPT);
    co_await Engine::WaitForSeconds(2.0f);
    if (IAvatar* avatar = Avatar()) avatar->SetActiveAvatar(owner, false);
    RaiseUI(UIEvent::Bankrupt(owner));
    // The loop binds to a member of the payload just read, which keeps that payload alive until
    // the loop ends. This lets the ids and building lists be moved out of it.
    for (Protocol::BankruptLand& land : Protocol::Read<Protocol::BankruptPayload>(data).landinfo) {
        std::string tileId = std::move(land.id);
        ITileInfo* tile = FindTile(tileId, "[BankruptProc]");
        // An unknown tile is skipped alone, so the remaining lands are still cleared.
        if (tile == nullptr) continue;
        // The tile goes back to the bank (no owner, no buildings, no marks) once its buildings
        // have fallen; only a list that names buildings raises them again, grey, for the owner
        // the tile had.
        tile->AllDestroy([this, tileId, rebuild = std::move(land.buildinglist)] {
            ITileInfo* cleared = FindTile(tileId, "[BankruptProc]");
            if (cleared == nullptr) return;
            // Has to be read before Release, which removes the owner that the grey buildings are
            // raised for.
            const std::string previousOwner = cleared->TileOwner();
            cleared->Release();
            if (rebuild.empty()) {
                SendActionEnd(EAction::BankruptEnd);
                return;
            }
            cleared->Build(previousOwner, rebuild, [] { SendActionEnd(EAction::BankruptEnd); }, true);
        });
    }
    HideAllInfo();
}

}  // namespace Velmor
