#pragma once
// What the game flow asks of the players' pieces (board/ implements it on its pieces component).
#include <boost/json/value.hpp>

#include <functional>
#include <string>

namespace Engine {
class Component;
}

namespace Velmor {

class IAvatar {
public:
    virtual ~IAvatar() = default;

    virtual Engine::Component* Component() = 0;

    // Creates every player's piece (hidden).
    virtual bool Create() = 0;
    // Destroys every piece.
    virtual void Clear() = 0;
    virtual void SetActiveAvatar(const std::string& uid, bool shown) = 0;
    virtual void SetAvatarToTile(const std::string& uid, const std::string& tileId) = 0;
    // Walks the piece along "moveList" (salary: the "salary" member, null when absent) and
    // reports MoveEnd when the walk is over, then runs onEnd. False when no walk started (a list
    // that is missing or empty, a player without a piece): then nothing is reported or run.
    virtual bool MoveAvatar(const std::string& uid, const boost::json::value& moveList,
                            const boost::json::value* salary, std::function<void()> onEnd) = 0;
    // Plays a one-off clip on the piece after `delay`, then `after`; callback when the clip ends
    // (at once when the piece cannot play it).
    virtual void PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                               std::function<void()> callback) = 0;
};

}  // namespace Velmor
