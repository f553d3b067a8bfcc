#pragma once
// The players' pieces on the board: one Character per player, a model of the player's character
// in the player's colour. Places the pieces on their tiles, spreads pieces that share a tile,
// walks a piece along the path the server reported, tile by tile with a jump each, plays the
// salary effect on the start tile, and reports the end of the move to the server.
#include <boost/json/value.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "board/Character.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Prefab;
}  // namespace Engine

namespace Velmor {

class PlayerData;
class Ingame_Map;

class Avatar : public Engine::Component {
public:
    static constexpr const char* START_TILE = "Tile01";
    static constexpr const char* SALARY_FX = "Effect/FX_Pay_Effect";
    // A move list is cut to this many laps of the board.
    static constexpr std::size_t MAX_LAPS = 2;

    bool Create();
    void Clear();
    void SetActiveAvatar(const std::string& uid, bool shown);
    void SetAvatarToTile(const std::string& uid, const std::string& tileId);
    void AlignAvatar(const std::string& tileId);
    // Walks the piece along `moveList`; `salary` is the action's "salary" member or null when it
    // has none. `onEnd` runs when the walk is over, after MoveEnd was sent. False when no walk
    // starts (a list that is missing, not a list or empty; a player without a piece): then
    // nothing is sent or run.
    bool MoveAvatar(const std::string& uid, const boost::json::value* moveList, const boost::json::value* salary,
                    std::function<void()> onEnd = {});
    void PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                       std::function<void()> callback);
    Character* FindCharacterUID(const std::string& uid);
    Engine::GameObject* GetMoveEffect(const std::string& uid, Engine::Transform* parent);
    void EndMove(const PlayerData& player);

    const std::map<std::string, std::unique_ptr<Character>>& Avatars() const { return mAvatars; }
    const Engine::Vector3 IdleRot{0.0f, 45.0f, 0.0f};
    bool Salary = false;
    bool IsWalking() const { return m_Walking; }

    // The piece's model path and name for a character model name and seat colour.
    static std::string PieceName(const std::string& model, const std::string& colour);
    static std::string PiecePath(const std::string& model, const std::string& colour);

private:
    std::unique_ptr<Character> CreatePiece(const PlayerData& player);
    Ingame_Map* Map() const;
    Engine::Routine StartRoutine(std::deque<std::string> queue, std::string uid, float delay);
    Engine::Routine StepRoutine(std::string uid, float stepDuration);

    std::map<std::string, std::unique_ptr<Character>> mAvatars;
    std::shared_ptr<const Engine::Prefab> SalaryFXObject;
    std::deque<std::string> m_Queue;
    std::function<void()> m_OnEnd;
    bool m_Walking = false;
};

}  // namespace Velmor
