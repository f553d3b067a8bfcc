#pragma once
// The players' pieces on the board: one Character per player, a model of the player's character
// in the player's colour. Places the pieces on their tiles, spreads pieces that share a tile,
// walks a piece along the path the server reported, tile by tile with a jump each, plays the
// salary effect on the start tile, and reports the end of the move to the server. It is the game's
// IAvatar; the players it draws come with the context the game manager hands it when it makes it.
// Each walk keeps its own path, salary and end callback, so walks that overlap do not mix.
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
#include "game/BoardContext.h"
#include "game/IAvatar.h"

namespace Engine {
class GameObject;
class Prefab;
}  // namespace Engine

namespace Velmor {

class PlayerData;
class Ingame_Map;

class Avatar : public Engine::Component, public IAvatar {
public:
    static constexpr const char* START_TILE = "Tile01";
    static constexpr const char* SALARY_FX = "Effect/FX_Pay_Effect";
    // A move list is cut to this many laps of the board.
    static constexpr std::size_t MAX_LAPS = 2;

    // What the pieces read of the game (the players, where the pieces go in the scene).
    void SetContext(std::shared_ptr<const BoardContext> context) { m_Context = std::move(context); }

    Engine::Component* Component() override { return this; }
    bool Create() override;
    void Clear() override;
    void SetActiveAvatar(const std::string& uid, bool shown) override;
    void SetAvatarToTile(const std::string& uid, const std::string& tileId) override;
    void AlignAvatar(const std::string& tileId);
    // Walks the piece along `moveList`; `salary` is the action's "salary" member or null when it
    // has none. `onEnd` runs when the walk is over, after MoveEnd was sent. False when no walk
    // starts (a list that is missing, not a list or empty; a player without a piece): then
    // nothing is sent or run.
    bool MoveAvatar(const std::string& uid, const boost::json::value* moveList, const boost::json::value* salary,
                    std::function<void()> onEnd = {});
    bool MoveAvatar(const std::string& uid, const boost::json::value& moveList, const boost::json::value* salary,
                    std::function<void()> onEnd) override {
        return MoveAvatar(uid, &moveList, salary, std::move(onEnd));
    }
    void PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                       std::function<void()> callback) override;
    Character* FindCharacterUID(const std::string& uid);
    Engine::GameObject* GetMoveEffect(const std::string& uid, Engine::Transform* parent);
    void EndMove(const PlayerData& player);

    const std::map<std::string, std::unique_ptr<Character>>& Avatars() const { return mAvatars; }
    const Engine::Vector3 IdleRot{0.0f, 45.0f, 0.0f};
    // Some walk is still playing.
    bool IsWalking() const { return m_Walks > 0; }

    // The piece's model path and name for a character model name and seat colour.
    static std::string PieceName(const std::string& model, const std::string& colour);
    static std::string PiecePath(const std::string& model, const std::string& colour);

private:
    // One walk: the player's tiles still ahead, whether the salary is paid on the start tile, and
    // what runs when it is over.
    struct Walk {
        std::string uid;
        std::deque<std::string> queue;
        bool salary = false;
        std::function<void()> onEnd;
    };
    std::unique_ptr<Character> CreatePiece(const PlayerData& player);
    Ingame_Map* Map() const;
    const BoardContext& Context() const;
    Engine::Routine StartRoutine(std::shared_ptr<Walk> walk, float delay);
    Engine::Routine StepRoutine(std::shared_ptr<Walk> walk, float stepDuration);

    std::map<std::string, std::unique_ptr<Character>> mAvatars;
    std::shared_ptr<const Engine::Prefab> SalaryFXObject;
    std::shared_ptr<const BoardContext> m_Context;
    int m_Walks = 0;
};

}  // namespace Velmor
