/*
 * Keeps accounts and their characters in two SQL tables, on SQLite or PostgreSQL through one
 * database interface. Constructing the store brings the tables up to date, so its queries can rely
 * on them. Both lookups go through ReadAccount, which fills an account from its row and then loads
 * its characters with a second query. Creating and changing accounts run as transactions whose
 * checks and writes succeed or fail together. Callers hold copies: Apply refreshes the one it is
 * given from the database, while other copies may grow stale.
 */
#include "server/account/AccountStore.h"

#include "server/account/SqliteError.h"

#include <ctime>
#include <vector>

namespace VelmorServer {

namespace {

// Each entry makes one schema version; new versions are appended, never edited.
const std::vector<const char*> SQLITE_MIGRATIONS = {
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

// The same tables in PostgreSQL: nicknames unique with letter case ignored through an index.
const std::vector<const char*> POSTGRES_MIGRATIONS = {
    // 1: accounts and their characters
    "CREATE TABLE accounts ("
    "  account_key BIGSERIAL PRIMARY KEY,"
    "  public_id TEXT NOT NULL UNIQUE,"
    "  credential_mac BYTEA NOT NULL UNIQUE,"
    "  nickname TEXT NOT NULL,"
    "  main_character TEXT NOT NULL,"
    "  gem BIGINT NOT NULL CHECK (gem >= 0),"
    "  coin BIGINT NOT NULL CHECK (coin >= 0),"
    "  marble BIGINT NOT NULL CHECK (marble >= 0),"
    "  platform TEXT NOT NULL,"
    "  created TEXT NOT NULL,"
    "  last_login TEXT NOT NULL);"
    "CREATE UNIQUE INDEX accounts_nickname ON accounts (lower(nickname));"
    "CREATE TABLE characters ("
    "  account_key BIGINT NOT NULL REFERENCES accounts(account_key) ON DELETE CASCADE,"
    "  seq INTEGER NOT NULL,"
    "  uuid TEXT NOT NULL,"
    "  char_id TEXT NOT NULL,"
    "  category INTEGER NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  exp INTEGER NOT NULL,"
    "  count INTEGER NOT NULL,"
    "  PRIMARY KEY (account_key, char_id));",
};

// Names this store's own sequence of schema versions. Under another name, an existing database
// would no longer be recognised as migrated.
constexpr const char* TRACK = "accounts";

// ReadAccount takes these columns by position, so a column added or moved here must be matched
// there. Each caller appends its WHERE clause, which the trailing space allows for.
constexpr const char* ACCOUNT_COLUMNS =
    "SELECT account_key, public_id, nickname, main_character, gem, coin, marble, platform, created, last_login "
    "FROM accounts ";

using Blob = SqlDatabase::Blob;

}  // namespace

// UTC text such as "2024-03-05 07:08:09": 19 characters, well within the buffer. With its fixed
// width and largest unit first, sorting the text also sorts by time.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// The store owns this database, and m_Db refers to the object held by m_OwnFile, so the file must
// be opened before m_Db is bound.
AccountStore::AccountStore(const std::filesystem::path& file, ServerKey key)
    : m_Key(std::move(key)), m_OwnFile(std::make_unique<SqliteDatabase>(file)), m_Db(*m_OwnFile) {
    m_Db.MigrateTrack(TRACK, SQLITE_MIGRATIONS);
}

// The database is borrowed here and must outlive the store. The backend decides which script list
// is run, so a schema change has to be made in both lists.
AccountStore::AccountStore(SqlDatabase& db, ServerKey key) : m_Key(std::move(key)), m_Db(db) {
    m_Db.MigrateTrack(TRACK, m_Db.Kind() == SqlDatabase::Backend::Sqlite ? SQLITE_MIGRATIONS : POSTGRES_MIGRATIONS);
}

// Only the first row is read, which is enough because both callers filter on a unique column. No
// row means no such account.
std::optional<Account> AccountStore::ReadAccount(const SqlResult& rows) {
    if (rows.Empty()) return std::nullopt;
    Account account;
    account.key = rows.Int(0, 0);
    account.id = rows.Text(0, 1);
    account.userKey = account.id;   // the client files the account under it
    account.nickname = rows.Text(0, 2);
    account.main_character = rows.Text(0, 3);
    account.gem = rows.Int(0, 4);
    account.coin = rows.Int(0, 5);
    account.marble = rows.Int(0, 6);
    account.platform = rows.Text(0, 7);
    account.create = rows.Text(0, 8);
    account.last = rows.Text(0, 9);
    account.inventory.emplace();   // sent even when it holds nothing
    // The characters are found through account.key, so this has to come after the key is set.
    LoadCharacters(account);
    return account;
}

// Appends to the list without clearing it, so it expects an account with no characters loaded yet.
// Sorting by seq returns them in the order they were added.
void AccountStore::LoadCharacters(Account& account) {
    const auto rows = m_Db.Exec(
        "SELECT uuid, char_id, category, level, exp, count FROM characters WHERE account_key = ?1 ORDER BY seq",
        {account.key});
    for (std::size_t r = 0; r < rows.Size(); ++r) {
        OwnedCharacter owned;
        owned.uuid = rows.Text(r, 0);
        owned.id = rows.Text(r, 1);
        owned.category = static_cast<Velmor::ItemCategory>(rows.Int(r, 2));
        owned.level = static_cast<std::int32_t>(rows.Int(r, 3));
        owned.exp = static_cast<std::int32_t>(rows.Int(r, 4));
        owned.count = static_cast<std::int32_t>(rows.Int(r, 5));
        account.Characters().push_back(std::move(owned));
    }
}

// The credential itself is not stored, so the lookup compares the same digest that Create saves. A
// key that gives other digests would find none of the existing accounts.
std::optional<Account> AccountStore::FindByCredential(std::string_view credential) {
    return ReadAccount(m_Db.Exec(std::string(ACCOUNT_COLUMNS) + "WHERE credential_mac = ?1", {m_Key.Digest(credential)}));
}

std::optional<Account> AccountStore::Load(std::int64_t key) {
    return ReadAccount(m_Db.Exec(std::string(ACCOUNT_COLUMNS) + "WHERE account_key = ?1", {key}));
}

bool AccountStore::NicknameTaken(std::string_view nickname) {
    // Letter case ignored: by the column's collation in SQLite, by the index's lower() in PostgreSQL.
    return !m_Db.Exec(m_Db.Pick("SELECT 1 FROM accounts WHERE nickname = ?1",
                                "SELECT 1 FROM accounts WHERE lower(nickname) = lower(?1)"),
                      {std::string(nickname)})
                .Empty();
}

// Gives the character the next place in its account's order: 1 for the first, or 5 when the
// highest is 4. The primary key rejects a second row with the same char_id, so callers check for
// it first or start from a new account.
void AccountStore::InsertCharacter(std::int64_t accountKey, const OwnedCharacter& owned) {
    m_Db.Exec("INSERT INTO characters (account_key, seq, uuid, char_id, category, level, exp, count) "
              "VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM characters WHERE account_key = ?1), ?2, ?3, ?4, ?5, ?6, ?7)",
              {accountKey, owned.uuid, owned.id, std::int64_t{Velmor::ToInt(owned.category)}, std::int64_t{owned.level},
               std::int64_t{owned.exp}, std::int64_t{owned.count}});
}

// Both checks run in the same transaction as the inserts, and an early return leaves before
// anything is written. The credential is checked first, so that is the result reported when the
// nickname is taken too.
AccountStore::CreateResult AccountStore::Create(std::string_view credential, const std::string& nickname,
                                                const std::string& platform, const std::string& startCharacter,
                                                const StartBalance& balance) {
    const Blob mac = m_Key.Digest(credential);
    CreateResult result = CreateResult::Created;
    m_Db.Transaction([&] {
        if (!m_Db.Exec("SELECT 1 FROM accounts WHERE credential_mac = ?1", {mac}).Empty()) {
            result = CreateResult::CredentialTaken;
            return;
        }
        if (NicknameTaken(nickname)) {
            result = CreateResult::NicknameTaken;
            return;
        }
        const std::string now = NowText();
        // Placeholder ?9 is used twice, so a new account's creation and last login times are
        // equal. RETURNING hands back the generated key, which the first character's row needs.
        const auto key = m_Db.Exec(
            "INSERT INTO accounts (public_id, credential_mac, nickname, main_character, gem, coin, marble, platform, "
            "created, last_login) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?9) RETURNING account_key",
            {RandomHex(8), mac, nickname, startCharacter, balance.gem, balance.coin, balance.marble, platform, now});
        // The starting character uses its id as its uuid as well; the remaining fields keep their
        // defaults.
        OwnedCharacter first;
        first.uuid = startCharacter;
        first.id = startCharacter;
        InsertCharacter(key.Int(0, 0), first);
    });
    return result;
}

// The same text goes to the caller's copy and to the row, so the two agree without a reload.
void AccountStore::MarkLogin(Account& account) {
    account.last = NowText();
    m_Db.Exec("UPDATE accounts SET last_login = ?1 WHERE account_key = ?2", {account.last, account.key});
}

namespace {
// Ends a transaction whose checks failed: everything it did is rolled back.
struct ChangeRefused {};
}  // namespace

// Adds a character, changes the main one and moves the balances as one unit. If any step is
// refused, none of them is kept and the result is false. Database errors are not caught here and
// reach the caller.
bool AccountStore::Apply(Account& account, const AccountChange& change) {
    bool applied = true;
    try {
        m_Db.Transaction([&] {
            // An owned character is refused before the insert, which turns a duplicate into a
            // normal refusal rather than a database error.
            if (change.added != nullptr) {
                if (!m_Db.Exec("SELECT 1 FROM characters WHERE account_key = ?1 AND char_id = ?2",
                               {account.key, change.added->id})
                         .Empty())
                    throw ChangeRefused{};
                InsertCharacter(account.key, *change.added);
            }
            // Runs after the insert, so one change can add a character and make it the main one.
            // The EXISTS test lets through only a character the account owns; otherwise no row
            // changes and the change is refused.
            if (change.mainCharacter != nullptr) {
                const auto main = m_Db.Exec(
                    "UPDATE accounts SET main_character = ?1 WHERE account_key = ?2 AND EXISTS "
                    "(SELECT 1 FROM characters WHERE account_key = ?2 AND char_id = ?1)",
                    {*change.mainCharacter, account.key});
                if (main.changed != 1) throw ChangeRefused{};
            }
            // Relative and checked: what another writer did in the meantime is kept, and a
            // balance that is no longer there is not spent.
            const auto update = m_Db.Exec(
                "UPDATE accounts SET gem = gem + ?1, coin = coin + ?2, marble = marble + ?3 "
                "WHERE account_key = ?4 AND gem + ?1 >= 0 AND coin + ?2 >= 0 AND marble + ?3 >= 0 "
                "AND gem + ?1 <= ?5 AND coin + ?2 <= ?6",
                {change.gem, change.coin, change.marble, account.key, change.maxGem, change.maxCoin});
            // With 100 gems, a change of -30 leaves 70, while -120 would give -20, so the WHERE
            // clause matches no row and the whole change is refused. A gem or coin total above its
            // maximum ends the same way.
            if (update.changed != 1) throw ChangeRefused{};
        });
    } catch (const ChangeRefused&) {
        applied = false;
    }
    // Reloads after a refusal as well, so the caller sees the balances that are really stored. If
    // the account no longer exists, the caller's copy stays as it was.
    if (auto stored = Load(account.key)) account = std::move(*stored);
    return applied;
}

std::int64_t AccountStore::Count() {
    const auto rows = m_Db.Exec("SELECT COUNT(*) FROM accounts");
    return rows.Empty() ? 0 : rows.Int(0, 0);
}

}  // namespace VelmorServer
