#pragma once
// The game manager: the mirror of the current room and game (players by user identifier, the
// room's parameters, the phase) and the handlers that play the server's broadcasts. The room
// manager fills the player table and room fields from the room messages; the in-game handlers
// update them; panels, the HUD and the board read them. Nothing here is authoritative.
//
// The local player is the table's entry under the signed-in account's id (the `id` of the login
// answer), which is also the guest code on servers that use it as the id. The account layer sits
// above this one, so it hands that id over through a provider installed at start-up.
#include <boost/json/value.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ActionTarget.h"
#include "core/CardCode.h"
#include "core/EAction.h"
#include "core/GamePhase.h"
#include "core/ListenerBus.h"
#include "core/MonoSingleton.h"
#include "core/PrintType.h"
#include "core/eImageNotice.h"
#include "core/TileSelectType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/BoardParts.h"
#include "game/OpenQuestion.h"
#include "net/MonopolySet.h"
#include "net/PlayerData.h"

namespace Engine {
class GameObject;
class Component;
}

namespace Velmor {

namespace Protocol {
struct PrintPayload;
}

class BctNotiReady;
class ReadyAll;
class EnterGame;
class BctOrderingStart;
class AckOrderDice;
class BctOrderList;
class BctTurn;
class BctTurnDice;
class BctAction;
class BctJail;
class AckJail;
class BtcWorldTour;
class BtcBuyLand;
class BctTakeOver;
class BctOlympic;
class BctAuctionBegin;
class IMap;
class IAvatar;
class IDice;
class ITileInfo;
struct BoardContext;

class GameManager : public MonoSingleton<GameManager> {
public:
    using UserTable = std::vector<std::pair<std::string, PlayerData>>;

    // Registers the game's server-event listeners (for the whole run).
    void Init() override;

    // Player table. Entries keep the order they were first added in.
    void SetUserData(PlayerData data, const std::string& uid);
    // Removes the first entry whose record's ID is uid (not matched on the key).
    void RemoveUserData(const std::string& uid);
    void ClearUserData() { m_UserDatas.clear(); }
    // The record under uid; null (logged) when uid is empty or unknown.
    PlayerData* GetUserDataReferUID(const std::string& uid);
    // The local player's record (under the signed-in account's id), or null.
    PlayerData* GetMyUserData();
    // The player in seat pos (0 to 3), or null.
    PlayerData* GetUserData(int pos);
    const UserTable& UserDatas() const { return m_UserDatas; }
    // The local player (the signed-in account's id) owns the room.
    bool PlayerIsOwner() const;
    // As many ready players as the room has seats.
    bool IsAllReady() const;
    // The signed-in account's id (the local player's key in the table); empty until a provider
    // is installed.
    static std::string MyUID();
    // Where MyUID comes from (the account manager installs it when it initialises).
    static void SetMyUidProvider(std::function<std::string()> provider);

    GamePhase Phase() const { return mPhase; }
    TileSelectType SelectType() const { return mTileSelectType; }
    Engine::GameObject* Parent() const { return mObjParent.Get(); }
    // The board, pieces and dice of the current game; null when there is none (or it was
    // destroyed). The dice are found or added on first use.
    IMap* Map() const;
    IAvatar* Avatar() const;
    IDice* Dice();
    // Adds the board through the installed parts and builds and loads it (entering a game does
    // this, with the pieces); the board, or null.
    IMap* AddBoard();
    // What the board's parts read of this game (the player table, the buy-in, the local player).
    std::shared_ptr<const BoardContext> MakeBoardContext();
    // The identifier of the last tile tapped (empty before any).
    const std::string& SelectedTileID() const { return mSelectTile; }

    // How the board, pieces and dice are made (installed at start-up by the board layer).
    static void SetBoardParts(BoardParts parts);
    static BoardParts& InstalledBoardParts();

    // Ready-room handlers.
    void BctNotiReadyFunc(const BctNotiReady& e);
    void ReadyAllFunc(const ReadyAll& e);
    void EnterGameFunc(const EnterGame& e);

    // ---- ordering and turns ----
    void BctOrderingStartFunc(const BctOrderingStart& e);
    // A game taken back after a dropped line has come in as it stands: the loading screen goes,
    // the game's music plays, and play is on (a new game gets there through its ordering).
    void ResumeGame();
    void AckOrderDiceFunc(const AckOrderDice& e);
    void BctOrderListFunc(const BctOrderList& e);
    void BctTurnFunc(const BctTurn& e);
    void BctTurnDiceFunc(const BctTurnDice& e);

    // ---- the action stream ----
    void BctActionFunc(const BctAction& e);
    // Shows a print message (FULL_BUILDING shows nothing) and reports ERROR after it.
    void Print(PrintType type);
    // A tap on a tile (the board's tile picker): handled by the current touch mode.
    void SelectTile(ITileInfo* tile);
    // Runs the callback (if any) after `seconds` of game time.
    void DelayAction(float seconds, std::function<void()> callback);
    // The piece of uid plays `key` after `delay`, then `keyAfter`; callback when it has ended.
    void CharAnimation(const std::string& uid, const std::string& key, float delay = 0.0f,
                       const std::string& keyAfter = "idle2", std::function<void()> callback = {});
    // The player-information and tile-information updates of the mirror.
    void PlayerInfoUpdate(const boost::json::value& data);
    void TileInfoUpdate(const boost::json::value& data);

    // ---- property ----
    void BuyBuilding(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void BuyVacation(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void BtcBuyLandFunc(const BtcBuyLand& e);
    void SetResortMultiplier(const std::optional<std::vector<std::string>>& resorts, const std::string& owner);
    void Pay(const boost::json::value& data);
    void Pay(const std::string& from, std::int64_t fromMoney, const std::string& to, std::int64_t toMoney,
             std::int64_t amount, CardCode card);
    void Pay(const std::string& from, const std::string& to, std::int64_t amount);
    // The HUD's notice line for a payment: who paid whom how much, for PAYMENT_LINE_SECONDS.
    void PaymentLine(const std::string& from, const std::string& to, std::int64_t amount);
    static constexpr float PAYMENT_LINE_SECONDS = 3.0f;
    // The money effect between two HUD anchors; reports `code` when it has played. Nothing is
    // reported when the effect cannot be made.
    void PlayPayAnimation(EAction code, std::int64_t amount, int fromAnchor, int toAnchor = 0);
    void SelectTakeOver(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void BctTakeOverFunc(const BctTakeOver& e);
    void TakeOverTo(const std::string& previousOwner, const std::string& newOwner, const std::string& tileId);
    void LandEvent(ActionTarget target, const std::string& owner, const boost::json::value& data);
    // A tile sold back to the bank ("landid", "price"): it is cleared on the board; the money
    // follows in the server's next player information.
    void SellLand(const std::string& owner, const boost::json::value& data);
    void LackOfMarble(ActionTarget target, const std::string& owner, const boost::json::value& data);
    Engine::Routine BankruptProc(ActionTarget target, std::string owner, boost::json::value data);

    // ---- special tiles and cards ----
    void EnterJail(const std::string& owner);
    void JailNoti(ActionTarget target, const std::string& owner, const std::string& tileId);
    void BctMisteryHoleFunc(const BctJail& e);
    void AckJailFunc(const AckJail& e);
    void EnterCruise(const std::string& owner);
    void WorldTour(ActionTarget target, const std::string& owner);
    void BtcWorldTourFunc(const BtcWorldTour& e);
    void EnterStartCell(const std::string& owner);
    void Olympic(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void BctOlympicFunc(const BctOlympic& e);
    void AskUsingItem(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void SelectCard(ActionTarget target, const std::string& owner, const boost::json::value& data);
    void CardCollect(ActionTarget target, const std::string& owner, const boost::json::value& data);

    // ---- auction ----
    void BctAuctionBegin(const Velmor::BctAuctionBegin& e);
    void Auction_Select(ITileInfo* tile);
    void StartAuction(ActionTarget target, const std::string& owner, const boost::json::value& data);

    // ---- end of the game ----
    void GameResult(ActionTarget target, const std::string& owner, const boost::json::value& data);

    // Ends the game on this side: the result panel, the in-game HUD and the information panels
    // are destroyed, the top bar and main menu shown, the menu background switched back on.
    void GameEnd();
    // Removes the board, the dice, the pieces and the money effects in flight, and stops the
    // game's delayed steps, so that nothing of the game plays on after it.
    void Clear();

    // Room parameters (written by the room manager).
    std::string MapID;
    std::string GameID;
    std::int64_t BuyIn = 0;
    std::string OwnerID;
    std::int32_t Maxium = 0;
    std::int32_t Current = 0;

    // The HUD corner (anchor 0 to 3) of each player; the in-game HUD fills it.
    std::map<std::string, int> UserObjectPosition;
    // The olympic effect most recently placed.
    Engine::Ref<Engine::GameObject> obj_FX_Olympic;

    // The seats of a game: lists of players longer than this are cut to it.
    static constexpr std::size_t MAX_PLAYERS = 4;

    // Resources and names the game flow uses.
    static constexpr const char* MAP_ID = "Dx_Board";
    static constexpr const char* MAP_DATA_ID = "Basic";
    static constexpr const char* MONEY_EFFECT = "Model/FX_Money_take01";
    static constexpr const char* OLYMPIC_EFFECT = "Effect/Fx_Olympics";
    static constexpr float LOADING_COMPLETE_DELAY = 2.0f;
    static constexpr float PRINT_SECONDS = 3.0f;

    // The menu background object and the message it understands ("1" on, "0" off).
    static constexpr const char* UI_MESH_OBJECT = "UIMesh";
    static constexpr const char* UI_MESH_MESSAGE = "SetMenuBackground";

protected:
    void Start() override;
    void SingletonOnDestroy() override;

private:
    void SetMenuBackground(bool on);
    // The local player is uid (never for an empty uid).
    static bool IsMe(const std::string& uid);
    static void SendActionEnd(EAction code);
    // Status line for a waiting player: the string-table text of key; Clear: the empty text.
    static void StatusText(const std::string& owner, const std::string& key);
    static void ClearStatus(const std::string& owner);
    // A full-screen notice whose callback runs when it has played (at once when no screen shows
    // notices, so that no step waits for a notice nobody plays).
    static void ShowImageNotice(eImageNotice notice, std::function<void()> callback);
    static void PlaySound(const std::string& key);
    static void HideAllInfo();
    // The player's HUD anchor (0 to 3), or -1.
    int AnchorOf(const std::string& uid) const;
    // A tile of the current board, or null (logged with `who`).
    ITileInfo* FindTile(const std::string& tileId, const char* who) const;
    // Throws the dice and reports `code` when the throw has played (at once without dice).
    void ThrowDice(std::array<std::int32_t, 2> values, EAction code, bool otherUser);
    void CreateMap();
    Engine::Routine DelayRoutine(float seconds, std::function<void()> callback);
    // The open question: opening one (closing the one before), and the server moving past it
    // (a closed pick puts the touch mode back on tile information).
    std::uint64_t Ask(QuestionKind kind, const std::string& owner);
    void MovedPast(Outcome outcome);
    void PickClosed();
    Engine::Routine PurchaseRoutine(std::string owner, std::string tileId,
                                    std::optional<std::vector<std::int32_t>> buildList,
                                    std::optional<std::vector<std::string>> resorts,
                                    std::optional<std::vector<Velmor::MonopolySet>> monopoly);
    void PrintFailPacket(const Protocol::PrintPayload& failure);
    // A toll multiplier with its fraction dropped; none when not finite or out of the int range.
    static std::optional<std::int32_t> WholeMultiplier(float ratio) noexcept;
    // A multiplier in its shortest form (2 gives "2", 1.5 gives "1.5").
    static std::string ShortestText(float value);

    UserTable m_UserDatas;
    GamePhase mPhase = GamePhase::None;
    TileSelectType mTileSelectType = TileSelectType::TileSelect_TileInfo;
    Engine::Ref<Engine::GameObject> mObjParent;
    std::string mSelectTile;
    std::string m_TurnOwner;
    // The parts of the current game: the interface and its component (which says whether the
    // part still exists).
    IMap* m_IMap = nullptr;
    Engine::Ref<Engine::Component> m_MapComponent;
    IAvatar* m_IAvatar = nullptr;
    Engine::Ref<Engine::Component> m_AvatarComponent;
    IDice* m_IDice = nullptr;
    Engine::Ref<Engine::Component> m_DiceComponent;
    // Effects of the game that live outside the board (the money effects) until they end.
    std::vector<Engine::Ref<Engine::GameObject>> m_Effects;
    OpenQuestion m_Question;
    bool m_Registered = false;
    Subscriptions m_Subscriptions;
};

}  // namespace Velmor
