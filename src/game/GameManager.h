#pragma once
// The game manager: the mirror of the current room and game (players by user identifier, the
// room's parameters, the phase) and the handlers that play the server's broadcasts. The room
// manager fills the player table and room fields from the room messages; the in-game handlers
// update them; panels, the HUD and the board read them. Nothing here is authoritative.
//
// The local player is the table's entry under the signed-in account's id (the `id` of the login
// answer), which is also the guest code on servers that use it as the id. The account layer sits
// above this one, so it hands that id over through a provider installed at start-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GamePhase.h"
#include "core/MonoSingleton.h"
#include "core/TileSelectType.h"
#include "engine/scene/Ref.h"
#include "game/model/PlayerData.h"

namespace Engine {
class GameObject;
}

namespace Velmor {

class BctNotiReady;
class ReadyAll;
class EnterGame;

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

    // Ready-room handlers.
    void BctNotiReadyFunc(const BctNotiReady& e);
    void ReadyAllFunc(const ReadyAll& e);
    void EnterGameFunc(const EnterGame& e);

    // Ends the game on this side: the result panel, the in-game HUD and the information panels
    // are destroyed, the top bar and main menu shown, the menu background switched back on.
    void GameEnd();
    // Removes the board, the dice and the pieces.
    void Clear();

    // Room parameters (written by the room manager).
    std::string MapID;
    std::string GameID;
    std::int64_t BuyIn = 0;
    std::string OwnerID;
    std::int32_t Maxium = 0;
    std::int32_t Current = 0;

    // The menu background object and the message it understands ("1" on, "0" off).
    static constexpr const char* UI_MESH_OBJECT = "UIMesh";
    static constexpr const char* UI_MESH_MESSAGE = "SetMenuBackground";

protected:
    void Start() override;
    void SingletonOnDestroy() override;

private:
    void SetMenuBackground(bool on);

    UserTable m_UserDatas;
    GamePhase mPhase = GamePhase::None;
    TileSelectType mTileSelectType = TileSelectType::TileSelect_TileInfo;
    Engine::Ref<Engine::GameObject> mObjParent;
    bool m_Registered = false;
    // Expires with the manager: the bus skips and drops its listeners from then on.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace Velmor
