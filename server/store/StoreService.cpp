/*
 * Turns a purchase or a change of main character into a check and a relative account change, and
 * passes both to Commit. The check is a function because Commit may run it twice, on the account
 * as known at first and again after the store has refused the change. Product pointers and strings
 * are captured by reference, which holds because Commit finishes with them before the calling
 * method returns.
 */
#include "server/store/StoreService.h"

#include "core/ItemCategory.h"

#include <exception>
#include <optional>

namespace VelmorServer {

using Velmor::PacketReason;

namespace {
StoreOutcome Refuse(PacketReason reason, std::string note) { return {false, reason, std::move(note)}; }
}  // namespace

// The catalog and the account store are kept as references, so both must outlive this service.
StoreService::StoreService(const StoreCatalog& catalog, AccountStore& accounts, bool freeGems)
    : m_Catalog(catalog), m_Accounts(accounts), m_FreeGems(freeGems) {}

// The checks run on the account as this server last saw it; the change is then applied relative
// to the file and checked again there. When the file refuses it (another writer spent the
// balance or bought the character first), the account has been read back and the checks name the
// reason against what is really there.
StoreOutcome StoreService::Commit(Account& account, const Check& check, AccountChange change, std::string note) {
    if (auto refused = check(account)) return *refused;
    // The limits are set here for every change, so no caller can leave them out.
    change.maxGem = MAX_GEM;
    change.maxCoin = MAX_COIN;
    bool applied = false;
    try {
        applied = m_Accounts.Apply(account, change);
    } catch (const std::exception& e) {
        // A failed save becomes an ordinary refusal, so the caller gets an outcome and not the
        // exception.
        return Refuse(PacketReason::Unknown, std::string("could not save: ") + e.what());
    }
    if (applied) return {true, PacketReason::Unknown, std::move(note)};
    // For a price of 30 gems, a copy holding 50 passes the first check; if the file holds only 10,
    // Apply returns false and this second run answers LackOfGem.
    if (auto refused = check(account)) return *refused;
    // Reached when the account read back still passes the check; the change is not tried again.
    return Refuse(PacketReason::Unknown, "the account changed elsewhere; nothing was done");
}

StoreOutcome StoreService::BuyCoin(Account& account, const std::string& productId) {
    const auto* product = m_Catalog.FindCoin(productId);
    if (product == nullptr) return Refuse(PacketReason::Unknown, "no coin product " + productId);
    const auto check = [&](const Account& a) -> std::optional<StoreOutcome> {
        if (a.gem < product->gemPrice) return Refuse(PacketReason::LackOfGem, "not enough gems for " + productId);
        // The amount is taken from the limit and not added to the balance, so the sum cannot
        // overflow. A pack of 500 coins is accepted up to a balance of 999'999'999'999'500.
        if (a.coin > MAX_COIN - product->coin) return Refuse(PacketReason::Unknown, "coin balance limit");
        return std::nullopt;
    };
    AccountChange change;
    change.gem = -product->gemPrice;
    change.coin = product->coin;
    return Commit(account, check, change, "bought " + productId);
}

StoreOutcome StoreService::BuyGem(Account& account, const std::string& productId) {
    const auto* product = m_Catalog.FindGem(productId);
    if (product == nullptr) return Refuse(PacketReason::Unknown, "no gem product " + productId);
    // Tested after the lookup, so an unknown product is reported as such whether or not gems are
    // free.
    if (!m_FreeGems)
        return Refuse(PacketReason::Unknown, "gem packs need a payment provider; this server runs with --free-gems off");
    const auto check = [&](const Account& a) -> std::optional<StoreOutcome> {
        if (a.gem > MAX_GEM - product->gem) return Refuse(PacketReason::Unknown, "gem balance limit");
        return std::nullopt;
    };
    AccountChange change;
    change.gem = product->gem;
    return Commit(account, check, change, "granted free gem pack " + productId);
}

StoreOutcome StoreService::BuyCharacter(Account& account, const std::string& charId) {
    const auto* product = m_Catalog.FindCharacter(charId);
    const auto check = [&](const Account& a) -> std::optional<StoreOutcome> {
        // Ownership comes before the product test, so a character already owned but not on sale is
        // still answered with EXIST_CHARACTER.
        if (a.FindCharacter(charId) != nullptr) return Refuse(PacketReason::EXIST_CHARACTER, "already owns " + charId);
        if (product == nullptr) return Refuse(PacketReason::Unknown, "no character product " + charId);
        if (product->currency == Currency::Coin && a.coin < product->price)
            return Refuse(PacketReason::LackOfCoin, "not enough coins for " + charId);
        if (product->currency != Currency::Coin && a.gem < product->price)
            return Refuse(PacketReason::LackOfGem, "not enough gems for " + charId);
        return std::nullopt;
    };
    OwnedCharacter owned;
    owned.uuid = charId;
    owned.id = charId;
    owned.category = Velmor::ItemCategory::Character;
    AccountChange change;
    // The change is built before the check has run, so product may still be null here; the check
    // then refuses and the unpriced change is never applied. A price of 300 coins sets coin to
    // -300 and leaves gem alone.
    if (product != nullptr) (product->currency == Currency::Coin ? change.coin : change.gem) = -product->price;
    change.added = &owned;
    return Commit(account, check, change, "bought character " + charId);
}

StoreOutcome StoreService::ChangeMainCharacter(Account& account, const std::string& charId) {
    const auto check = [&](const Account& a) -> std::optional<StoreOutcome> {
        if (a.FindCharacter(charId) == nullptr) return Refuse(PacketReason::NOT_HAVE_CHARACTER, "does not own " + charId);
        return std::nullopt;
    };
    AccountChange change;
    // A pointer to the caller's string, which stays valid for the whole of Commit.
    change.mainCharacter = &charId;
    return Commit(account, check, change, "main character " + charId);
}

}  // namespace VelmorServer
