#include "server/store/StoreService.h"

#include "core/ItemCategory.h"

#include <exception>

namespace VelmorServer {

using Velmor::PacketReason;

namespace {
StoreOutcome Refuse(PacketReason reason, std::string note) { return {false, reason, std::move(note)}; }
}  // namespace

StoreService::StoreService(const StoreCatalog& catalog, AccountStore& accounts, bool freeGems)
    : m_Catalog(catalog), m_Accounts(accounts), m_FreeGems(freeGems) {}

StoreOutcome StoreService::Commit(Account& account, Account changed, const OwnedCharacter* added, std::string note) {
    try {
        m_Accounts.Save(changed, added);
    } catch (const std::exception& e) {
        return Refuse(PacketReason::Unknown, std::string("could not save: ") + e.what());
    }
    account = std::move(changed);
    return {true, PacketReason::Unknown, std::move(note)};
}

StoreOutcome StoreService::BuyCoin(Account& account, const std::string& productId) {
    const auto* product = m_Catalog.FindCoin(productId);
    if (product == nullptr) return Refuse(PacketReason::Unknown, "no coin product " + productId);
    if (account.gem < product->gemPrice) return Refuse(PacketReason::LackOfGem, "not enough gems for " + productId);
    if (account.coin > MAX_COIN - product->coin) return Refuse(PacketReason::Unknown, "coin balance limit");
    Account changed = account;
    changed.gem -= product->gemPrice;
    changed.coin += product->coin;
    return Commit(account, std::move(changed), nullptr, "bought " + productId);
}

StoreOutcome StoreService::BuyGem(Account& account, const std::string& productId) {
    const auto* product = m_Catalog.FindGem(productId);
    if (product == nullptr) return Refuse(PacketReason::Unknown, "no gem product " + productId);
    if (!m_FreeGems)
        return Refuse(PacketReason::Unknown, "gem packs need a payment provider; this server runs with --free-gems off");
    if (account.gem > MAX_GEM - product->gem) return Refuse(PacketReason::Unknown, "gem balance limit");
    Account changed = account;
    changed.gem += product->gem;
    return Commit(account, std::move(changed), nullptr, "granted free gem pack " + productId);
}

StoreOutcome StoreService::BuyCharacter(Account& account, const std::string& charId) {
    if (account.FindCharacter(charId) != nullptr) return Refuse(PacketReason::EXIST_CHARACTER, "already owns " + charId);
    const auto* product = m_Catalog.FindCharacter(charId);
    if (product == nullptr) return Refuse(PacketReason::Unknown, "no character product " + charId);
    Account changed = account;
    if (product->currency == Currency::Coin) {
        if (account.coin < product->price) return Refuse(PacketReason::LackOfCoin, "not enough coins for " + charId);
        changed.coin -= product->price;
    } else {
        if (account.gem < product->price) return Refuse(PacketReason::LackOfGem, "not enough gems for " + charId);
        changed.gem -= product->price;
    }
    OwnedCharacter owned;
    owned.uuid = charId;
    owned.id = charId;
    owned.category = Velmor::ToInt(Velmor::ItemCategory::Character);
    changed.characters.push_back(owned);
    return Commit(account, std::move(changed), &owned, "bought character " + charId);
}

StoreOutcome StoreService::ChangeMainCharacter(Account& account, const std::string& charId) {
    if (account.FindCharacter(charId) == nullptr)
        return Refuse(PacketReason::NOT_HAVE_CHARACTER, "does not own " + charId);
    Account changed = account;
    changed.mainCharacter = charId;
    return Commit(account, std::move(changed), nullptr, "main character " + charId);
}

}  // namespace VelmorServer
