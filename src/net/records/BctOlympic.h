#pragma once
// An olympic is held on a tile ("bct_olympic"), possibly moving from a former host.
#include <string>

#include "net/GameEvent.h"

namespace Velmor {

class BctOlympic final : public GameEvent {
public:
    explicit BctOlympic(boost::json::value packet);

    const std::string& TileID() const noexcept { return _tileID; }     // the host tile
    float ratio() const noexcept { return _ratio; }                    // its toll multiplier
    bool Previous() const noexcept { return _previous; }               // a former host is named
    const std::string& PTileID() const noexcept { return _ptitleID; }
    float Pratio() const noexcept { return _pratio; }                  // the former host's multiplier now

private:
    std::string _tileID;
    float _ratio = 1.0f;
    bool _previous = false;
    std::string _ptitleID;
    float _pratio = 1.0f;
};

}  // namespace Velmor
