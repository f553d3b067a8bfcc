#include "server/account/AccountStore.h"

#include "server/account/SqliteError.h"

#include <ctime>
#include <vector>

namespace VelmorServer {

namespace {

// Each entry makes one schema version; new versions are appended, never edited.
const std::vector<const char*> MIGRATIONS = {
    // 1: accounts and their characters
    "CREATE TABLE accounts ("
    "  account_key INTEGER PRIMARY KEY,"
    "  public_id TEXT NOT NULL UNIQUE,"
    "  credential_mac BLOB NOT NULL UNIQUE,"
    "  nickname TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    "  main_character TEXT NOT NULL,"
    "  gem INTEGER NOT NULL CHECK (gem >= 0),"
    "  coin INTEGER NOT NULL CHECK (coin >= 0),"
    "  marble INTEGER NOT NULL CHECK (marble >= 0),"
    "  platform TEXT NOT NULL,"
    "  created TEXT NOT NULL,"
    "  last_login TEXT NOT NULL);"
    "CREATE TABLE characters ("
    "  account_key INTEGER NOT NULL REFERENCES accounts(account_key) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL,"
    "  uuid TEXT NOT NULL,"
    "  char_id TEXT NOT NULL,"
    "  category INTEGER NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  exp INTEGER NOT NULL,"
    "  count INTEGER NOT NULL,"
    "  PRIMARY KEY (account_key, char_id));",
};

constexpr const char* ACCOUNT_COLUMNS =
    "SELECT account_key, public_id, nickname, main_character, gem, coin, marble, platform, created, last_login "
    "FROM accounts ";

}  // namespace

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

AccountStore::AccountStore(const std::filesystem::path& file, ServerKey key) : m_Key(std::move(key)), m_Db(file) {
    m_Db.Migrate(MIGRATIONS);
}

std::optional<Account> AccountStore::ReadAccount(SqliteStatement& select) {
    if (!select.Step()) return std::nullopt;
    Account account;
    account.key = select.Int(0);
    account.id = select.Text(1);
    account.userKey = account.id;   // the client files the account under it
    account.nickname = select.Text(2);
    account.main_character = select.Text(3);
    account.gem = select.Int(4);
    account.coin = select.Int(5);
    account.marble = select.Int(6);
    account.platform = select.Text(7);
    account.create = select.Text(8);
    account.last = select.Text(9);
    account.inventory.emplace();   // sent even when it holds nothing
    select.Reset();
    LoadCharacters(account);
    return account;
}

void AccountStore::LoadCharacters(Account& account) {
    auto select = m_Db.Prepare(
        "SELECT uuid, char_id, category, level, exp, count FROM characters WHERE account_key = ?1 ORDER BY seq");
    select.Bind(1, account.key);
    while (select.Step()) {
        OwnedCharacter owned;
        owned.uuid = select.Text(0);
        owned.id = select.Text(1);
        owned.category = static_cast<Velmor::ItemCategory>(select.Int(2));
        owned.level = static_cast<std::int32_t>(select.Int(3));
        owned.exp = static_cast<std::int32_t>(select.Int(4));
        owned.count = static_cast<std::int32_t>(select.Int(5));
        account.Characters().push_back(std::move(owned));
    }
}

std::optional<Account> AccountStore::FindByCredential(std::string_view credential) {
    auto select = m_Db.Prepare(std::string(ACCOUNT_COLUMNS) + "WHERE credential_mac = ?1");
    select.BindBlob(1, m_Key.Digest(credential));
    return ReadAccount(select);
}

std::optional<Account> AccountStore::Load(std::int64_t key) {
    auto select = m_Db.Prepare(std::string(ACCOUNT_COLUMNS) + "WHERE account_key = ?1");
    select.Bind(1, key);
    return ReadAccount(select);
}

bool AccountStore::NicknameTaken(std::string_view nickname) {
    auto select = m_Db.Prepare("SELECT 1 FROM accounts WHERE nickname = ?1");
    select.Bind(1, nickname);
    return select.Step();
}

void AccountStore::InsertCharacter(std::int64_t accountKey, const OwnedCharacter& owned) {
    auto insert = m_Db.Prepare(
        "INSERT INTO characters (account_key, seq, uuid, char_id, category, level, exp, count) "
        "VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM characters WHERE account_key = ?1), ?2, ?3, ?4, ?5, ?6, ?7)");
    insert.Bind(1, accountKey).Bind(2, owned.uuid).Bind(3, owned.id).Bind(4, std::int64_t{Velmor::ToInt(owned.category)})
        .Bind(5, std::int64_t{owned.level}).Bind(6, std::int64_t{owned.exp}).Bind(7, std::int64_t{owned.count});
    insert.Run();
}

AccountStore::CreateResult AccountStore::Create(std::string_view credential, const std::string& nickname,
                                                const std::string& platform, const std::string& startCharacter,
                                                const StartBalance& balance) {
    const auto mac = m_Key.Digest(credential);
    CreateResult result = CreateResult::Created;
    m_Db.Transaction([&] {
        auto byCredential = m_Db.Prepare("SELECT 1 FROM accounts WHERE credential_mac = ?1");
        byCredential.BindBlob(1, mac);
        if (byCredential.Step()) {
            result = CreateResult::CredentialTaken;
            return;
        }
        if (NicknameTaken(nickname)) {
            result = CreateResult::NicknameTaken;
            return;
        }
        const std::string now = NowText();
        auto insert = m_Db.Prepare(
            "INSERT INTO accounts (public_id, credential_mac, nickname, main_character, gem, coin, marble, platform, "
            "created, last_login) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9)");
        insert.Bind(1, RandomHex(8)).BindBlob(2, mac).Bind(3, nickname).Bind(4, startCharacter).Bind(5, balance.gem)
            .Bind(6, balance.coin).Bind(7, balance.marble).Bind(8, platform).Bind(9, now);
        insert.Run();
        auto key = m_Db.Prepare("SELECT account_key FROM accounts WHERE credential_mac = ?1");
        key.BindBlob(1, mac);
        key.Step();
        OwnedCharacter first;
        first.uuid = startCharacter;
        first.id = startCharacter;
        InsertCharacter(key.Int(0), first);
    });
    return result;
}

void AccountStore::MarkLogin(Account& account) {
    account.last = NowText();
    auto update = m_Db.Prepare("UPDATE accounts SET last_login = ?1 WHERE account_key = ?2");
    update.Bind(1, account.last).Bind(2, account.key);
    update.Run();
}

namespace {
// Ends a transaction whose checks failed: everything it did is rolled back.
struct ChangeRefused {};
}  // namespace

bool AccountStore::Apply(Account& account, const AccountChange& change) {
    bool applied = true;
    try {
        m_Db.Transaction([&] {
            if (change.added != nullptr) {
                auto owned = m_Db.Prepare("SELECT 1 FROM characters WHERE account_key = ?1 AND char_id = ?2");
                owned.Bind(1, account.key).Bind(2, change.added->id);
                if (owned.Step()) throw ChangeRefused{};
                InsertCharacter(account.key, *change.added);
            }
            if (change.mainCharacter != nullptr) {
                auto main = m_Db.Prepare(
                    "UPDATE accounts SET main_character = ?1 WHERE account_key = ?2 AND EXISTS "
                    "(SELECT 1 FROM characters WHERE account_key = ?2 AND char_id = ?1)");
                main.Bind(1, *change.mainCharacter).Bind(2, account.key);
                main.Run();
                if (m_Db.Changes() != 1) throw ChangeRefused{};
            }
            // Relative and checked: what another writer did in the meantime is kept, and a
            // balance that is no longer there is not spent.
            auto update = m_Db.Prepare(
                "UPDATE accounts SET gem = gem + ?1, coin = coin + ?2, marble = marble + ?3 "
                "WHERE account_key = ?4 AND gem + ?1 >= 0 AND coin + ?2 >= 0 AND marble + ?3 >= 0 "
                "AND gem + ?1 <= ?5 AND coin + ?2 <= ?6");
            update.Bind(1, change.gem).Bind(2, change.coin).Bind(3, change.marble).Bind(4, account.key)
                .Bind(5, change.maxGem).Bind(6, change.maxCoin);
            update.Run();
            if (m_Db.Changes() != 1) throw ChangeRefused{};
        });
    } catch (const ChangeRefused&) {
        applied = false;
    }
    if (auto stored = Load(account.key)) account = std::move(*stored);
    return applied;
}

std::int64_t AccountStore::Count() {
    auto select = m_Db.Prepare("SELECT COUNT(*) FROM accounts");
    return select.Step() ? select.Int(0) : 0;
}

}  // namespace VelmorServer
