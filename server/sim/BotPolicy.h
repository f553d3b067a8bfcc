#pragma once
// How a bot chooses: at random among the legal answers (every decision kind exercised), or
// carefully, as a person would.
#include "server/sim/BotMind.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace VelmorServer {

enum class BotPolicy { Random, Careful };

// "random" or "careful"; none for anything else.
std::optional<BotPolicy> ParseBotPolicy(std::string_view name);
// One policy for every seat ("careful"), or one per seat separated by commas
// ("careful,random,careful,careful"); none when a name is unknown or the list is empty.
std::optional<std::vector<BotPolicy>> ParseBotPolicies(std::string_view text);
// The mind of the policy; the seed drives the random one.
std::unique_ptr<BotMind> MakeBotMind(BotPolicy policy, std::uint64_t seed);

}  // namespace VelmorServer
