#pragma once
// What the store sells and what a new account starts with, read from the store data file
// (server/data/store.json, built into the server; --store FILE reads another).
#include "server/account/AccountStore.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorServer {

enum class Currency { Coin, Gem };

struct CoinProduct {
    std::string productId;
    std::int64_t gemPrice = 0;
    std::int64_t coin = 0;
};

struct GemProduct {
    std::string productId;
    std::int64_t gem = 0;
};

struct CharacterProduct {
    std::string id;
    Currency currency = Currency::Coin;
    std::int64_t price = 0;
};

class StoreCatalog {
public:
    // Throws std::runtime_error naming the fault when the text is not a valid catalog.
    static StoreCatalog FromJsonText(std::string_view text);
    static StoreCatalog FromFile(const std::filesystem::path& file);
    // The catalog built into the server.
    static StoreCatalog BuiltIn();

    const StartBalance& Start() const { return m_Start; }
    bool IsStartCharacter(const std::string& id) const;
    const std::vector<std::string>& StartCharacters() const { return m_StartCharacters; }
    const CoinProduct* FindCoin(const std::string& productId) const;
    const GemProduct* FindGem(const std::string& productId) const;
    const CharacterProduct* FindCharacter(const std::string& id) const;

private:
    StartBalance m_Start;
    std::vector<std::string> m_StartCharacters;
    std::vector<CoinProduct> m_Coin;
    std::vector<GemProduct> m_Gem;
    std::vector<CharacterProduct> m_Characters;
};

}  // namespace VelmorServer
