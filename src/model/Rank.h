#pragma once
// One row of a game's final ranking.
#include <cstdint>
#include <string>

namespace Velmor {

struct Rank {
    std::int32_t rank = 0;    // 0 for the winner
    std::string id;           // user identifier
    std::int64_t marble = 0;  // final assets
};

}  // namespace Velmor
