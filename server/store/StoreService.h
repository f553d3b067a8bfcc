#pragma once
// The store's purchases and the change of main character. Each either changes the account in one
// transaction, relative to the balances the file holds and checked there (never a balance written
// over from this server's copy), or leaves it exactly as it was and names the reason.
#include "server/account/AccountStore.h"
#include "server/store/StoreCatalog.h"

#include "core/PacketReason.h"

#include <functional>
#include <optional>
#include <string>

namespace VelmorServer {

struct StoreOutcome {
    bool ok = false;
    Velmor::PacketReason reason = Velmor::PacketReason::Unknown;
    std::string note;   // for the log line
};

class StoreService {
public:
    // Gems are held as 32-bit numbers by the client; coins are capped well inside 64 bits.
    static constexpr std::int64_t MAX_GEM = 2'000'000'000;
    static constexpr std::int64_t MAX_COIN = 1'000'000'000'000'000;

    StoreService(const StoreCatalog& catalog, AccountStore& accounts, bool freeGems);

    StoreOutcome BuyCoin(Account& account, const std::string& productId);
    StoreOutcome BuyGem(Account& account, const std::string& productId);
    StoreOutcome BuyCharacter(Account& account, const std::string& charId);
    StoreOutcome ChangeMainCharacter(Account& account, const std::string& charId);

private:
    // A refusal for the account as it stands, or none when the change may go ahead.
    using Check = std::function<std::optional<StoreOutcome>(const Account&)>;
    StoreOutcome Commit(Account& account, const Check& check, AccountChange change, std::string note);

    const StoreCatalog& m_Catalog;
    AccountStore& m_Accounts;
    bool m_FreeGems;
};

}  // namespace VelmorServer
