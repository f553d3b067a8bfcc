/*
 * Mirrors the room and its game on this client and plays the server's records out on the board and
 * in the UI. Records arrive over the event bus once Init has subscribed; the handlers update the
 * player table, phase, turn owner and touch mode, and tell the UI through notifications. Entering
 * a game builds the board and pieces through factories that must be installed beforehand, the dice
 * follow at the first throw, and Clear takes them all down again. Steps that take time to show end
 * in SendActionEnd, which reports them to the server. Board, pieces, dice and UI may each be
 * absent, and the flow then goes on without them.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/eImageNotice.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/ResetRegistry.h"
#include "model/GameInfo.h"
#include "rules/TollRules.h"
#include "game/BoardContext.h"
#include "game/IAvatar.h"
#include "game/IDice.h"
#include "game/IMap.h"
#include "game/ITileInfo.h"
#include "net/EventManager.h"
#include "net/Server.h"
#include "net/records/AckJail.h"
#include "net/records/AckOrderDice.h"
#include "net/records/BctAction.h"
#include "net/records/BctAuctionBegin.h"
#include "net/records/BctJail.h"
#include "net/records/BctNotiReady.h"
#include "net/records/BctOlympic.h"
#include "net/records/BctOrderList.h"
#include "net/records/BctOrderingStart.h"
#include "net/records/BctTakeOver.h"
#include "net/records/BctTurn.h"
#include "net/records/BctTurnDice.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/BtcWorldTour.h"
#include "net/records/EnterGame.h"
#include "net/records/ReadyAll.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/UINotiManager.h"

namespace Velmor {

namespace {
constexpr const char* OBJECTS_PARENT_NAME = "Objects";

// Without a bus the event is dropped, so handlers can raise events without checking for a UI
// first.
void RaiseUI(const UINotification& e) {
    if (UINotiManager* bus = UINotiManager::Instance()) bus->Raise(e);
}


// A function-local static is built on first use, so a provider can be installed during start-up
// whatever the order in which other statics are initialised.
std::function<std::string()>& MyUidProvider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

// Returns the one shared set of factories. The first call also registers a reset hook, once,
// through the static initialiser. The hook empties the set in place, so a reference obtained
// earlier stays valid but may find its factories empty; callers therefore test each factory before
// calling it.
BoardParts& GameManager::InstalledBoardParts() {
    static BoardParts parts;
    static const bool registered = [] {
        Engine::ResetRegistry::Add([] { parts = BoardParts{}; });
        return true;
    }();
    (void)registered;
    return parts;
}

void GameManager::SetBoardParts(BoardParts parts) { InstalledBoardParts() = std::move(parts); }

void GameManager::Init() {
    // A second call must not subscribe again, or one record would run its handler twice.
    if (m_Registered) return;
    m_Registered = true;
    // One listener per in-game record, in the order of the game's message table, for the whole run.
    EventManager& bus = EventManager::Instance();
    // Each subscription is tied to this object and collected in m_Subscriptions, which
    // SingletonOnDestroy clears. A new handler belongs in this list too, otherwise it would
    // outlive the manager on the bus.
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctNotiReadyFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::ReadyAllFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::EnterGameFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctOrderingStartFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::AckOrderDiceFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctOrderListFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctTurnFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctTurnDiceFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctActionFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctMisteryHoleFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::AckJailFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BtcWorldTourFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BtcBuyLandFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctTakeOverFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctOlympicFunc);
    m_Subscriptions += bus.Subscribe(this, &GameManager::BctAuctionBegin);
}

void GameManager::SingletonOnDestroy() {
    m_Subscriptions.Clear();
    // Lets a later Init subscribe afresh.
    m_Registered = false;
}

// When the scene has no such object the reference stays empty, and Parent() hands null to the dice
// and the board.
void GameManager::Start() { mObjParent = Engine::GameObject::FindInScenes(OBJECTS_PARENT_NAME); }

// Replaces the record in place when uid is already a key, so the player keeps their position in
// the table; otherwise appends it. The return right after the move matters, because data is
// empty-handed from then on.
void GameManager::SetUserData(PlayerData data, const std::string& uid) {
    for (auto& [key, value] : m_UserDatas) {
        if (key == uid) {
            value = std::move(data);
            return;
        }
    }
    // Appending may reallocate the vector, and RemoveUserData shifts the entries behind the erased
    // one. Pointers from GetUserDataReferUID or GetUserData must therefore not be kept across a
    // change to the table.
    m_UserDatas.emplace_back(uid, std::move(data));
}

void GameManager::RemoveUserData(const std::string& uid) {
    auto it = std::find_if(m_UserDatas.begin(), m_UserDatas.end(), [&](const auto& e) { return e.second.ID == uid; });
    if (it != m_UserDatas.end()) m_UserDatas.erase(it);
}

PlayerData* GameManager::GetUserDataReferUID(const std::string& uid) {
    if (uid.empty()) {
        Engine::Log::Warning("[GameManager.GetUserDataReferUID] UID was empty");
        return nullptr;
    }
    for (auto& [key, value] : m_UserDatas)
        if (key == uid) return &value;
    Engine::Log::Warning("Not found UserHudData refer uid");
    return nullptr;
}

std::string GameManager::MyUID() {
    const auto& provider = MyUidProvider();
    return provider ? provider() : std::string();
}

void GameManager::SetMyUidProvider(std::function<std::string()> provider) { MyUidProvider() = std::move(provider); }

PlayerData* GameManager::GetMyUserData() { return GetUserDataReferUID(MyUID()); }

// Seats are matched on the record's Position, not on the order of the table. An empty seat is an
// ordinary answer, so unlike the lookup by uid nothing is logged.
PlayerData* GameManager::GetUserData(int pos) {
    if (pos < 0 || pos > 3) return nullptr;
    for (auto& entry : m_UserDatas)
        if (entry.second.Position == pos) return &entry.second;
    return nullptr;
}

bool GameManager::PlayerIsOwner() const { return MyUID() == OwnerID; }

bool GameManager::IsAllReady() const {
    // Compares the number of players marked Set with the room's seats, not with the players
    // present: with Maxium 4, three players who are all ready give 3 >= 4, which is false.
    const auto ready = std::count_if(m_UserDatas.begin(), m_UserDatas.end(),
                                     [](const auto& e) { return e.second.ReadyState == GameReady::Set; });
    return ready >= Maxium;
}

void GameManager::BctNotiReadyFunc(const BctNotiReady& e) {
    for (auto& [key, value] : m_UserDatas) {
        if (key == e.UID()) {
            value.ReadyState = e.OnReady() ? GameReady::Set : GameReady::Init;
            RaiseUI(UIEvent::ReadyState());
            return;
        }
    }
    // A player not in the room's table: nothing to redraw.
}

void GameManager::ReadyAllFunc(const ReadyAll& e) {
    (void)e;
    Engine::Log::Info("[RECV] ReadAll");
    RaiseUI(UIEvent::ReadyAll());
}

void GameManager::EnterGameFunc(const EnterGame& e) {
    (void)e;
    mPhase = GamePhase::Ready;
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_PanelReadyUI(true);
        ui->HideUI_PanelTopBar(true);
        ui->ShowUI_PanelLoading(std::make_shared<UICommonData>());
    }
    RaiseUI(UIEvent::ReadyState());
    // Every seat starts the game holding the room's buy-in; what the room showed of a player's
    // money was the account's. The server's player updates take over from here.
    if (BuyIn > 0)
        for (auto& [uid, player] : m_UserDatas) player.Marble = player.Total = BuyIn;
    // Comes after the buy-in has been written to the players, so that board parts reading the
    // table while they are created already see the game's money. The loop below needs the pieces
    // that this call makes.
    CreateMap();
    if (IAvatar* avatar = Avatar()) {
        for (const auto& [uid, player] : m_UserDatas) {
            avatar->SetActiveAvatar(uid, true);
            avatar->SetAvatarToTile(uid, player.CurrentPos);
        }
    }
    SetMenuBackground(false);
}

// Clear has to come first: AddBoard would overwrite the references to the old board and leave it
// in the scene. Clear also stops all coroutines, so it must never move below the DelayAction at
// the end.
void GameManager::CreateMap() {
    // A game entered again without an end in between starts from a fresh board.
    if (Map() || Avatar()) Clear();
    GameInfo::Instance().SetDefaultInfo(MAP_ID, MAP_DATA_ID, 0);
    AddBoard();
    const BoardParts& parts = InstalledBoardParts();
    if (parts.addAvatar) {
        if (IAvatar* avatar = parts.addAvatar(*gameObject(), MakeBoardContext())) {
            // The interface and its component are stored before Create runs, so Avatar() already
            // answers during it.
            m_IAvatar = avatar;
            m_AvatarComponent = avatar->Component();
            avatar->Create();
        }
    }
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI_PanelIngameUI(std::make_shared<UIData>(), UILocation::Center);
    // Reported after 2 seconds of game time whether or not a board could be made. Leaving the game
    // sooner stops the coroutine, and then no report is sent.
    DelayAction(LOADING_COMPLETE_DELAY, [] { SendActionEnd(EAction::LoadingComplete); });
}

IMap* GameManager::AddBoard() {
    const BoardParts& parts = InstalledBoardParts();
    if (parts.addMap) {
        if (IMap* map = parts.addMap(*gameObject(), MakeBoardContext())) {
            m_IMap = map;
            m_MapComponent = map->Component();
            // A map that fails to create is logged and not loaded, but it remains the current
            // board, so Clear still removes it.
            if (map->Create(MAP_ID))
                map->Load();
            else
                Engine::Log::Error(std::string("[CreateMap] the board could not be created from ") + MAP_ID);
        }
    } else {
        Engine::Log::Warning("[CreateMap] no board is installed; the game is played without one");
    }
    return Map();
}

// The context holds callbacks, not copies: each call reads the manager as it is at that moment, so
// a later change of buy-in or of a player's tile is seen. The first, second and fourth capture
// this, so they must not be called once the manager is gone.
std::shared_ptr<const BoardContext> GameManager::MakeBoardContext() {
    auto context = std::make_shared<BoardContext>();
    context->players = [this]() -> BoardContext::PlayerTable& { return m_UserDatas; };
    context->buyIn = [this] { return BuyIn; };
    context->me = [] { return MyUID(); };
    context->piecesParent = [this] { return Parent(); };
    return context;
}

// The raw interface pointer cannot tell that its part was destroyed; the component reference can.
// Read m_IMap and m_IAvatar through these two getters rather than directly.
IMap* GameManager::Map() const { return m_MapComponent ? m_IMap : nullptr; }
IAvatar* GameManager::Avatar() const { return m_AvatarComponent ? m_IAvatar : nullptr; }

IDice* GameManager::Dice() {
    if (m_DiceComponent) return m_IDice;
    // The dice were never made or have been destroyed since, so the old pointer is dropped before
    // a new lookup.
    m_IDice = nullptr;
    const BoardParts& parts = InstalledBoardParts();
    if (!parts.findOrAddDice) return nullptr;
    if (IDice* dice = parts.findOrAddDice(*gameObject())) {
        m_IDice = dice;
        m_DiceComponent = dice->Component();
    }
    return m_DiceComponent ? m_IDice : nullptr;
}

std::uint64_t GameManager::Ask(QuestionKind kind, const std::string& owner) { return m_Question.Open(kind, owner, Map()); }

void GameManager::MovedPast(Outcome outcome) {
    // The touch mode is looked at only when the question reports that this outcome ended a pick.
    if (m_Question.OnOutcome(outcome, Map())) PickClosed();
}

void GameManager::PickClosed() {
    // Only a pick still waiting for its tap gives the taps back to tile information; one the
    // player answered left the touch mode to what came after it.
    if (mTileSelectType == TileSelectType::TileSelect_CruiseTravel || mTileSelectType == TileSelectType::TileSelect_Olympic ||
        mTileSelectType == TileSelectType::TileSelect_Auction)
        mTileSelectType = TileSelectType::TileSelect_TileInfo;
}

// Takes down what belongs to one game and leaves the player table and the room fields alone.
void GameManager::Clear() {
    // Goes first because closing the question is handed the map, which must still exist.
    m_Question.Close(Map());
    if (IMap* map = Map()) {
        map->Clear();
        // Destroys the component, not its object: the factories are given the manager's own object
        // as host, and destroying that would take the manager with it.
        Engine::Destroy(m_MapComponent.Get());
    }
    if (m_DiceComponent) Engine::Destroy(m_DiceComponent.Get());
    if (IAvatar* avatar = Avatar()) {
        avatar->Clear();
        Engine::Destroy(m_AvatarComponent.Get());
    }
    // Emptying pointers and references together makes Map(), Avatar() and the dice count as absent
    // at once, so a CreateMap that follows starts from nothing.
    m_IMap = nullptr;
    m_MapComponent = nullptr;
    m_IDice = nullptr;
    m_DiceComponent = nullptr;
    m_IAvatar = nullptr;
    m_AvatarComponent = nullptr;
    // An effect that has already ended leaves an empty reference here, hence the check.
    for (const auto& effect : m_Effects)
        if (Engine::GameObject* o = effect.Get()) Engine::Destroy(o);
    m_Effects.clear();
    // Pending DelayAction callbacks are dropped without being run, so no step of the old game
    // reaches the next one.
    StopAllCoroutines();
}

// ---- ordering and turns ----

void GameManager::BctOrderingStartFunc(const BctOrderingStart& e) {
    (void)e;
    mPhase = GamePhase::Ordering;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BGM("BGM_Game");
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelLoading(true);
    RaiseUI(UIEvent::OrderingStart());
}

void GameManager::ResumeGame() {
    mPhase = GamePhase::Play;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_BGM("BGM_Game");
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_PanelLoading(true);
    Engine::Log::Info("[GameManager] the game is back as it stands");
}

void GameManager::AckOrderDiceFunc(const AckOrderDice& e) {
    // Only the player who rolled throws dice and reports OrderDiceEnd; the others just get the UI
    // event with the two values.
    if (IsMe(e.Owner)) ThrowDice(e.Dice(), EAction::OrderDiceEnd, false);
    RaiseUI(UIEvent::AckOrderDice(e.Owner, {e.Dice()[0], e.Dice()[1]}));
}

void GameManager::BctOrderListFunc(const BctOrderList& e) { RaiseUI(UIEvent::SortOrderListRefresh(e)); }

void GameManager::BctTurnFunc(const BctTurn& e) {
    // Closes what was still being asked before the new turn's state and buttons are set.
    MovedPast(Outcome::Turn);
    mPhase = GamePhase::Play;
    // Kept because BctTurnDiceFunc takes the roller from here to tell an own throw from another
    // player's.
    m_TurnOwner = e.OwnerUID;
    if (IsMe(e.OwnerUID)) {
        ClearStatus(e.OwnerUID);
        RaiseUI(UIEvent::ShowDice(true, e.IsDoubleTurn));
    } else {
        // The Korean sentence, saying that the dice are being rolled, is itself the key looked up
        // in the string table.
        StatusText(e.OwnerUID, "주사위를 굴리는 중입니다");
        RaiseUI(UIEvent::ShowDice(false, e.IsDoubleTurn));
    }
    RaiseUI(UIEvent::TurnChangeRefresh(e.OwnerUID));
}

void GameManager::BctTurnDiceFunc(const BctTurnDice& e) {
    mTileSelectType = TileSelectType::TileSelect_None;
    // The turn's roll is made (the server rolls for a player who waits too long): the roll button
    // goes, so that it cannot ask for a second one.
    RaiseUI(UIEvent::ShowDice(false));
    // Unlike the ordering roll, this throw is shown and reported for every player's turn; the last
    // argument only says whether somebody else is rolling.
    ThrowDice(e.Dice(), EAction::TurnDiceEnd, !IsMe(m_TurnOwner));
}

void GameManager::ThrowDice(std::array<std::int32_t, 2> values, EAction code, bool otherUser) {
    IDice* dice = Dice();
    if (dice == nullptr) {
        Engine::Log::Warning("[GameManager] no dice to throw; the throw counts as shown");
        SendActionEnd(code);
        return;
    }
    // The callback captures just the code and calls a static function, so it does not depend on
    // the manager when the throw ends.
    dice->CreateDiceObj(values, Parent(), otherUser, [code] { SendActionEnd(code); });
}

// ---- shared helpers ----

bool GameManager::IsMe(const std::string& uid) { return !uid.empty() && uid == MyUID(); }

void GameManager::SendActionEnd(EAction code) {
    // Without a server object the report is silently dropped.
    if (Server* server = Server::Instance()) server->NOTI_ACTION_END(code);
}

void GameManager::StatusText(const std::string& owner, const std::string& key) {
    RaiseUI(UIEvent::MainStatusText(owner, TableManager::Instance().GetString(key)));
}

void GameManager::ClearStatus(const std::string& owner) { RaiseUI(UIEvent::MainStatusText(owner, std::string())); }

void GameManager::ShowImageNotice(eImageNotice notice, std::function<void()> callback) {
    UINotiManager* bus = UINotiManager::Instance();
    if (bus == nullptr || bus->ListenerCount<UIEvent::ImageNotice>() == 0) {
        if (callback) callback();
        return;
    }
    bus->Raise(UIEvent::ImageNotice(notice, std::move(callback), true));
}

void GameManager::PlaySound(const std::string& key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One(key);
}

void GameManager::HideAllInfo() {
    if (UIManager* ui = UIManager::Instance()) ui->HideUI_AllInfo();
}

int GameManager::AnchorOf(const std::string& uid) const {
    // Uses find rather than indexing, which would add an entry for an unknown player. A stored
    // anchor outside 0 to 3 counts as unknown too.
    auto it = UserObjectPosition.find(uid);
    if (it == UserObjectPosition.end() || it->second < 0 || it->second > 3) return -1;
    return it->second;
}

ITileInfo* GameManager::FindTile(const std::string& tileId, const char* who) const {
    IMap* map = Map();
    // An empty id is not passed to the map; it ends in the same null and warning as a missing
    // board or an unknown tile.
    ITileInfo* tile = map != nullptr && !tileId.empty() ? map->FindTile(tileId) : nullptr;
    if (tile == nullptr) Engine::Log::Warning(std::string(who) + " tile not on the board: " + tileId);
    return tile;
}

void GameManager::DelayAction(float seconds, std::function<void()> callback) {
    StartCoroutine(DelayRoutine(seconds, std::move(callback)));
}

// The parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once the caller returns during the wait.
Engine::Routine GameManager::DelayRoutine(float seconds, std::function<void()> callback) {
    co_await Engine::WaitForSeconds(seconds);
    if (callback) callback();
}

// Without pieces the callback runs immediately, whatever delay was asked for.
void GameManager::CharAnimation(const std::string& uid, const std::string& key, float delay,
                                const std::string& keyAfter, std::function<void()> callback) {
    if (IAvatar* avatar = Avatar()) {
        avatar->PlayAnimation(uid, key, delay, keyAfter, std::move(callback));
        return;
    }
    // No pieces: nothing plays, and what waits for the clip goes on.
    if (callback) callback();
}

void GameManager::GameEnd() {
    // Comes before the panels change, so that no delayed step of the game can act on the menu.
    Clear();
    if (UIManager* ui = UIManager::Instance()) {
        ui->HideUI_GameResult(true);
        ui->HideUI_PanelIngameUI(true);
        ui->HideUI_AllInfo();
        ui->ShowUI_PanelTopBar(nullptr, UILocation::Center);
        ui->ShowUI_PanelMainUI(std::make_shared<UIMainUIData>(), UILocation::Center);
    }
    SetMenuBackground(true);
}

void GameManager::SetMenuBackground(bool on) {
    // A scene without this object simply keeps its background.
    if (Engine::GameObject* mesh = Engine::GameObject::FindInScenes(UI_MESH_OBJECT))
        mesh->SendMessage(UI_MESH_MESSAGE, on ? "1" : "0");
}

std::optional<std::int32_t> GameManager::WholeMultiplier(float ratio) noexcept {
    return Common::TollRules::WholeMultiplier(ratio);
}

std::string GameManager::ShortestText(float value) {
    char buffer[32];
    // Called without a precision, to_chars writes the shortest digits that read back as the same
    // float, independent of locale: 0.1f gives 0.1 and not a long tail of digits. It adds no
    // terminating zero, so the string is built from the range up to ptr.
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

}  // namespace Velmor
