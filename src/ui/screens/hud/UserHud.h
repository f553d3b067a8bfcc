#pragma once
// One corner panel of the in-game HUD: one player's name, portrait, seat colour, cash and total
// assets (counted up or down in twenty steps), number badge, ordering roll, status line with the
// turn highlight, held card, bankrupt mark and a short auction-won mark. The HUD decides whom it
// shows; the panel itself follows only the player-information and ranking notices and the
// auction-end broadcast, while it is shown.
#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CardCode.h"
#include "core/ListenerBus.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animation;
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine

namespace Velmor {

class BctAcutionEnd;
class PlayerData;
namespace UIEvent {
class ReceivePlayerInfo;
class ReceivePriority;
}  // namespace UIEvent

class UserHud : public Engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.025f;
    static constexpr float AUCTION_MARK_SECONDS = 3.0f;

    void Set(const PlayerData& player);
    void SetRank(int rank);
    void SetOrderDice(bool shown, const std::optional<std::vector<std::int32_t>>& dice = std::nullopt);
    void TurnHighlightChange(bool on);
    void SetStatusText(const std::string& text);
    void Bankrupt();
    void ChangeCard(CardCode code);
    void PlayAnimation();

    void ReceiveInfo(const UIEvent::ReceivePlayerInfo& note);
    void ReceivePriorityFunc(const UIEvent::ReceivePriority& note);
    void AuctionCompleteFunc(const BctAcutionEnd& e);

    // Writes `n` on the label, counting from the number it shows in `div` steps.
    void DataUpdate(Engine::UILabel* label, std::int64_t n);
    Engine::Routine MarbleUpdateAnim(std::int64_t from, std::int64_t to, Engine::UILabel* label);

    const std::string& UID() const { return _UID; }

    Engine::UILabel* la_NickName = nullptr;
    Engine::UISprite* sp_Char = nullptr;
    Engine::UILabel* la_Money = nullptr;
    Engine::UILabel* la_Assets = nullptr;
    Engine::UISprite* sp_Rank = nullptr;
    Engine::UISprite* ColorObj = nullptr;
    Engine::UISprite* NameBack = nullptr;
    Engine::GameObject* BankruptObj = nullptr;
    Engine::GameObject* TurnHighlightObj = nullptr;
    Engine::Animation* anim = nullptr;
    Engine::UISprite* OrderDice[2] = {};
    Engine::UILabel* LabelStatus = nullptr;
    Engine::UISprite* CardObj = nullptr;
    Engine::UISprite* AuctionWinObj = nullptr;
    int ObjectPosition = 0;
    float div = 20.0f;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindParts();
    Engine::Routine AuctionMark();

    std::string _UID;
    // The portrait standing (its character model and seat colour): a panel seated anew with
    // another player, or the same player in another seat, gets that player's portrait.
    std::string m_PortraitKey;
    Engine::Ref<Engine::GameObject> m_Portrait;
    // The count running on each amount label: a newer amount stops the older count, so the last
    // amount received is the one left on the label.
    std::map<const Engine::UILabel*, Engine::RoutineHandle> m_Counting;
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
