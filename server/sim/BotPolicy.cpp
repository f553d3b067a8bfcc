/*
 * Turns policy names into BotPolicy values and a policy into the BotMind that plays it. A list is
 * all or nothing: each comma-separated name must parse, or the result is none.
 */
#include "server/sim/BotPolicy.h"

#include "server/sim/CarefulMind.h"
#include "server/sim/RandomMind.h"

#include <boost/algorithm/string/split.hpp>

#include <string>

namespace VelmorServer {

std::optional<BotPolicy> ParseBotPolicy(std::string_view name) {
    if (name == "random") return BotPolicy::Random;
    if (name == "careful") return BotPolicy::Careful;
    return std::nullopt;
}

std::optional<std::vector<BotPolicy>> ParseBotPolicies(std::string_view text) {
    std::vector<std::string> names;
    // Empty text splits into one empty name, as does a trailing comma, and ParseBotPolicy refuses
    // it.
    boost::algorithm::split(names, text, [](char c) { return c == ','; });
    std::vector<BotPolicy> policies;
    for (const auto& name : names) {
        const auto policy = ParseBotPolicy(name);
        if (!policy) return std::nullopt;
        policies.push_back(*policy);
    }
    return policies;
}

std::unique_ptr<BotMind> MakeBotMind(BotPolicy policy, std::uint64_t seed) {
    if (policy == BotPolicy::Random) return std::make_unique<RandomMind>(seed);
    return std::make_unique<CarefulMind>();
}

}  // namespace VelmorServer
